#pragma once
// The friends tab, the home tab (scene 3 of currentScene): the heart gauge at the top and one row per
// heroine. A row shows whether she has written in LIME; tapping it opens her talk room or gives her
// one heart from the gauge, and the tenth heart makes her next line arrive at once. The gauge refills
// one heart every 20 seconds on the tab's own clock, or at once by an energy drink or a rewarded
// video. A row's profile button opens her profile, from which her story can be reset.
//
// One class in three files: TabFriends.cpp (set-up, rows, heart giving), TabFriendsGauge.cpp (gauge,
// refills, first-visit tutorial), TabFriendsProfile.cpp (profile popup and scenario reset). The engine
// owns the scene; the layer owns its tree, and every handle here (the records, the base's gauge slots
// heartGaugeNode, heartGaugeTimeText and heartGaugeButton, the drink button) borrows a node of it.

#include <array>
#include <string>

#include "core/Common.h"
#include "engine/base/DataValue.h"
#include "engine/base/RefPtr.h"
#include "engine/layout/Timeline.h"
#include "tabs/FriendCell.h"

class TabFriends : public Common {
public:
    // Clocks of the tab: the row update every 1 s (first after 0.1 s) and the gauge tick every 1 s
    // (first after 1 s).
    static constexpr const char* kFriendCellTimer = "updateFriendCell";
    static constexpr const char* kHeartIconTimer = "updateHeartIconNum";
    static constexpr double kFriendCellSeconds = 1.0;
    static constexpr double kFriendCellDelay = 0.1;
    static constexpr double kHeartIconSeconds = 1.0;
    // Hearts that bring a heroine's next line, and the icons of the gauge.
    static constexpr int kHeartsPerLine = 10;
    static constexpr int kGaugeIconCount = 24;
    // Depths and tags of what the tab adds.
    static constexpr int kListDepth = 5;
    static constexpr int kListTag = 2000;
    static constexpr int kGaugeDepth = 12;
    static constexpr int kGaugeTag = 2003;
    static constexpr int kPopupDepth = 112;
    static constexpr int kPopupTag = 5506;
    static constexpr int kTutorialDepth = 111;
    static constexpr int kTutorialTag = 5505;
    static constexpr int kDrinkDoneDepth = 1998;
    static constexpr int kProfileDimDepth = 112;
    static constexpr int kProfileDimTag = 5506;
    static constexpr int kProfileDepth = 113;
    static constexpr int kProfileTag = 5507;
    static constexpr int kResetCheckDepth = 141;
    static constexpr int kResetCheckTag = 8101;
    static constexpr int kResetDoneDepth = 142;
    static constexpr int kResetDoneTag = 8102;

    // Settings and resources the tab's three files share.
    static constexpr const char* kFriendSheet = "res/image_plists/friend.plist";
    static constexpr const char* kPanelName = "Node_1";
    static constexpr const char* kHeartNumKey = "heartGaugeNum";
    static constexpr const char* kHeartLimitKey = "nowHeartLimit";
    static constexpr const char* kRecoveryTimeKey = "heartGaugeRecoveryTime";
    static constexpr const char* kHeartTutorialKey = "tutorialHowToUseHeart";
    static constexpr const char* kHeartRowPrefix = "characterHeartGauge_";
    static constexpr const char* kNowTalkCharaKey = "nowTalkCharaId";

    static engine::Scene* createScene();
    static TabFriends* create();

    bool init() override;
    // The friends sheet, once.
    void preloadSpriteCache() override;

    // ---- rows (TabFriends.cpp) ----
    void sceneSetting();
    void addFriends();
    // Every unlocked row: badge when a line of hers waits, hearts otherwise.
    void updateFriendCell(float dt);
    void setFriendCellBtn(int characterId, bool messageWaiting);
    void setHeartIconFriendcell(int characterId);
    // A release on a row without a waiting line: one heart from the gauge to her.
    void giveHeart(int characterId);
    // Whether ten hearts can bring her a line now: false while her talk waits for something else (an
    // answer, an event, her room) or is over.
    static bool canHeartsBringLine(int characterId);

    // ---- gauge and refills (TabFriendsGauge.cpp) ----
    void setHeartIcon(int hearts);
    void updateHeartIconNum(float dt);
    // Starts (or keeps) the gauge tick.
    void scheduleHeartIconNum();
    // The countdown text from "heartGaugeRecoveryTime".
    void showRecoveryTime();
    void createUseItemPop();
    void createItemNothingPop();
    void setMovieWatchBar();
    void animationAdmovieBar(bool show);
    void createAdmovieWatch();
    void createHeartTutorial(engine::Vec2 position);

    // ---- profile and reset (TabFriendsProfile.cpp) ----
    void createProfilePopup(int characterId, const engine::DataList& profile);
    void createScenarioResetCheck(int characterId);
    void createResetCompletePopup(int characterId);

    float listHeight = 0.0f;
    std::array<FriendCell, kHeroineCount> friendCells{};
    bool profileNormalPicture = true;
    bool movieBarShown = false;

protected:
    TabFriends() = default;

private:
    // Gauge set-up steps: load, place, wire; and the video bar's chance at entry.
    void setUpHeartGauge();
    void offerMovieBarByChance();
    // The refill of the video popup, by its countdown or by its button; closes the popup.
    void refillByVideo(engine::Node* popup, const char* analyticsAction);
    void attachRowTouch(int characterId, float rowScale);
    void attachProfileTouch(int characterId);

    engine::Node* heartGaugeRoot = nullptr;
    engine::Button* movieWatchButton = nullptr;
    // The bar's own timeline, apart from the drink button's loop.
    engine::RefPtr<engine::Timeline> movieBarTimeline;
};
