/*
 * Turns each playback command into an entry in one ordered call list and plays no sound. Music
 * commands also update the playing flag and current path, while the query methods filter the list
 * by kind and reduce paths to file names. Clearing the list leaves the music state and the handle
 * counter as they were.
 */
#include "engine/testing/RecordingAudioBackend.h"

#include <filesystem>

namespace engine::testing {

using Kind = RecordingAudioBackend::Call::Kind;

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    calls_.push_back({Kind::PlayMusic, path, loop});
    musicPlaying_ = true;
    currentMusic_ = path;
}

// Recorded even when no music is playing, so the list shows redundant stops too.
void RecordingAudioBackend::stopMusic() {
    calls_.push_back({Kind::StopMusic, {}});
    musicPlaying_ = false;
    currentMusic_.clear();
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    Call call{Kind::MusicVolume, {}};
    call.volume = volume;
    calls_.push_back(call);
}

int RecordingAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // Handles count up from 1 and are not reused, so a stop entry can be matched to the effect
    // that it names.
    const int handle = nextHandle_++;
    // The values follow the field order of Call; the 0.f fills volume, which effects do not use.
    calls_.push_back({Kind::PlayEffect, path, loop, pitch, pan, gain, 0.f, handle});
    return handle;
}

void RecordingAudioBackend::stopEffect(int handle) {
    Call call{Kind::StopEffect, {}};
    call.handle = handle;
    calls_.push_back(call);
}

void RecordingAudioBackend::stopAllEffects() { calls_.push_back({Kind::StopAllEffects, {}}); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
    Call call{Kind::EffectsVolume, {}};
    call.volume = volume;
    calls_.push_back(call);
}

std::vector<std::string> RecordingAudioBackend::namesOf(Call::Kind kind) const {
    std::vector<std::string> names;
    for (const Call& call : calls_)
        if (call.kind == kind) names.push_back(nameOf(call.path));
    return names;
}

std::vector<std::string> RecordingAudioBackend::effectsPlayed() const { return namesOf(Kind::PlayEffect); }

std::vector<std::string> RecordingAudioBackend::musicPlayed() const { return namesOf(Kind::PlayMusic); }

// Keeps the extension: "sounds/click.ogg" becomes "click.ogg".
std::string RecordingAudioBackend::nameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

const char* RecordingAudioBackend::kindName(Call::Kind kind) {
    switch (kind) {
        case Kind::PlayMusic:
            return "playMusic";
        case Kind::StopMusic:
            return "stopMusic";
        case Kind::MusicVolume:
            return "setMusicVolume";
        case Kind::PlayEffect:
            return "playEffect";
        case Kind::StopEffect:
            return "stopEffect";
        case Kind::StopAllEffects:
            return "stopAllEffects";
        case Kind::EffectsVolume:
            return "setEffectsVolume";
    }
    // Reached only by a value outside the enumerators, since the switch handles each of them.
    return "?";
}

}  // namespace engine::testing
