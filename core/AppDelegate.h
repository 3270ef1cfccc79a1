#pragma once
// The application delegate: the one object through which the engine hands the game its life cycle.
// It holds no state of its own; everything it reads and writes is in the settings store and in
// GameManager. Around the background it carries the real-time countdowns across the absence: it
// stores the moment the app left, schedules a local notification per heroine whose line will arrive
// meanwhile, and on return replays the seconds spent away (at most 500).

#include "engine/app/Application.h"

class AppDelegate : public engine::Application {
public:
    // Seconds replayed at most after an absence (also for a clock set back or no stored time).
    static constexpr unsigned kMaxCatchUpSeconds = 500;

    AppDelegate() = default;
    ~AppDelegate() override = default;

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    // The delegate's own termination: stores the time like the background step, without notifications.
    void onTerminate() override;

    // The real-time catch-up: the reply countdowns and the heart recovery over the seconds away.
    virtual void timerCalculation();
    void setLocalNotification();
    void localNotificationCancel();
    // The daily gift is decided by the scene base; nothing to do at launch.
    void checkLoginBonus();
    static void loadLumbraCallBack(int code);

private:
    static void storeBackgroundTime();
};
