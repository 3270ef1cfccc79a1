/*
 * Plays one piece of music and up to 32 overlapping effects through SDL_mixer. An effect goes from
 * path and pitch to a cached chunk and then to an idle channel, whose gain and handle are kept in
 * arrays indexed by channel number. The mixed stream passes through the limiter in a post-mix
 * hook, which runs on the audio thread. Chunks stay loaded until the implementation object is
 * destroyed, since channels play straight from their memory, and its destructor takes everything
 * down in a fixed order.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "SdlAudioBackend";
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
// Counted in sample frames: 1024 at 44100 Hz are about 23 ms of sound for each callback.
constexpr int kChunkSamples = 1024;
constexpr int kMixChannels = 32;
// The device mixes in floating point, so sounds that overlap sum without a ceiling; the limiter then
// keeps the sum under full scale (SDL converts to the hardware's format after it).
using Sample = float;
constexpr int kBytesPerFrame = kOutputChannels * static_cast<int>(sizeof(Sample));
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.f;
// Pitches are cached per hundredth: finer steps are inaudible and would grow the cache.
constexpr float kPitchSteps = 100.f;
constexpr int kFullPan = 255;

// Maps 0..1 to SDL_mixer's 0..128, so 0.25 becomes 32.
int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// A copy of the chunk played faster or slower: SDL_mixer has no pitch of its own, and effects are
// short, so linear resampling once per pitch is cheap. The copy owns its samples (freed by Mix_FreeChunk).
Mix_Chunk* resampled(const Mix_Chunk& source, float pitch) {
    const auto* in = reinterpret_cast<const Sample*>(source.abuf);
    const std::size_t inFrames = source.alen / kBytesPerFrame;
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / pitch);
    // Interpolation needs two neighbouring frames, and this test also keeps the unsigned inFrames
    // - 2 below from wrapping.
    if (inFrames < 2 || outFrames == 0) return nullptr;
    const std::size_t bytes = outFrames * kBytesPerFrame;
    auto* out = static_cast<Sample*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        const double at = static_cast<double>(frame) * pitch;
        // With 4 input frames at pitch 1.5, output frame 1 reads position 1.5, halfway between
        // frames 1 and 2. At pitch 0.5, output frame 7 reads 3.5, past the end: left is held at 2
        // and t at 1, which repeats the last frame.
        const std::size_t left = std::min(static_cast<std::size_t>(at), inFrames - 2);
        const double t = std::min(at - static_cast<double>(left), 1.0);
        for (int c = 0; c < kOutputChannels; ++c) {
            const double a = in[left * kOutputChannels + c];
            const double b = in[(left + 1) * kOutputChannels + c];
            out[frame * kOutputChannels + c] = static_cast<Sample>(a + (b - a) * t);
        }
    }
    // Marks the samples as owned by the chunk, so Mix_FreeChunk frees them too; they therefore
    // have to come from SDL_malloc.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}

// SDL_mixer 2.6 leaks the file it opens for Mix_LoadWAV when the data is too short to be a sound, so the
// file is opened and closed here.
Mix_Chunk* loadedChunk(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    constexpr int kKeepFile = 0;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, kKeepFile);
    SDL_RWclose(file);
    return chunk;
}

}  // namespace

struct SdlAudioBackend::Impl {
    // Keyed by path and pitch in hundredths. The map owns the chunks.
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks;
    std::set<std::string> failed;
    Mix_Music* music = nullptr;
    std::vector<int> channelHandles = std::vector<int>(kMixChannels, 0);
    std::vector<float> channelGains = std::vector<float>(kMixChannels, 1.f);
    int lastHandle = 0;
    float effectsVolume = 1.f;
    Limiter limiter{kFrequency};

    // Music and effects share the set, so a path is logged once whichever way it failed.
    void reportOnce(const std::string& path) {
        if (failed.insert(path).second) Log::warning(kTag, "cannot load \"%s\": %s", path.c_str(), Mix_GetError());
    }

    Mix_Chunk* chunk(const std::string& path, float pitch) {
        // Clamping comes before rounding, so keys run from 25 to 400: pitch 1.504 gives 150, and
        // pitch 10 gives 400.
        const int pitchKey = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchSteps));
        const auto key = std::make_pair(path, pitchKey);
        if (auto found = chunks.find(key); found != chunks.end()) return found->second;
        Mix_Chunk* made = nullptr;
        const int naturalKey = static_cast<int>(kPitchSteps);
        // Only the natural pitch, key 100, is read from disk. Other pitches call back into this
        // method once for that chunk and resample it, so a second pitch of the same sound needs no
        // file access.
        if (pitchKey == naturalKey) {
            made = loadedChunk(path);
            if (!made) reportOnce(path);
        } else if (Mix_Chunk* natural = chunk(path, 1.f)) {
            made = resampled(*natural, static_cast<float>(pitchKey) / kPitchSteps);
        }
        // Only successes are cached; a sound that failed is tried again at the next request.
        if (made) chunks.emplace(key, made);
        return made;
    }

    void applyChannelVolume(int channel) { Mix_Volume(channel, mixVolume(channelGains[channel] * effectsVolume)); }

    // The hook goes first because the audio thread uses the limiter stored in this object.
    // Channels are halted before their chunks are freed, and the device closes after all sounds
    // are gone.
    ~Impl() {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [key, chunk] : chunks) Mix_FreeChunk(chunk);
        if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::unique_ptr<AudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(kTag, "no audio device (%s): sound is off", SDL_GetError());
        return std::make_unique<SilentAudioBackend>();
    }
    // Allowing no format changes (the final 0) makes SDL convert where the hardware differs.
    // Loaded chunks and the mixed stream are thus stereo floats, which the casts to Sample and
    // kBytesPerFrame rely on.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, kOutputChannels, kChunkSamples, nullptr, 0) != 0) {
        Log::info(kTag, "no audio device (%s): sound is off", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    // A missing OGG decoder is only a warning, since WAV effects do not need it.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::warning(kTag, "no OGG decoder: %s", Mix_GetError());
    Mix_AllocateChannels(kMixChannels);
    auto impl = std::make_unique<Impl>();
    // The hook keeps a raw pointer to the limiter. It stays valid when impl is moved below,
    // because only the owning pointer moves and not the object.
    Mix_SetPostMix(
        [](void* limiter, Uint8* stream, int bytes) {
            static_cast<Limiter*>(limiter)->process(
                {reinterpret_cast<Sample*>(stream), static_cast<std::size_t>(bytes) / sizeof(Sample)}, kOutputChannels);
        },
        &impl->limiter);
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend(std::move(impl)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
SdlAudioBackend::~SdlAudioBackend() = default;

void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    // The old music ends before the new file is loaded, so a failed load leaves silence.
    stopMusic();
    impl_->music = Mix_LoadMUS(path.c_str());
    if (!impl_->music) {
        impl_->reportOnce(path);
        return;
    }
    constexpr int kForever = -1;
    constexpr int kOnce = 1;
    if (Mix_PlayMusic(impl_->music, loop ? kForever : kOnce) != 0) {
        Log::warning(kTag, "cannot play \"%s\": %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudioBackend::stopMusic() {
    if (!impl_->music) return;
    Mix_HaltMusic();
    // Clearing the pointer keeps a later stop or the destructor from freeing the music twice.
    Mix_FreeMusic(std::exchange(impl_->music, nullptr));
}

void SdlAudioBackend::setMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume)); }

bool SdlAudioBackend::isMusicPlaying() const { return impl_->music && Mix_PlayingMusic() != 0; }

int SdlAudioBackend::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* chunk = impl_->chunk(path, pitch);
    if (!chunk) return 0;
    const int channel = Mix_GroupAvailable(-1);
    // The upper bound protects the per-channel arrays, which hold kMixChannels entries.
    if (channel < 0 || channel >= kMixChannels) {
        Log::debug(kTag, "every channel is busy; \"%s\" skipped", path.c_str());
        return 0;
    }
    // The gain is kept so that a later change of the effects volume can rescale this channel.
    impl_->channelGains[channel] = gain;
    impl_->applyChannelVolume(channel);
    // Panning only lowers the opposite side: pan 0.5 gives right 255 and left 128, while the
    // centre gives 255 on both.
    const float rightShare = std::min(1.f + pan, 1.f);
    const float leftShare = std::min(1.f - pan, 1.f);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(leftShare * kFullPan)),
                   static_cast<Uint8>(std::lround(rightShare * kFullPan)));
    // Mix_PlayChannel counts extra repeats, so 0 plays the sound once.
    constexpr int kLoopForever = -1;
    constexpr int kNoRepeat = 0;
    if (Mix_PlayChannel(channel, chunk, loop ? kLoopForever : kNoRepeat) < 0) {
        Log::warning(kTag, "cannot play \"%s\": %s", path.c_str(), Mix_GetError());
        return 0;
    }
    // Handles start at 1, leaving 0 for "nothing plays". Overwriting the slot retires the
    // channel's previous handle, so a late stopEffect for a finished sound cannot halt its
    // successor.
    impl_->channelHandles[channel] = ++impl_->lastHandle;
    return impl_->lastHandle;
}

void SdlAudioBackend::stopEffect(int handle) {
    // Channels not used yet also hold 0, so the search would match one of them.
    if (handle == 0) return;
    const auto& handles = impl_->channelHandles;
    const auto found = std::find(handles.begin(), handles.end(), handle);
    if (found != handles.end()) Mix_HaltChannel(static_cast<int>(found - handles.begin()));
}

void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
    impl_->effectsVolume = volume;
    for (int channel = 0; channel < kMixChannels; ++channel) impl_->applyChannelVolume(channel);
}

}  // namespace engine
