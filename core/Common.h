#pragma once
// The base of every scene. One declaration, organised by concern; each section is implemented in its
// own file (CommonData.cpp, CommonLime.cpp, CommonHeart.cpp, CommonLoginBonus.cpp, Common.cpp, ...).
// Data-layer operations only touch GameManager, the settings store and the save files, so they are
// static and usable without a scene. The engine owns every scene object; Common owns none of the
// game's state, which lives in GameManager, the settings store and the writable property lists.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bridges/ADFMovieRewardDelegate.h"
#include "engine/base/DataValue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TouchListener.h"

namespace engine {
class Sprite;
class Button;
class Text;
class Label;
class ListView;
class ProgressTimer;
class Scene;
class SettingsStore;
class Widget;
enum class KeyCode : int;
}  // namespace engine

class Common : public engine::Layer, public Adfurikun::ADFMovieRewardDelegate {
public:
    // ---- data layer ------------------------------------------------------------------------------
    // characterId: 0 Duzave, 1 Misaki, 2 Itsuki, 3 Mayu (the heroines), 4 none, 5 Duzavefather,
    // 6 DuzaveMad, 7 Lilian, 8 Boss.
    static constexpr int kHeroineCount = 4;

    // The characterId name tables live here because every save key and file is named by them; the
    // scene base and the other sections use them too. Key suffix of a character; "" for an id outside
    // the table.
    static std::string getCharacterName(int characterId);
    // Exact reverse lookup; 1 for any other string, the empty one included.
    static int getCharacterId(std::string_view name);

    // Working copies in the writable folder; a missing file reads as an empty map.
    static engine::DataMap getSetting();
    static engine::DataMap getSaveList();
    static engine::DataMap getShopItems();
    static engine::DataMap getSnsShareTextList();
    // The game's page in the app store, where the review prompts lead: a fixed host, and the package
    // name percent-encoded as the one query value.
    static constexpr const char* kStorePage = "https://store.mivane.example/store/apps/details";
    static std::string getStoreAddress(const std::string& packageName);
    static engine::DataMap getLimeLog(const std::string& name);
    static engine::DataMap getEventLog(const std::string& name);

    static int getLimePhase(int characterId);
    static int getItemNum(const std::string& key);
    static int getUnlockCharacterNum();
    static int getUnreadNum();

    // The current heroine's event script from the setting data (currentCharaName); see the static
    // form for the rules.
    engine::DataList getEveneTalkList() const;
    static engine::DataList getEveneTalkList(const std::string& name);

    static int getHeartNumToClear(int characterId, bool good);
    static void setHeartNumToClear(int characterId, bool good);

    // LIME log writers: each loads the heroine's log into GameManager::limeLogMap first, appends,
    // writes her file and (both add functions) flushes the settings store.
    static void addTalkReult(int characterId, const std::string& message, int talkerTag, int talkTag);
    static void addTalkResult(const engine::DataMap& entry, int characterId);
    static void removeLastTalkResult(int characterId);
    // The talkTag of a heroine's reply line: a stamp (7) when the formatted text names a ".png", else
    // text (0).
    static int getReplyTalkTag(const std::string& formattedReply);

    static void resetEventSelectEvent(int characterId);
    static int getEventSaveData(int characterId, int episode, int part);
    static void resetEventSaveData(int characterId, int episode, int part);

    static void setLimeOrder(int characterId);

    // The replay reset of one heroine.
    static void resetLimeData(int characterId);

    // ---- LIME engine -----------------------------------------------------------------------------
    // The background talk of every heroine; LimeEngine does the work (phases and entry kinds in
    // core/LimeTypes.h). updateLime is the one-second pass the scene base schedules; dt is not used.
    void updateLime(float dt);
    // Posts the entry at the heroine's talk position (an in-chat event text is only announced); false
    // when her script is exhausted.
    bool addNormalTalk(int characterId);
    // Posts the heroine's reply to the player's chosen answer.
    void addAnswerTalk(int characterId);
    // Unlocks a heroine once and reports it to analytics; not flushed.
    static void unlockCharacter(int characterId);
    // What a pass that posted asks of the shown scene: the new-message banner (the popups' section)
    // and the talk badge (the footer's). The pass decides when; these only show.
    virtual void showLimeBanner(int characterId);
    virtual void refreshLimeBadge();

    // ---- hearts and gauge ------------------------------------------------------------------------
    // Seconds between two hearts.
    static constexpr int kHeartRecoverySeconds = 20;
    static constexpr float kIntimacyMax = 100.0f;
    static constexpr float kIntimacyMin = 0.0f;

    // One second of heart recovery: the countdown "heartGaugeRecoveryTime", a heart when it runs out,
    // the count capped at "nowHeartLimit". Returns false once the gauge is full (countdown 0), so the
    // caller's clock can stop. Flushes the settings store.
    static bool recoverHeartOneSecond();
    // Adds `delta` to "characterIntimacyGauge" + intimacyName, clamped to 0..100, and raises
    // "characterMaxIntimacy_" + recordName to the new whole value. Flushes the settings store.
    static void changeIntimacy(const std::string& intimacyName, const std::string& recordName, int delta);
    // The stored intimacy of a heroine (0 when never written).
    static float getIntimacy(const std::string& name);
    // Timer key of updateHeartTime: the scene-entry hook schedules it under this key (every 1 s,
    // first after 0.8 s) and it unschedules itself once the gauge is full.
    static constexpr const char* kHeartTimeTimer = "updateHeartTime";
    // One second of heart recovery; does nothing on the friends tab, which runs its own clock.
    void updateHeartTime(float dt);

    // The intimacy of the heroine in view (currentCharaId, record under currentCharaName) changes by
    // `delta` points. The bar is not touched; the gauge animation brings it there.
    void updateHeartGaugeNum(int delta);
    // The order of intimacyGaugeSprites, as the scenes that build the bar fill it: two digit sprites
    // (kept hidden), the percent mark and the number (a digit-atlas label).
    static constexpr int kGaugeTensSprite = 0;
    static constexpr int kGaugeOnesSprite = 1;
    static constexpr int kGaugePercentSprite = 2;
    static constexpr int kGaugeNumberLabel = 3;
    // Timer key of updateHeartGaugeAnimation and its clock: every 0.05 s, first after 0.1 s.
    static constexpr const char* kHeartGaugeAnimationTimer = "updateHeartGaugeAnimation";
    static constexpr double kHeartGaugeAnimationInterval = 0.05;
    static constexpr double kHeartGaugeAnimationDelay = 0.1;
    // Starts (or keeps) the gauge animation on this scene's clock.
    void scheduleHeartGaugeAnimation();
    // One step of the bar toward the stored intimacy, one point at most, never past it; the number
    // follows. Unschedules itself once the bar shows the stored value.
    void updateHeartGaugeAnimation(float dt);
    // The number beside the bar: tens (above 9 counts as 10) and ones, without a leading zero; the
    // percent mark moves to the number's right edge.
    void updateHeartGaugeNumImage(int tens, int ones);
    // The banner "up", "down" or "keep" for the answer just given, and one flying heart per point of
    // change into the bar; the bar animation starts when the last heart arrives. The banner and the
    // hearts remove themselves when done.
    void createPickSlide(int delta);
    // One heart rising from the bottom of the screen and flying to `target` (a point of this scene);
    // `count` is not used. Starts the bar animation when its pulse ends.
    void createMovingHeart(int count, engine::Vec2 target);

    // ---- login gift ------------------------------------------------------------------------------
    // loginItemType: the kinds of a gift (and of a quest reward).
    enum loginItemType : int { kLoginItemDiamond = 0, kLoginItemEventDrink = 1, kLoginItemEnergyDrink = 2 };
    // One gift button's contents: "itemType" and "itemNum" of a "LoginBonus" entry.
    struct LoginGift {
        int itemType = kLoginItemDiamond;
        int itemNum = 0;
        bool operator==(const LoginGift&) const = default;
    };
    static constexpr int kLoginGiftCount = 6;

    // Sets GameManager::loginGiftPending on a day of the year other than "saveDay" from 8 o'clock on,
    // clears it on the day of the last gift, and leaves it alone before 8 o'clock.
    static void checkLoginBonus();
    // The first six "LoginBonus" entries of the setting data, shuffled with the process random source
    // (seeded with the current time). A missing entry reads as an unknown kind.
    static std::vector<LoginGift> shuffleLoginGifts();
    // True for the three kinds the game grants.
    static bool isLoginItemType(int itemType);
    // Adds n of a kind to its count (the inventory's "point" for diamonds); flushes. Other kinds: nothing.
    static void setItemNum(int itemType, int n);
    // How many of a kind the player owns now (0 for other kinds).
    static int getOwnedItemNum(int itemType);
    // The gift picture of a kind, "" for other kinds.
    static std::string getItemName(int itemType);
    // Grants a tapped gift: its count and "saveDay" = today in one flush, so a crash cannot grant twice.
    static void grantLoginGift(const LoginGift& gift);
    // The result popup's texts: "...を%dコ入手しました。" with the amount, and the total owned.
    static std::string getLoginGiftMessage(const LoginGift& gift);
    static std::string getLoginGiftTotalText(int itemType);
    // Shows the six gift buttons ("res/LoginGift.csb") at depth 99; the first release while the gift
    // is pending fades that button out over 2 s and then grants it.
    void createGift();
    // Shows what was received and the total owned ("res/itemBuyCompPop.csb") at depth 112, tag 5506.
    void createLoginGiftResult(int itemType, int n);
    // Gives the sprite a frame of the sprite-frame cache; nothing without a sprite.
    static void setItemImage(engine::Sprite* sprite, const std::string& name);

    // ---- sounds helpers --------------------------------------------------------------------------
    // Applies the music step "mypageBgmVolume" (0.0, 0.3, 0.6, 1.0); any other step plays at 1.0 and is
    // stored back as 3.
    static void setBgmVolume();
    // One step of a music fade-out: 0.1 lower; false when the music was stopped because the volume
    // reached 0 (the caller's clock then stops).
    static bool fadeOutBgmStep();
    // Timer key of fadeOutBgm: a scene schedules it every 0.2 s, first after 0.1 s, and unschedules it
    // before it starts new music.
    static constexpr const char* kFadeOutBgmTimer = "fadeOutBgm";
    // One tick of the fade; unschedules itself when the music stops.
    void fadeOutBgm(float dt);

    // ---- scene base ------------------------------------------------------------------------------
    // Every scene's base part (Common.cpp): the constructor registers the scene for the ended-video
    // notification and with the video kit, loads the shared sheet, runs the base set-up (touch and
    // back-key listeners, the rectangle-ad idle clock) and starts the home music; the entry hook rolls
    // the tabs' interstitial, starts the LIME and heart clocks and opens the login gift. Scenes own
    // nothing here: the widget pointers borrow nodes of the scene's own tree.

    // currentScene numbers.
    static constexpr int kSceneLoader = 0;
    static constexpr int kScenePrologue = 1;
    static constexpr int kSceneNameEntry = 2;
    static constexpr int kSceneFriends = 3;
    static constexpr int kSceneTalks = 4;
    static constexpr int kSceneItems = 5;
    static constexpr int kSceneQuests = 6;
    static constexpr int kSceneMypage = 7;
    static constexpr int kSceneLimeTalk = 8;
    static constexpr int kSceneEvent = 9;
    static constexpr int kSceneGallery = 10;
    static constexpr int kFooterTabCount = 5;
    static constexpr int kIntimacyGaugeSpriteCount = 4;
    // Timer key of updateLime (the entry hook schedules it every 1 s, first after 0.8 s).
    static constexpr const char* kLimeTimer = "updateLime";
    // The swipe back out of the talk room: more than this far right, less than that far up or down.
    static constexpr float kSwipeBackMinDx = 155.0f;
    static constexpr float kSwipeBackMaxDy = 250.0f;

    Common();
    ~Common() override;

    engine::RefPtr<engine::TouchListener> touchListener;
    engine::Node* headerNode = nullptr;
    engine::Sprite* headerTitleSprite = nullptr;
    engine::Button* helpButton = nullptr;
    // The friends tab's heart gauge ("res/heartGauge.csb"); other scenes leave them null.
    engine::Button* heartGaugeButton = nullptr;
    engine::Node* heartGaugeNode = nullptr;
    engine::Text* heartGaugeTimeText = nullptr;
    engine::Node* footerNode = nullptr;
    // Friends, Talks, Items, Quests, Mypage.
    std::array<engine::Button*, kFooterTabCount> footerTabButtons{};
    engine::Node* talkBadge = nullptr;
    engine::Text* talkBadgeText = nullptr;
    engine::Node* questBadge = nullptr;
    engine::Text* questBadgeText = nullptr;
    // Built by the talk room and the story event.
    engine::ProgressTimer* intimacyGauge = nullptr;
    std::array<engine::Node*, kIntimacyGaugeSpriteCount> intimacyGaugeSprites{};
    float listViewHeight = 0.0f;
    engine::ListView* listView = nullptr;
    engine::SettingsStore* settingsStore = nullptr;
    int currentCharaId = 0;
    std::string currentCharaName;
    std::string playerName;
    // While true the swipe back and the back key do nothing (until the scene is fully shown).
    bool navigationLocked = true;
    engine::Vec2 touchStartPos;

    // The base set-up; the constructor runs it directly, scenes' own init() does not call it again.
    bool init() override;
    // The scene-entry hook.
    void onEntered() override;
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);
    virtual void onKeyReleased(engine::KeyCode key);
    // Loads "res/image_plists/public.plist" once; scenes override it with their own sheets.
    virtual void preloadSpriteCache();

    // A label for text of the scene: a black bitmap-font label scaled by size / 30 in bitmap-font mode,
    // else a vector-font label at `size`. Autoreleased, not added anywhere.
    static engine::Label* createWithFont(const std::string& text, const std::string& fontFile, int size);
    static int getLineHeight(float size);
    static void setLabelHeight(engine::Label* label, float size);
    static void setSpriteFrame(const std::string& frameName, engine::Sprite* sprite);
    // The anchor points the scenes place their pictures by.
    static constexpr engine::Vec2 kAnchorCentre{0.5f, 0.5f};
    static constexpr engine::Vec2 kAnchorTopCentre{0.5f, 1.0f};
    static constexpr engine::Vec2 kAnchorBottomCentre{0.5f, 0.0f};
    static constexpr engine::Vec2 kAnchorTopLeft{0.0f, 1.0f};
    static constexpr engine::Vec2 kAnchorBottomLeft{0.0f, 0.0f};
    static constexpr engine::Vec2 kAnchorBottomRight{1.0f, 0.0f};
    static constexpr engine::Vec2 kAnchorLeftMiddle{0.0f, 0.5f};
    static constexpr engine::Vec2 kAnchorRightMiddle{1.0f, 0.5f};
    // Adds a sprite sheet to the frame cache unless it is there already.
    static void loadSheetOnce(const std::string& sheet);
    // Loads a sheet afresh, so that frames it shares by name with another loaded sheet (the talk room's
    // and the story event's intimacy meters and answer marks) show its own pictures again.
    static void reloadSheet(const std::string& sheet);
    // A sprite of a cached frame, anchored and placed in `parent`.
    static engine::Sprite* placeSprite(engine::Node* parent, const char* frame, engine::Vec2 anchor,
                                       engine::Vec2 position);
    // A bar gauge of a cached frame that fills from its left edge, named, anchored, placed in `parent`
    // and showing `percent`.
    static engine::ProgressTimer* placeBarGauge(engine::Node* parent, const char* frame, const char* name,
                                                engine::Vec2 anchor, engine::Vec2 position, float percent);
    void dispatchThreadCallbacks();

    static Common* create();
    static engine::Scene* createScene();

    // The two factory steps every scene shares: init() (the scene's own), then autorelease, or
    // free it and give null when init fails; and a new scene holding a layer (null when the layer is).
    template <class SceneLayer>
    static SceneLayer* adopt(SceneLayer* layer) {
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    static engine::Scene* sceneWith(Common* layer);

    // ---- header and footer -----------------------------------------------------------------------
    // CommonHeader.cpp. The header titles the scene named by currentScene; the footer is the home
    // tabs' bar with the unread-talk and claimable-quest badges; the help overlay pages through the
    // scene's group of "res/help.csb".
    static constexpr const char* kQuestBadgeTimer = "setQuestClearNum";

    void createHeader();
    void setHelpSprite();
    // The scene's page group inside the overlay (texts moved down on short screens), or null.
    engine::Node* getHelpNode(engine::Node* overlay);
    void createFooter();
    void setUnreadNum();
    void setQuestClearNum(float dt);
    // The set-up the five tabs share: records the tab's number, builds the header and the footer and
    // switches off the tab's own footer button.
    void buildTabBars(int sceneNumber);
    // Whether quest questId (0 to 21) is done; reads settings only; false for any other id.
    static bool QuestCheck(int questId);

    // ---- popups ----------------------------------------------------------------------------------
    // CommonPopups.cpp. Each popup is a layout added to this scene at its own depth and tag.
    void createNormalPop(const std::string& title, const std::string& message);
    // Whether a notice of createNormalPop is open on this scene.
    [[nodiscard]] bool isNormalPopOpen() const;
    void createPushPop(int id);
    void createInterruptionPop(int id);
    // Widget look-up by name anywhere below root (layouts name widgets, not where they sit).
    static engine::Node* findByName(engine::Node* root, std::string_view name);
    // A named node of a layout, of the type the caller needs. A missing one, or one of another type, is
    // logged with the layout's name, and the caller goes on without it.
    template <class T = engine::Node>
    static T* layoutPart(engine::Node* root, std::string_view name, std::string_view layout) {
        auto* part = dynamic_cast<T*>(root ? findByName(root, name) : nullptr);
        if (!part) logMissingPart(name, layout);
        return part;
    }
    static void logMissingPart(std::string_view name, std::string_view layout);
    // The house button feel: press scales to 1.2 in 0.1 s, cancel back to 1.0; release runs onRelease.
    static void addScaleTouch(engine::Widget* button, std::function<void()> onRelease);
    // The other house feel: press darkens the button to kPressedTint, cancel gives it back its white;
    // release runs onRelease, which restores the white itself where the button stays on screen.
    static constexpr engine::Color3B kPressedTint{166, 166, 166};
    static void addTintTouch(engine::Widget* button, std::function<void()> onRelease);
    // Hangs `label` centred on a layout's text node and (unless told to keep it) clears the node's own
    // string, so that only the label shows. Without a holder the label stays unattached.
    static void hangLabel(engine::Node* holder, engine::Label* label, bool clearHolder = true);
    // How a popup's text is drawn over its holder in a layout: a centred label of createWithFont.
    struct PopupText {
        const char* font;
        int size;
        float bitmapFontSize;
        engine::Color3B colour = engine::Color3B::kBlack;
        float lineHeight = 0.0f;   // 0: the font's own
        bool clearsHolder = true;  // false: the holder's own text from the layout stays
    };
    static void hangPopupText(engine::Node* holder, const std::string& text, const PopupText& style);

    // A rewarded-video offer: a popup layout whose "Node_1" holds "labelTitle", "text", "btnYes" and
    // "btnNo"; its analytics events go under category "広告" and `analyticsAction`.
    struct VideoOffer {
        const char* layout;
        const char* title;
        const char* message;
        float messageLineHeight;
        const char* analyticsAction;
    };
    // Opens the offer at the offers' depth and tag (CommonVideoOffer.cpp). "btnYes" starts the video and
    // runs onStarted when one can be shown (the reward is granted as the video starts), else shows the
    // no-video notice; "btnNo" closes the offer. Either button removes the popup, then runs onGone.
    // Returns the popup, or null (logged) when its layout cannot be loaded.
    engine::Node* openVideoOffer(const VideoOffer& offer, std::function<void()> onStarted,
                                 std::function<void()> onGone = {});
    // The button that offers an answer's second chance: a picture of the loaded sheets that slides in from
    // the left edge, 200 points below the top, at the offers' button depth and tag; a release runs
    // onRelease and scales it back. Returns the button, which the scene removes when the offer goes.
    engine::Button* slideInReselectButton(const char* frame, std::function<void()> onRelease);
    static constexpr const char* kNoVideoTitle = "広告を再生できませんでした。";
    static constexpr const char* kNoVideoMessage = "通信状況をご確認の上、\n時間をおいてお試しください";

    // ---- ads hooks -------------------------------------------------------------------------------
    // CommonAds.cpp: the tabs' interstitial, the rectangle ad after 90 idle seconds and the
    // reactions to rewarded videos.
    static constexpr const char* kRectangleAdTimer = "updateRectangleAdTime";
    static constexpr int kRectangleAdIdleSeconds = 90;
    // Rolls the interstitial of a home tab's entry.
    void rollInterstitial();
    // The banner's strip along the bottom edge, under the footer or the talk room's message bar: on the
    // desktop, where no banner comes, a picture of the game's own fills it (a phone's banner covers it).
    void addBannerStandIn(int depth);
    static constexpr const char* kBannerStandInName = "bannerStandIn";
    void showInterstitial(int index);
    void updateRectangleAdTime(float dt);
    void createRectangleAd();
    // The scene's clock of the idle count (every 1 s, first after 1 s).
    void scheduleRectangleAdTime();
    // Observer of "movie_show": the music of before the video again, at the player's level.
    void callbackMovieFinished(engine::Ref* sender);
    // The music of "before_bgm_id" again, at the player's volume: after a video, watched or not.
    static void restoreMusicAfterVideo();
    // The rewarded-video callbacks every scene answers (CommonAds.cpp).
    void prepareSuccess(const char* appId) override;
    void startPlaying(const char* appId, const char* adnetworkKey) override;
    void finishedPlaying(const char* appId) override;
    void failedPlaying(const char* appId) override;
    void adClose(const char* appId) override;
    // A rewarded video has ended (the activity's callbacks, or adClose): logs and posts "movie_show".
    static void movieAdsCallBack();
    // The share sheet reported back (the activity's share callback): one more share for the quests.
    static void postShareCallBack();
    // The cross-promotion row of the talks list (CommonOrvelAd.cpp): one entry of the setting data's
    // "orvel_ad" (or, 6 times in 100, the first of "orvel_twitter_ad"), full window width, anchored at
    // its top centre, its height following the title; a tap opens the entry's link once. Grows
    // listView's inner container for it. Null (logged) when the setting data has no usable entry.
    engine::Widget* getOrvelAdTimeLineCell(int rowIndex);

    // ---- start-up --------------------------------------------------------------------------------
    // The name rule of the name entry and the my-page name change: 1 to 10 characters, each one of
    // the kana table (CommonNameCheck.cpp). Malformed UTF-8 is refused and logged.
    static bool checkInKanji(const std::string& name);
};
