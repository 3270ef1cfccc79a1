#pragma once
// The rewarded-video kit as the game sees it, keyed by the video application id. On the desktop the kit
// is our stand-in: initialize() prepares a video at once, play() shows the on-screen stand-in video and
// reports to the delegate stored for the id at the moment of each report. Every call is recorded in
// BridgeRecord so tests can assert on what the game asked for.
//
// Delegates are borrowed: setDelegate stores the pointer (replacing the previous one) and, when a video
// for that id is already prepared, calls its prepareSuccess at once. A delegate that goes away calls
// detach(appId) when getDelegate(appId) is still itself. Main thread only.

#include "bridges/ADFMovieRewardDelegate.h"

namespace Adfurikun {

class ADFMovieReward {
public:
    // Ad network key handed to startPlaying by the desktop stand-in.
    static constexpr const char* kStandInNetworkKey = "desktop";

    // Starts preparing videos for the id; the delegate (if any) hears prepareSuccess when one is ready.
    static void initialize(const char* appId);
    static void setDelegate(const char* appId, ADFMovieRewardDelegate* delegate);
    [[nodiscard]] static ADFMovieRewardDelegate* getDelegate(const char* appId);
    static void detach(const char* appId);
    // True when a video for the id is prepared and none is playing.
    [[nodiscard]] static bool isPrepared(const char* appId);
    // Plays a prepared video; does nothing (and logs) when none is prepared.
    static void play(const char* appId);

    // Forgets every id, delegate and prepared video (tests).
    static void reset();
};

}  // namespace Adfurikun
