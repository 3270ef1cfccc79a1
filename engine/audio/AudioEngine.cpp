/*
 * Turns resource names into full paths and forwards playback to whichever backend is installed,
 * keeping the two volumes itself so that they outlast a change of backend. The first call that
 * needs a backend installs the silent one if none was set. A name that does not resolve stops
 * here: music already playing goes on, and an effect returns 0.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

constexpr const char* kTag = "AudioEngine";

float clampVolume(float volume) { return std::clamp(volume, 0.f, 1.f); }

// Each missing sound is reported once: effects repeat often and one line says enough.
std::optional<std::string> resolveSound(std::string_view name) {
    static std::set<std::string, std::less<>> reported;
    if (auto path = FileSystem::instance().resolveResource(name)) return path->string();
    if (reported.emplace(name).second) {
        Log::warning(kTag, "sound \"%.*s\" not found", static_cast<int>(name.size()), name.data());
    }
    return std::nullopt;
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// The stored volumes reach the new backend before it takes over, so levels set earlier carry
// across. The caller receives the old backend and decides how long it lives.
std::unique_ptr<AudioBackend> AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    backend->setMusicVolume(musicVolume_);
    backend->setEffectsVolume(effectsVolume_);
    return std::exchange(backend_, std::move(backend));
}

AudioBackend& AudioEngine::backend() {
    if (!backend_) setBackend(nullptr);
    return *backend_;
}

void AudioEngine::playMusic(std::string_view resourceName, bool loop) {
    if (auto path = resolveSound(resourceName)) backend().playMusic(*path, loop);
}

void AudioEngine::stopMusic() { backend().stopMusic(); }

void AudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend().setMusicVolume(musicVolume_);
}

// Reads the pointer directly, so asking never installs a backend; with none, the answer is false.
bool AudioEngine::isMusicPlaying() const { return backend_ && backend_->isMusicPlaying(); }

// Pan and gain are clamped here, but pitch is passed on unchanged, so limiting it is left to the
// backend.
int AudioEngine::playEffect(std::string_view resourceName, bool loop, float pitch, float pan, float gain) {
    auto path = resolveSound(resourceName);
    if (!path) return 0;
    return backend().playEffect(*path, loop, pitch, std::clamp(pan, -1.f, 1.f), clampVolume(gain));
}

void AudioEngine::stopEffect(int handle) { backend().stopEffect(handle); }

void AudioEngine::stopAllEffects() { backend().stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend().setEffectsVolume(effectsVolume_);
}

}  // namespace engine
