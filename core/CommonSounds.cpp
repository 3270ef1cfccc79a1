// The scene base's music helpers: the player's music step and the fade-out.

#include "core/Common.h"
#include "core/Sounds.h"
#include "engine/io/SettingsStore.h"

namespace {

constexpr const char* kBgmVolumeKey = "mypageBgmVolume";
constexpr int kDefaultBgmStep = 3;
constexpr float kFullVolume = 1.0f;
constexpr double kFadeStep = 0.1;

}  // namespace

// A stored step with no volume of its own gives full volume for this call, and step 3 is saved in
// its place for the next.
void Common::setBgmVolume() {
    auto& store = engine::SettingsStore::instance();
    if (const auto volume = Sounds::bgmVolumeOfStep(store.getInt(kBgmVolumeKey, kDefaultBgmStep))) {
        Sounds::setBgmVolume(*volume);
        return;
    }
    Sounds::setBgmVolume(kFullVolume);
    store.setInt(kBgmVolumeKey, kDefaultBgmStep);
    store.flush();
}

// Takes 0.1 off per call and returns true while some volume is left. From 0.25 it leaves 0.15,
// then 0.05; the third call stops the music and returns false.
bool Common::fadeOutBgmStep() {
    const auto volume = static_cast<float>(double{Sounds::getBgmVolume()} - kFadeStep);
    if (volume > 0.0f) {
        Sounds::setBgmVolume(volume);
        return true;
    }
    Sounds::stopBgm();
    return false;
}

void Common::fadeOutBgm(float) {
    // The false arrives with the call that stops the music, so the timer ends there.
    if (!fadeOutBgmStep()) unschedule(kFadeOutBgmTimer);
}
