#pragma once
// The save-data steps of the start-up: the launch's refresh of the working setting data, the loader's
// every-launch loading, and the first-launch initialisation that writes every save file and the
// starting value of every key. The loader scene decides when; these steps own no state of their own
// (everything goes to GameManager, the settings store and the writable folder).

class LaunchData {
public:
    // "tutorialWakeUp": the first launch is complete. A value of another type than bool (a damaged
    // store) reads as true, since only an accepted name ever writes the key.
    static bool firstLaunchComplete();
    // Copies the five content entries the launch refreshes from the shipped "setting.plist" over the
    // working copy. Past the first launch, root entries the working copy lost (a damaged file read as
    // empty, or one written with only the five) come back from the shipped copy.
    static void refreshSettingData();
    // Fills GameManager's setting data and save list from the working copies, copies the shop rows
    // and share texts over from the resources and keeps the heroines' logs (keepLimeLogs).
    static void loadEveryLaunch();
    // Reads every heroine's LIME log afresh from disk, behind the loader, to keep it: no frame of play
    // parses a log.
    static void keepLimeLogs();
    // Writes every save file and the first-launch value of every key; "tutorialWakeUp" is left to the
    // name entry, so an interrupted first launch runs again whole. The logs, the save list and the talk
    // order that differ from a fresh start hold progress and are kept.
    static void initialiseFirstLaunch();
    // True when every save file the first-launch step writes can be read (a missing one whose backup
    // is there counts as there): false after a run killed during those writes.
    [[nodiscard]] static bool firstLaunchFilesPresent();
};
