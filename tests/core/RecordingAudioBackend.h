#pragma once
// Test helper: an audio backend that plays nothing and records every call, installed into the
// engine's audio player for the life of the helper (the previous backend comes back after).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace test {

struct EffectCall {
    std::string path;
    bool loop;
    float pitch;
    float pan;
    float gain;
    int handle;
};

struct AudioLog {
    std::vector<std::string> musicPlayed;  // full paths, in order
    std::vector<bool> musicLooped;
    int musicStops = 0;
    float musicVolume = -1.0f;
    bool musicPlaying = false;
    std::vector<EffectCall> effects;
    float effectsVolume = -1.0f;
    std::vector<int> stoppedEffects;
    int allEffectStops = 0;
};

class RecordingAudioBackend final : public engine::AudioBackend {
public:
    explicit RecordingAudioBackend(AudioLog& log) : log_(log) {}
    void playMusic(const std::string& path, bool loop) override {
        log_.musicPlayed.push_back(path);
        log_.musicLooped.push_back(loop);
        log_.musicPlaying = true;
    }
    void stopMusic() override {
        ++log_.musicStops;
        log_.musicPlaying = false;
    }
    void setMusicVolume(float volume) override { log_.musicVolume = volume; }
    [[nodiscard]] bool isMusicPlaying() const override { return log_.musicPlaying; }
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        const int handle = static_cast<int>(log_.effects.size()) + 1;
        log_.effects.push_back({path, loop, pitch, pan, gain, handle});
        return handle;
    }
    void stopEffect(int handle) override { log_.stoppedEffects.push_back(handle); }
    void stopAllEffects() override { ++log_.allEffectStops; }
    void setEffectsVolume(float volume) override { log_.effectsVolume = volume; }

private:
    AudioLog& log_;
};

// Installs a recording backend and gives the engine's audio player a known volume to start from.
class ScopedAudioRecorder {
public:
    ScopedAudioRecorder() {
        auto& audio = engine::AudioEngine::instance();
        audio.setMusicVolume(1.0f);
        audio.setEffectsVolume(1.0f);
        previous_ = audio.setBackend(std::make_unique<RecordingAudioBackend>(log_));
    }
    ~ScopedAudioRecorder() { engine::AudioEngine::instance().setBackend(std::move(previous_)); }
    ScopedAudioRecorder(const ScopedAudioRecorder&) = delete;
    ScopedAudioRecorder& operator=(const ScopedAudioRecorder&) = delete;

    [[nodiscard]] AudioLog& log() { return log_; }

private:
    AudioLog log_;
    std::unique_ptr<engine::AudioBackend> previous_;
};

}  // namespace test
