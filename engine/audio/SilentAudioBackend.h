#pragma once
// The backend of headless runs and of machines without an audio device: it plays nothing but keeps
// the state a caller can ask about (is music playing, effect handles), so game code behaves the same.

#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override { musicPlaying_ = false; }
    void setMusicVolume(float) override {}
    [[nodiscard]] bool isMusicPlaying() const override { return musicPlaying_; }
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}

private:
    bool musicPlaying_ = false;
    int lastHandle_ = 0;
};

}  // namespace engine
