#pragma once
// Music and effects through SDL2_mixer (OGG and WAV). open() starts the audio device; when there is
// none it logs one line and hands back the silent backend instead, so a machine without sound plays
// the game silently. Decoded effects are kept for the backend's lifetime; the backend owns the device
// and closes it when destroyed. SDL types stay in the .cpp.

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    [[nodiscard]] static std::unique_ptr<AudioBackend> open();
    ~SdlAudioBackend() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;
    [[nodiscard]] bool isMusicPlaying() const override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(int handle) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    struct Impl;
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
