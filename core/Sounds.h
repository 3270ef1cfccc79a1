#pragma once
// The game's one way to play music and sound effects. Scenes name a sound by its id; the id is looked
// up in the sound table "sounds.plist" (id in decimal -> file name) at every call, and the player's
// switches and volume steps come from the settings store. Sounds owns no state: which music plays
// ("play_bgm_id"), the music started last ("before_bgm_id") and the handle of the last start of each
// effect (under the id in decimal) all live in the settings store. Main thread only.

#include <optional>
#include <string>

class Sounds {
public:
    static constexpr const char* kSoundTableFile = "sounds.plist";

    // Starts the music of `id` unless the music switch is off or that music counts as playing already.
    // The music volume is set to 1.0 on every call; callers apply the player's level afterwards.
    static void playBgm(int id, bool loop);
    // Plays a file as music at volume 1.0, with no switch test and no keys written.
    static void playBgm(const char* file, bool loop);
    static void stopBgm();
    [[nodiscard]] static bool isPlayBgm();
    [[nodiscard]] static float getBgmVolume();
    // A negative volume stops the music (as stopBgm); otherwise sets the music volume.
    static void setBgmVolume(float volume);

    // Plays the effect of `id` once at the player's effect volume and records its handle.
    static void playSE(int id);
    // As playSE(id) with `loop`, at the effect volume set last.
    static void playSE(int id, bool loop);
    static void playSE(const char* file);
    static void playSE(const char* file, bool loop);
    static void stopSe(int id);
    static void stopAllSe();

    // The engine's audio player opens a file when it first plays it; a preload resolves the file and
    // logs it, so a missing one shows up early.
    static void preloadBgm(int id);
    static void preloadBgm(const char* file);
    static void preloadSe(int id);
    static void preloadSe(const char* file);

    // The effect volume of the step "mypageSeVolume": 0, 1, 2, 3 give 0.0, 0.1, 0.5, 1.0; any other 1.0.
    [[nodiscard]] static float getSeVolume();
    // The music volume of a step: 0, 1, 2, 3 give 0.0, 0.3, 0.6, 1.0; nothing for any other step.
    [[nodiscard]] static std::optional<float> bgmVolumeOfStep(int step);
    // The full path of a resource as the file system resolves it (the name itself when not found);
    // logs "play:<path>".
    static std::string getFullPath(const char* file);

private:
    // The file of `id` in the sound table; empty (and logged) when the table lacks it.
    [[nodiscard]] static std::string fileOfId(int id);
    static void playSeById(int id, bool loop, bool applyVolume);
};
