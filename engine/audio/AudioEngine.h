#pragma once
// Music and sound effects. The engine resolves resource names through FileSystem and hands full paths
// to a backend: SDL2_mixer on the desktop, a silent recording backend in tests and headless runs.
// Volumes are 0..1. A missing file or audio device is logged once and otherwise silent.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    [[nodiscard]] virtual bool isMusicPlaying() const = 0;
    // Returns a handle for stopEffect, or 0 when nothing plays.
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(int handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

class AudioEngine {
public:
    static AudioEngine& instance();
    // Installs a backend (null: the silent one) and returns the previous one.
    std::unique_ptr<AudioBackend> setBackend(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] AudioBackend& backend();

    void playMusic(std::string_view resourceName, bool loop);
    void stopMusic();
    void setMusicVolume(float volume);
    [[nodiscard]] float getMusicVolume() const { return musicVolume_; }
    [[nodiscard]] bool isMusicPlaying() const;
    int playEffect(std::string_view resourceName, bool loop = false, float pitch = 1.f, float pan = 0.f,
                   float gain = 1.f);
    void stopEffect(int handle);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    [[nodiscard]] float getEffectsVolume() const { return effectsVolume_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace engine
