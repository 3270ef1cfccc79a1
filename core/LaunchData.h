#pragma once
// The save-data steps of the start-up: the launch's refresh of the working setting data, the loader's
// every-launch loading, and the first-launch initialisation that writes every save file and the
// starting value of every key. The loader scene decides when; these steps own no state of their own
// (everything goes to GameManager, the settings store and the writable folder).

class LaunchData {
public:
    // Copies the five content entries the launch refreshes from the shipped "setting.plist" over the
    // working copy.
    static void refreshSettingData();
    // Fills GameManager's setting data and save list from the working copies and copies the shop rows
    // and share texts over from the resources.
    static void loadEveryLaunch();
    // Writes every save file and the first-launch value of every key; "tutorialWakeUp" is left to the
    // name entry, so an interrupted first launch runs again whole.
    static void initialiseFirstLaunch();
};
