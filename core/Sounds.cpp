/*
 * Turns sound ids into calls on the audio engine. A start by id passes the player's switch in the
 * settings store, then the sound table, then the engine, and finally writes its result back to the
 * store and flushes it. Those written keys are what later calls work from: playBgm compares ids
 * with them, and stopSe finds its effect handle there. Starts by file name go straight to the
 * engine and use neither the switches nor the table.
 */
#include "core/Sounds.h"

#include <array>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr const char* kTag = "Sounds";

constexpr const char* kBgmOnKey = "bgm_on";
constexpr const char* kSeOnKey = "se_on";
constexpr const char* kSeVolumeKey = "mypageSeVolume";
constexpr const char* kPlayBgmIdKey = "play_bgm_id";
constexpr const char* kBeforeBgmIdKey = "before_bgm_id";

constexpr bool kSwitchDefault = true;
constexpr int kDefaultVolumeStep = 3;
constexpr int kNoMusic = 0;
constexpr int kNoHandle = 0;
constexpr float kFullVolume = 1.0f;

constexpr std::array<float, 4> kSeVolumeOfStep = {0.0f, 0.1f, 0.5f, 1.0f};
constexpr std::array<float, 4> kBgmVolumeOfStep = {0.0f, 0.3f, 0.6f, 1.0f};

// Effects are played as the player's audio takes them: no pitch shift, centred, full gain.
constexpr float kEffectPitch = 1.0f;
constexpr float kEffectPan = 0.0f;
constexpr float kEffectGain = 1.0f;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }
engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

std::string idKey(int id) { return std::to_string(id); }

// Guards the index into both volume tables, which must therefore keep the same length. With four
// entries, steps 0 to 3 pass, while -1 and 4 fail.
bool validStep(int step) { return step >= 0 && step < static_cast<int>(kSeVolumeOfStep.size()); }

}  // namespace

void Sounds::playBgm(int id, bool loop) {
    setBgmVolume(kFullVolume);
    if (!store().getBool(kBgmOnKey, kSwitchDefault)) return;
    // Stopping also resets the stored id to 0, which lets the next test pass. With music 3 playing
    // and 5 requested, the key goes from 3 to 0, 0 differs from 5, and the start goes on until
    // both keys hold 5.
    if (isPlayBgm() && store().getInt(kPlayBgmIdKey, kNoMusic) != id) stopBgm();
    // The stored id is trusted over the engine: music the engine ended by itself is not restarted.
    if (store().getInt(kPlayBgmIdKey, kNoMusic) == id) return;
    const std::string file = fileOfId(id);
    if (file.empty()) return;
    // Called for its log line alone; the engine is given the name from the table and not the
    // resolved path.
    getFullPath(file.c_str());
    audio().playMusic(file, loop);
    store().setInt(kBeforeBgmIdKey, id);
    store().setInt(kPlayBgmIdKey, id);
    store().flush();
}

void Sounds::playBgm(const char* file, bool loop) {
    setBgmVolume(kFullVolume);
    if (isPlayBgm()) audio().stopMusic();
    getFullPath(file);
    audio().playMusic(file, loop);
}

void Sounds::stopBgm() {
    audio().stopMusic();
    // Without this reset, a later playBgm with the same id would take the music for still playing
    // and return early.
    store().setInt(kPlayBgmIdKey, kNoMusic);
    store().flush();
}

bool Sounds::isPlayBgm() { return audio().isMusicPlaying(); }

float Sounds::getBgmVolume() { return audio().getMusicVolume(); }

void Sounds::setBgmVolume(float volume) {
    // Only values below zero stop the music: 0.0 mutes it and leaves it running, with its stored
    // id unchanged.
    if (volume < 0.0f) {
        stopBgm();
        return;
    }
    audio().setMusicVolume(volume);
}

void Sounds::playSE(int id) { playSeById(id, false, true); }

void Sounds::playSE(int id, bool loop) { playSeById(id, loop, false); }

void Sounds::playSE(const char* file) { playSE(file, false); }

void Sounds::playSE(const char* file, bool loop) {
    getFullPath(file);
    audio().playEffect(file, loop, kEffectPitch, kEffectPan, kEffectGain);
}

// The store keeps one handle for an effect id, so after two starts of effect 12 this stops the
// second one. An id with no stored handle passes 0.
void Sounds::stopSe(int id) { audio().stopEffect(store().getInt(idKey(id), kNoHandle)); }

void Sounds::stopAllSe() { audio().stopAllEffects(); }

void Sounds::preloadBgm(int id) {
    const std::string file = fileOfId(id);
    if (!file.empty()) preloadBgm(file.c_str());
}

void Sounds::preloadBgm(const char* file) { getFullPath(file); }

void Sounds::preloadSe(int id) {
    const std::string file = fileOfId(id);
    if (!file.empty()) preloadSe(file.c_str());
}

void Sounds::preloadSe(const char* file) { getFullPath(file); }

float Sounds::getSeVolume() {
    const int step = store().getInt(kSeVolumeKey, kDefaultVolumeStep);
    // The range test comes before the cast, since a negative step would turn into a huge index.
    // Step 2 gives 0.5 and step 7 gives full volume.
    return validStep(step) ? kSeVolumeOfStep[static_cast<std::size_t>(step)] : kFullVolume;
}

std::optional<float> Sounds::bgmVolumeOfStep(int step) {
    if (!validStep(step)) return std::nullopt;
    return kBgmVolumeOfStep[static_cast<std::size_t>(step)];
}

std::string Sounds::getFullPath(const char* file) {
    const auto resolved = engine::FileSystem::instance().resolveResource(file);
    std::string path = resolved ? resolved->string() : std::string(file);
    engine::Log::info(kTag, "play:%s", path.c_str());
    return path;
}

std::string Sounds::fileOfId(int id) {
    // The table is read from the resources again for each lookup, so a caller that needs the name
    // twice should keep it.
    const engine::DataMap table = engine::plist::readResource(kSoundTableFile);
    std::string file = table.get(idKey(id)).asString();
    if (file.empty()) engine::Log::warning(kTag, "%s has no sound for id %d", kSoundTableFile, id);
    return file;
}

void Sounds::playSeById(int id, bool loop, bool applyVolume) {
    if (!store().getBool(kSeOnKey, kSwitchDefault)) return;
    // The volume belongs to the engine's effects as a whole, not to this one start, so it stays in
    // force for later starts that pass applyVolume as false.
    if (applyVolume) audio().setEffectsVolume(getSeVolume());
    const std::string file = fileOfId(id);
    if (file.empty()) return;
    getFullPath(file.c_str());
    const int handle = audio().playEffect(file, loop, kEffectPitch, kEffectPan, kEffectGain);
    store().setInt(idKey(id), handle);
    store().flush();
}
