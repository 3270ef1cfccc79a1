#pragma once
// A silent audio backend that records every call, for asserting on what the game played. It keeps
// the music state (playing or not) like a real device would. Paths are what AudioEngine passed:
// full resource paths; use nameOf() (or EndsWith matchers) to compare with resource names.

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine::testing {

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Call {
        enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects, EffectsVolume };
        Kind kind;
        std::string path;
        bool loop = false;
        float pitch = 1.f, pan = 0.f, gain = 1.f;
        float volume = 0.f;
        int handle = 0;
    };

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    [[nodiscard]] bool isMusicPlaying() const override { return musicPlaying_; }
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // File names (the last path component) of the effects or music played, in order.
    [[nodiscard]] std::vector<std::string> effectsPlayed() const;
    [[nodiscard]] std::vector<std::string> musicPlayed() const;
    [[nodiscard]] const std::string& currentMusic() const { return currentMusic_; }
    [[nodiscard]] static std::string nameOf(const std::string& path);
    [[nodiscard]] static const char* kindName(Call::Kind kind);

private:
    std::vector<std::string> namesOf(Call::Kind kind) const;

    std::vector<Call> calls_;
    bool musicPlaying_ = false;
    std::string currentMusic_;
    int nextHandle_ = 1;
};

}  // namespace engine::testing
