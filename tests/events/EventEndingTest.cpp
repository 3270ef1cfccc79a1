// The ending screen of the final episode: its outcome by decision, intimacy and clear record (a table),
// the record raised after it, the clear bonus granted once whatever is tapped, the page under it left
// alone, the way back with and without the review request, the share and the scenario reset.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bridges/AppShare.h"
#include "bridges/BridgeRecord.h"
#include "bridges/Lumbra.h"
#include "bridges/StandInVideo.h"
#include "core/LimeTypes.h"
#include "core/SaveList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// Both titles are used twice: as the setting the scene reads and as the text the tests expect on
// the screen.
constexpr const char* kGoodTitle = "ふたりの朝";
constexpr const char* kBadTitle = "雨のあと";

// playEnding() brings the scene to the ending from a chosen stored state. The tests then tap nodes
// and compare three things: what the screen shows, what the store holds, and which bridge calls
// were recorded since the ending appeared.
class EventEndingTest : public EventTest {
protected:
    EventEndingTest() {
        StandInVideo::instance().abandon();
        // Position matters in this list: six empty entries put the titles at index 6. In that
        // entry the good title's pair comes first and the bad one's second, with the title itself
        // at index 1 of its pair.
        const DataList titles = {DataList{},
                                 DataList{},
                                 DataList{},
                                 DataList{},
                                 DataList{},
                                 DataList{},
                                 DataList{DataList{0, kGoodTitle}, DataList{0, kBadTitle}}};
        GameManager::getInstance()->settingMap.set("episodeTitleList", DataMap{{kName, titles}});
    }
    ~EventEndingTest() override { StandInVideo::instance().abandon(); }

    // The final episode played to its last line with this decision and intimacy, over this record.
    EventScene* playEnding(bool good, double intimacy, int record = 0, int phase = phaseWaitEvent) {
        // The stored state has to be complete before open(), because the scene works out its
        // ending from it.
        prepare(EventScene::kFinalEpisode, EventScene::kEndingPart);
        store().setInt(key("eventPartNumber_"), EventScene::kEndingPart);
        store().setBool(key("finalJudge"), good);
        store().setFloat(key("characterIntimacyGauge"), intimacy);
        store().setInt(key("limeLimePhase_"), phase);
        store().flush();
        // The record is changed in a SaveList built from the manager's map, and the result is then
        // assigned back to that map. The record is kept per decision, so only the one for `good`
        // is set.
        SaveList list = SaveList::fromMap(GameManager::getInstance()->saveListMap);
        list.setClearRecord(kName, good, record);
        GameManager::getInstance()->saveListMap = list.data();
        // All four variants get the same single line, so one step reaches the end of the script
        // whichever of them the scene picks.
        for (const char* variant : {"Good1", "Good2", "Bad1", "Bad2"}) putEnding(variant, script({line("最後")}));
        if (!open()) return nullptr;
        next();
        // Calls made on the way to the ending are dropped here. Tests that count calls or take the
        // last one, such as those using storyEvents(), rely on seeing only what happened
        // afterwards.
        BridgeRecord::clear();
        return event();
    }
    std::string frameOf(const char* path) {
        auto* sprite = app().findAs<engine::Sprite>(path);
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "<none>";
    }
    // Walks the record from the oldest call on and overwrites the match each time, so the newest
    // one remains. The result is empty if the method was not called.
    static std::optional<BridgeCall> lastCall(const std::string& method) {
        std::optional<BridgeCall> found;
        for (const BridgeCall& call : BridgeRecord::calls()) {
            if (call.name == method) found = call;
        }
        return found;
    }
    // The analytics events of the story itself (the ending's ad popups send theirs under "広告").
    static int storyEvents() {
        int n = 0;
        for (const BridgeCall& call : BridgeRecord::calls()) {
            // The whole && chain is the condition of the ?:, so n grows by 1 or 0. The empty()
            // test has to stand before args[0].
            n += call.name == "trackEvent" && !call.args.empty() && call.args[0] == "ユーザ情報" ? 1 : 0;
        }
        return n;
    }
    // The order is energy drinks, event drinks, hints, so {2, 1, 1} means two energy drinks, one
    // event drink and one hint.
    static std::vector<int> bonusItems() {
        return {store().getInt("itemEnergyDrinkNum"), store().getInt("itemEventDrinkNum"),
                store().getInt("itemHintNum")};
    }
};

// One row of the outcome table. The decision, the intimacy and the record go into playEnding();
// the fields after them are what the screen and the record must show.
struct Outcome {
    const char* name;
    bool good;
    double intimacy;
    // The clear record for this decision as it stands before the ending.
    int record;
    const char* banner;
    const char* caption;
    // In the table the backdrop goes with a failed ending and the still with a successful one, so
    // exactly one of the two is true in each row.
    bool backdrop;
    bool still;
    std::string verdict;
    // The record is a whole number while the intimacy is not: 79.9 over a record of 0 leaves 79.
    int recordAfter;
};

class EndingOutcomeTest : public EventEndingTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(EndingOutcomeTest, ShowsTheOutcomeOfTheIntimacyAgainstTheRecordAndRaisesTheRecordAfter) {
    const Outcome& c = GetParam();
    ASSERT_NE(playEnding(c.good, c.intimacy, c.record), nullptr);
    ASSERT_NE(app().tryFindNode("nodeEndingParent"), nullptr) << "the ending screen is shown";
    EXPECT_EQ(frameOf("imgEndingBanner"), c.banner);
    EXPECT_EQ(frameOf("imgClearText"), c.caption);
    EXPECT_EQ(app().isShown("bg_ending_bg_2"), c.backdrop);
    EXPECT_EQ(event()->stillImage->isVisible(), c.still);
    EXPECT_EQ(app().text("labelTitle"), c.good ? kGoodTitle : kBadTitle);
    EXPECT_EQ(app().text("labelText1"), c.verdict);
    EXPECT_FALSE(event()->messageObjParent->isVisible());
    // The verdict must come from the old record, and this one is raised afterwards. With 80.0 over
    // 79 the screen announces a new still and the record then reads 80; raised first, it would
    // look like the row that starts at 80.
    EXPECT_EQ(Common::getHeartNumToClear(kDuzave, c.good), c.recordAfter);
}

// The rows stand around the limit of 80. 79.9 fails and 80.0 succeeds; a record of 79 still makes
// it a first success, while 80 means the still is already owned. A lower result does not pull the
// record down: 85.0 over 95 leaves 95.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, EndingOutcomeTest,
    ::testing::Values(Outcome{"BadFailedBelowEighty", false, 79.9, 0, "button_ending_Duzave_1_2.png",
                              "text_clear_2.png", true, false, "親愛度を高めてクリアすると・・・？", 79},
                      Outcome{"GoodFirstSuccessAtEighty", true, 80.0, 79, "button_ending_Duzave_2.png",
                              "text_clear.png", false, true,
                              std::string("ギャラリーにスチル\n「") + kGoodTitle + "」が追加されました。", 80},
                      Outcome{"GoodAlreadyOwnedAtEqualRecord", true, 80.0, 80, "button_ending_Duzave_2_3.png",
                              "text_clear.png", false, true, "すでに獲得済みのスチルです。", 80},
                      Outcome{"BadOwnedKeepsAHigherRecord", false, 85.0, 95, "button_ending_Duzave_1_3.png",
                              "text_clear.png", false, true, "すでに獲得済みのスチルです。", 95},
                      Outcome{"GoodFirstClearFromNoRecord", true, 85.0, 0, "button_ending_Duzave_2.png",
                              "text_clear.png", false, true,
                              std::string("ギャラリーにスチル\n「") + kGoodTitle + "」が追加されました。", 85}),
    testnames::ByName());

// Over her still the ending's white texts and caption stand on their dark plate, and the buttons keep
// below a clear middle of the screen, where her face mostly is.
TEST_F(EventEndingTest, ItsTextsStandOnAPlateAndLeaveTheStillsMiddleClear) {
    using engine::testing::encloses;
    using engine::testing::worldRect;
    // The smallest vertical gap allowed between the top of the highest button and the bottom of
    // the plate.
    constexpr float kClearMiddle = 250.0f;
    ASSERT_NE(playEnding(true, 85.0, 0), nullptr);
    ASSERT_TRUE(event()->stillImage->isVisible());
    const engine::Rect plate = worldRect(*app().findNode("textPlate"));
    for (const char* text : {"labelTitle", "labelText1"}) {
        // What gets measured is the children of the named text nodes, because they are the labels
        // that carry the glyphs.
        for (const auto& label : app().findNode(text)->getChildren()) {
            EXPECT_TRUE(encloses(plate, worldRect(*label))) << text;
        }
    }
    EXPECT_TRUE(encloses(plate, worldRect(*app().findNode("imgClearText"))));
    float buttonsTop = 0.0f;
    for (const char* button : {"Button_1", "btnRestart", "btnReturnToTalk", "btnTwitter", "btnFacebook", "btnLine"}) {
        buttonsTop = std::max(buttonsTop, worldRect(*app().findNode(button)).maxY());
    }
    // y grows upwards and the plate lies above the buttons, so the gap is the plate's lower edge
    // minus the highest button top.
    EXPECT_GE(plate.minY() - buttonsTop, kClearMiddle);
}

TEST_F(EventEndingTest, TheClearBonusIsOfferedOnlyToAStoryNotFinishedBefore) {
    ASSERT_NE(playEnding(true, 90.0), nullptr);
    EXPECT_TRUE(app().isShown("nodeEndingParent/Button_1"));
    // The store already says the talk has ended while the bonus button is still shown, so the
    // button has to be decided from the state before this write.
    EXPECT_EQ(store().getInt(key("limeLimePhase_")), phaseTalkEnd) << "recorded after the screen";

    ASSERT_NE(playEnding(true, 90.0, 90, phaseTalkEnd), nullptr);
    EXPECT_FALSE(app().isShown("nodeEndingParent/Button_1")) << "a replay of a finished story";
}

// The grant belongs to the start of the video, not to its end: the items are checked before
// finishVideo(). The button on the ending goes in the same step, which closes the ordinary way to
// a second popup.
TEST_F(EventEndingTest, TheClearBonusIsGrantedOnceAsTheVideoStartsWhateverIsTapped) {
    ASSERT_NE(playEnding(true, 90.0), nullptr);
    ASSERT_TRUE(app().tap("nodeEndingParent/Button_1"));
    ASSERT_NE(app().tryFindNode("ClearBonusPop"), nullptr);
    EXPECT_EQ(lastCall("trackEvent")->args[2], "ダイアログ表示");
    ASSERT_TRUE(app().tap("ClearBonusPop/btnYes"));
    EXPECT_EQ(bonusItems(), (std::vector<int>{2, 1, 1})) << "granted as the video starts";
    EXPECT_TRUE(StandInVideo::instance().isPlaying());
    EXPECT_FALSE(app().isShown("nodeEndingParent/Button_1")) << "gone in the step that grants";
    // Node_2 is the popup's state after the grant; Node_1, checked in the next test, is the
    // question.
    EXPECT_TRUE(app().isShown("ClearBonusPop/Node_2"));
    finishVideo();

    auto* yes = app().findAs<engine::Widget>("ClearBonusPop/btnYes");
    ASSERT_NE(yes, nullptr);
    EXPECT_FALSE(yes->isEnabled()) << "a second tap on yes does nothing";
    ASSERT_TRUE(app().tap("ClearBonusPop/btnOk"));
    EXPECT_EQ(app().tryFindNode("ClearBonusPop"), nullptr);
    // Calling the method directly goes round the hidden button. The result of the tap below is
    // left unchecked on purpose, since only the items count: a second grant would make them {4, 2,
    // 2}.
    event()->openClearBonusPop();  // even a popup opened again grants nothing more
    app().tap("ClearBonusPop/btnYes");
    EXPECT_EQ(bonusItems(), (std::vector<int>{2, 1, 1}));
}

TEST_F(EventEndingTest, NoVideoReadyGrantsNothingAndKeepsTheQuestion) {
    ASSERT_NE(playEnding(true, 90.0), nullptr);
    // With this ad setting no video is ready, so the tap on yes leads to the notice instead of to
    // a grant.
    Lumbra::setJsonData({{"status", 200}, {"5", {{{"ad_network_id", "0"}, {"frequency", "0"}}}}});
    ASSERT_TRUE(app().tap("nodeEndingParent/Button_1"));
    ASSERT_TRUE(app().tap("ClearBonusPop/btnYes"));
    EXPECT_EQ(bonusItems(), (std::vector<int>{0, 0, 0}));
    EXPECT_NE(app().tryFindNode("noticePop"), nullptr);
    EXPECT_TRUE(app().isShown("ClearBonusPop/Node_1"));
    // The offer stays open, so the player can try again later.
    EXPECT_TRUE(app().isShown("nodeEndingParent/Button_1"));
}

TEST_F(EventEndingTest, ThePageUnderTheEndingNeverEndsTheScriptAgain) {
    ASSERT_NE(playEnding(false, 50.0), nullptr);
    // Counted before the taps, so that only scene changes caused by them can make a difference.
    const std::size_t changes = app().sceneChanges().entries().size();
    page();
    // Besides the kit's tap, a bare Ended is sent straight to the page handler, which tests the
    // handler itself and not only what covers it. The frames that follow give any postponed work
    // time to run.
    event()->onPageTouch(engine::TouchEventType::Ended);
    app().frames(3);
    EXPECT_EQ(storyEvents(), 0) << "no second end of the story";
    EXPECT_EQ(app().sceneChanges().entries().size(), changes);
    int endings = 0;
    // A second run of the script's end would add another child named "ending" and make this count
    // 2.
    for (const auto& child : event()->getChildren()) endings += child->getName() == "ending" ? 1 : 0;
    EXPECT_EQ(endings, 1);
}

TEST_F(EventEndingTest, TheWayBackAsksForAReviewUntilAcceptedAndLeavesOnlyWhenItReallyGoes) {
    ASSERT_NE(playEnding(true, 90.0), nullptr);
    ASSERT_TRUE(app().tap("nodeEndingParent/btnReturnToTalk"));
    ASSERT_NE(app().tryFindNode("endingReviewPop"), nullptr);
    EXPECT_EQ(GameManager::getInstance()->currentScene, Common::kSceneEvent) << "still on the ending";
    const std::string face = frameOf("endingReviewPop/imgChara");
    // Either of the two faces may appear, so both are accepted.
    EXPECT_TRUE(face == "image_Boss.png" || face == "image_Lilian.png") << face;

    // The "&" tests the escaping: left as it is, it would begin a new query parameter, so the
    // address must carry %26. The setting is changed while the popup is already open, so it has to
    // be read at the tap.
    GameManager::getInstance()->settingMap.set("app", DataMap{{"PACKAGE_NAME", "jp.mivane&x"}});
    ASSERT_TRUE(app().tap("endingReviewPop/btnOk"));
    EXPECT_TRUE(store().getBool("isPushReview"));
    EXPECT_EQ(lastCall("showOpenUrl")->args,
              std::vector<std::string>{std::string(Common::kStorePage) + "?id=jp.mivane%26x"});
    EXPECT_EQ(app().tryFindNode("endingReviewPop"), nullptr);
    EXPECT_EQ(GameManager::getInstance()->currentScene, Common::kSceneEvent);

    // The flag stored by the first round makes this second tap leave without a popup.
    ASSERT_TRUE(app().tap("nodeEndingParent/btnReturnToTalk"));
    app().frames();
    EXPECT_EQ(GameManager::getInstance()->currentScene, Common::kSceneLimeTalk);
    EXPECT_EQ(lastChange(), "Loading via Fade 0.3 s");
}

TEST_F(EventEndingTest, DecliningTheReviewLeavesAndAsksAgainNextTime) {
    ASSERT_NE(playEnding(false, 40.0), nullptr);
    ASSERT_TRUE(app().tap("nodeEndingParent/btnReturnToTalk"));
    ASSERT_TRUE(app().tap("endingReviewPop/btnNg"));
    app().frames();
    // Declining stores nothing, and that is why the question comes back next time.
    EXPECT_FALSE(store().getBool("isPushReview"));
    EXPECT_EQ(GameManager::getInstance()->currentScene, Common::kSceneLimeTalk);
    EXPECT_EQ(lastChange(), "Loading via Fade 0.3 s");
}

TEST_F(EventEndingTest, TheThreeShareButtonsShareTheSameTextAndPictureAndAMissingTextIsEmpty) {
    SaveFile::writeWorking(DataMap{{kName, "かすみと最後まで話した！"}}, "SnsShareText.plist");
    ASSERT_NE(playEnding(true, 90.0), nullptr);
    const std::vector<std::pair<const char*, int>> buttons = {
        {"btnTwitter", AppShare::kTwitter}, {"btnFacebook", AppShare::kFacebook}, {"btnLine", AppShare::kLine}};
    // Only the package name differs between the buttons; text and picture must be the same for all
    // three.
    for (const auto& [button, sns] : buttons) {
        ASSERT_TRUE(app().tap(std::string("nodeEndingParent/") + button));
        const auto share = lastCall("showShareDialogJava");
        ASSERT_TRUE(share.has_value()) << button;
        EXPECT_EQ(share->args.at(0), "かすみと最後まで話した！") << button;
        EXPECT_EQ(share->args.at(1), AppShare::packageOf(sns)) << button;
        EXPECT_EQ(share->args.at(2), "res/SNS/Twitter_Duzave.jpg") << button;
    }
    // Writing an empty map takes the text away while the ending stays open. The next share must
    // then send an empty string, so the text may not be kept from the earlier taps.
    SaveFile::writeWorking(DataMap{}, "SnsShareText.plist");
    app().frames();
    ASSERT_TRUE(app().tap("nodeEndingParent/btnLine"));
    EXPECT_EQ(lastCall("showShareDialogJava")->args.at(0), "");
    EXPECT_NE(app().tryFindNode("nodeEndingParent"), nullptr) << "the screen stays";
}

// The reset has two popups. The first asks, and its button resets the store at once; the second
// only reports this, and tapping it leaves the scene. A player who quits between the two has
// therefore already been reset.
TEST_F(EventEndingTest, TheResetTakesEffectAtOnceAndTheCompletionPopupLeavesForTheTalk) {
    ASSERT_NE(playEnding(true, 90.0), nullptr);
    GameManager::getInstance()->settingMap.set("name", DataMap{{kName, "かすみ"}});
    ASSERT_TRUE(app().tap("nodeEndingParent/btnRestart"));
    ASSERT_TRUE(app().tap("resetScenarioPop/btnCancel"));
    EXPECT_EQ(app().tryFindNode("resetScenarioPop"), nullptr);
    EXPECT_EQ(store().getInt(key("limeLimePhase_")), phaseTalkEnd) << "cancel resets nothing";

    ASSERT_TRUE(app().tap("nodeEndingParent/btnRestart"));
    ASSERT_TRUE(app().tap("resetScenarioPop/btnReset"));
    EXPECT_EQ(store().getInt(key("limeLimePhase_")), phaseNextLine) << "reset before the popup is tapped";
    // playEnding() stored 90, so 0 here can only come from the reset.
    EXPECT_FLOAT_EQ(store().getFloat(key("characterIntimacyGauge")), 0.0f);
    EXPECT_EQ(app().tryFindNode("resetScenarioPop"), nullptr);
    ASSERT_NE(app().tryFindNode("resetScenarioCompPop"), nullptr);
    EXPECT_EQ(GameManager::getInstance()->currentScene, Common::kSceneEvent);
    ASSERT_TRUE(app().tap("resetScenarioCompPop/btnFake"));
    app().frames();
    EXPECT_EQ(GameManager::getInstance()->currentScene, Common::kSceneLimeTalk);
    EXPECT_EQ(lastChange(), "Loading via Fade 0.3 s");
}

}  // namespace
