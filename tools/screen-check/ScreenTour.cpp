/*
 * Builds the tables of window sizes, save states and screens that the checker loops over, and
 * carries out one visit for a combination of them. A save state is a plain function that writes
 * settings and save files; a screen is a callable that replaces the running scene and may then
 * open a popup on its layer or tap its way further. The two meet in visit(), which launches the
 * app, prepares the save, opens the screen, lets it settle, and turns rule results and logged
 * warnings into findings. The helpers work on process-wide singletons (settings store,
 * GameManager, Director, caches), so visits have to run one after another.
 */
#include "tools/screen-check/ScreenTour.h"

#include "bridges/BridgeRecord.h"
#include "core/AndroidSplashScene.h"
#include "core/AppDelegate.h"
#include "core/Common.h"
#include "core/GameManager.h"
#include "core/LaunchData.h"
#include "core/LimeLog.h"
#include "core/LimeTypes.h"
#include "core/Loading.h"
#include "core/Opening.h"
#include "core/SaveFile.h"
#include "core/SaveList.h"
#include "core/WakeupInputName.h"
#include "engine/base/DataValue.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeyCode.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/LogRecorder.h"
#include "events/EventScene.h"
#include "lime/LimeTalk.h"
#include "tabs/Gallery.h"
#include "tabs/TabFriends.h"
#include "tabs/TabItems.h"
#include "tabs/TabMypage.h"
#include "tabs/TabQuests.h"
#include "tabs/TabTalks.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;
using engine::testing::HeadlessApp;

constexpr const char* kPlayer = "さとる";
// Serves both as the key into limeTalkList and as the ending of many settings keys, so it has to
// match the script's spelling exactly.
constexpr const char* kLead = "Duzave";
// Has to belong to the same character as kLead: openLeadTalk() selects her by this number, while
// the saves are written under the name.
constexpr int kLeadId = 0;
constexpr int kMisakiId = 1;
// The splash moves on to the loader after two seconds.
constexpr double kSplashSettleSeconds = 0.5;
// The loading screen moves on to the event after its gauge has filled, a second after it opens.
constexpr double kLoadingSettleSeconds = 0.5;
// The lead heroine's talk in the middle of the story: up to her first event, which waits to be played.
constexpr std::size_t kMidStoryLines = 18;
// Written as a float for the gauge and cut to an int for the maximum. A fraction would leave the
// maximum below the gauge: 35.5 would give 35.
constexpr float kMidStoryIntimacy = 35.0f;
constexpr float kEndingIntimacy = 90.0f;

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

// Her talk log as a player who answered every question with its first answer leaves it: the script's
// first `count` entries, questions followed by that answer.
void writeTalkLog(const std::string& name, std::size_t count) {
    // The script comes from the map GameManager holds in memory, so that map has to be filled
    // before a save is prepared.
    const DataList& script = GameManager::getInstance()->settingMap.get("limeTalkList").get(name).asList();
    DataList log;
    // `count` is in script entries, not log lines, because each question adds a second line: 18
    // entries with two questions among them make 20 lines. A count past the end stops at the
    // script's last entry.
    for (std::size_t i = 0; i < count && i < script.size(); ++i) {
        const DataMap& entry = script.at(i).asMap();
        DataMap line{{talkEntryKey::kMessage, entry.get(talkEntryKey::kMessage)},
                     {talkEntryKey::kTalkTag, entry.get(talkEntryKey::kTalkTag)},
                     {talkEntryKey::kTalkerTag, entry.get(talkEntryKey::kTalkerTag)}};
        // Copied only where the script has them, so an ordinary line lacks these keys instead of
        // carrying empty values.
        for (const char* key : {talkEntryKey::kEventPart, talkEntryKey::kEventPlayMode}) {
            if (entry.contains(key)) line.set(key, entry.get(key));
        }
        // An answered question is logged as plain text. Only the copy in `line` changes; `entry`
        // still says it is a question, which is why the test after the push reads `entry`.
        if (entry.get(talkEntryKey::kTalkTag).asInt() == talkQuestion) line.set(talkEntryKey::kTalkTag, talkText);
        log.push_back(line);
        if (entry.get(talkEntryKey::kTalkTag).asInt() == talkQuestion) {
            // Needs at least one answer in the question's list. It is logged as the player's line
            // directly after the question.
            const DataValue& answer = entry.get(talkEntryKey::kQuestionList).at(0).get("message");
            log.push_back(DataMap{{talkEntryKey::kMessage, answer},
                                  {talkEntryKey::kTalkTag, talkText},
                                  {talkEntryKey::kTalkerTag, talkerPlayer}});
        }
    }
    // Key and file name are taken from LimeLog, so a change to either one there carries over to
    // the prepared saves.
    SaveFile::writeWorking(DataMap{{LimeLog::kLinesKey, log}}, LimeLog::fileNameFor(name));
}

// A player who has just named themselves: the loader's first launch and the accepted name.
void newPlayer() {
    LaunchData::loadEveryLaunch();
    LaunchData::initialiseFirstLaunch();
    // Set after the two launch steps, so nothing they store for a first launch can replace the
    // name.
    store().setString("user_name", kPlayer);
    store().setBool("tutorialWakeUp", true);
    store().flush();
}

// Some way into the lead's story: her first event waits, a second heroine is unlocked.
void midStory() {
    // Builds on the new player's save, so a setting not named below keeps its first-launch value.
    newPlayer();
    const std::string lead = kLead;
    writeTalkLog(lead, kMidStoryLines);
    // Has to agree with the log just written: entries 0 to 17 are in it, so the position is 18,
    // the next one to come. It counts script entries, without the added answer lines.
    store().setInt("talkPos_" + lead, static_cast<int>(kMidStoryLines));
    store().setInt("limeLimePhase_" + lead, phaseWaitEvent);
    // The lock, the current episode and the event-open key ending in "_1" all mean episode 1, so
    // they have to change together.
    store().setInt("talkEpisodeLock_" + lead, 1);
    store().setInt("talkNowEpisodeNum_" + lead, 1);
    // The two intimacy keys join the name differently: "characterIntimacyGaugeDuzave" here,
    // "characterMaxIntimacy_Duzave" below.
    store().setFloat("characterIntimacyGauge" + lead, kMidStoryIntimacy);
    store().setInt("characterMaxIntimacy_" + lead, static_cast<int>(kMidStoryIntimacy));
    store().setBool("characterEventOpen_" + lead + "_1", true);
    store().setBool("characterUnlock_" + Common::getCharacterName(kMisakiId), true);
    store().setBool("tutorialEventScene", true);
    store().flush();
}

// The lead's talk played to its end and her good ending won high, its still unlocked.
void afterEnding() {
    newPlayer();
    const std::string lead = kLead;
    // The script's full length, so the log covers every entry and the talk position ends up one
    // past the last.
    const std::size_t all = GameManager::getInstance()->settingMap.get("limeTalkList").get(lead).asList().size();
    writeTalkLog(lead, all);
    store().setInt("talkPos_" + lead, static_cast<int>(all));
    store().setInt("limeLimePhase_" + lead, phaseTalkEnd);
    store().setBool("finalJudge" + lead, true);
    store().setFloat("characterIntimacyGauge" + lead, kEndingIntimacy);
    store().setInt("characterMaxIntimacy_" + lead, static_cast<int>(kEndingIntimacy));
    // Episodes count from 1 in these keys, so they run from "characterEventOpen_Duzave_1" to
    // "characterEventOpen_Duzave_4", and likewise for the stills.
    for (int episode = 1; episode <= 4; ++episode) {
        store().setBool("characterEventOpen_" + lead + "_" + std::to_string(episode), true);
        store().setBool("eventStillUnlock_" + lead + "_" + std::to_string(episode), true);
    }
    store().setBool("tutorialEventScene", true);
    store().flush();
    // The clear record lives in the save list, not in the settings store, so it is loaded, changed
    // and saved separately.
    SaveList saves = SaveList::loadWorking();
    saves.setClearRecord(lead, true, static_cast<int>(kEndingIntimacy));
    (void)saves.saveNow();
    // GameManager holds its own copy of the list in memory. Without this, code reading saveListMap
    // would not find the ending just recorded.
    GameManager::getInstance()->saveListMap = saves.data();
}

// Sets the scene number before creating the scene, so anything that reads currentScene during
// creation finds the new number. The result is always true, which lets a call stand alone as a
// screen's opening step or be chained with tapAll().
template <class SceneClass>
bool showScene(HeadlessApp& app, int sceneNumber) {
    GameManager::getInstance()->currentScene = sceneNumber;
    engine::Director::instance().replaceScene(SceneClass::createScene());
    app.settle();
    return true;
}

// Relies on createScene() putting the layer first among the scene's children. Gives null when no
// scene runs, the scene is empty or the first child is of another class, for instance because the
// game has moved on. The scene keeps ownership, so the pointer must not be used after a scene
// change.
template <class Layer>
Layer* runningLayer(HeadlessApp& app) {
    engine::Scene* scene = app.runningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<Layer*>(scene->getChildren().front().get()) : nullptr;
}

// Shows a scene, then does `then` to its layer (opens one of its popups).
template <class SceneClass>
bool showThen(HeadlessApp& app, int sceneNumber, const std::function<void(SceneClass&)>& then) {
    showScene<SceneClass>(app, sceneNumber);
    SceneClass* layer = runningLayer<SceneClass>(app);
    // Ends up as an "unreachable" finding in visit(), so a popup that was never opened does not
    // pass as checked.
    if (!layer) return false;
    then(*layer);
    app.settle();
    return true;
}

// Taps the nodes in turn, each once the screen has settled; false at the first that is missing.
bool tapAll(HeadlessApp& app, std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        // A tap may bring up the next target, as btnNext on Node_1 does before btnOk on Node_2 is
        // tapped, so the screen settles before each lookup.
        app.settle();
        if (!app.tryFindNode(path)) {
            // The "unreachable" finding does not say which step failed. This error is recorded as
            // a log finding and supplies the path.
            engine::Log::error("ScreenTour", "no \"%s\" to tap", path);
            return false;
        }
        app.tap(path);
    }
    app.settle();
    return true;
}

// Selects the lead without showing anything. The choice is kept both in the store and in
// GameManager, and both are set so that they agree; callers show their scene afterwards.
void openLeadTalk() {
    store().setInt("nowTalkCharaId", kLeadId);
    store().flush();
    GameManager::getInstance()->talkCharacterId = kLeadId;
}

// What the talk room writes before it opens the lead's event of that episode and part.
bool showEvent(HeadlessApp& app, int episode, int part) {
    // For episode 1, part 0 this writes partSelect "Part1", episode number 1 under three keys and
    // part 0 under two.
    const std::string lead = kLead;
    openLeadTalk();
    store().setString("partSelect" + lead, "Part" + std::to_string(episode));
    store().setInt("eventTalkNum" + lead, episode);
    store().setInt("talkNowEpisodeNum_" + lead, episode);
    store().setInt("eventPlayPartNumber" + lead, part);
    store().setInt("eventPartNumber_" + lead, part);
    store().setInt("talkEpisodeLock_" + lead, episode);
    store().setInt("eventResultPos_" + lead, 0);
    // Replaces the phase the save state left: after-ending had set phaseTalkEnd, yet its event
    // screens also start from a waiting event.
    store().setInt("limeLimePhase_" + lead, phaseWaitEvent);
    store().flush();
    // The log written here holds this one event line, with the episode as text in its message, "1"
    // for episode 1. It goes to the same file name that writeTalkLog() uses.
    const DataMap line{{talkEntryKey::kTalkTag, talkEvent},
                       {talkEntryKey::kTalkerTag, talkerHeroine},
                       {talkEntryKey::kMessage, std::to_string(episode)},
                       {talkEntryKey::kEventPart, part},
                       {talkEntryKey::kEventPlayMode, 0}};
    SaveFile::writeWorking(DataMap{{LimeLog::kLinesKey, DataList{line}}}, LimeLog::fileNameFor(lead));
    return showScene<EventScene>(app, Common::kSceneEvent);
}

// Does for the event what showThen() does for other scenes, but goes through showEvent(), whose
// settings and log have to be written before the scene is created. Its popups all open over
// episode 1, part 0.
bool showEventThen(HeadlessApp& app, const std::function<void(EventScene&)>& then) {
    showEvent(app, 1, 0);
    EventScene* layer = runningLayer<EventScene>(app);
    if (!layer) return false;
    then(*layer);
    app.settle();
    return true;
}

bool showTalkThen(HeadlessApp& app, const std::function<void(LimeTalk&)>& then) {
    openLeadTalk();
    return showThen<LimeTalk>(app, Common::kSceneLimeTalk, then);
}

bool showMypageThen(HeadlessApp& app, const std::function<void(TabMypage&)>& then) {
    return showThen<TabMypage>(app, Common::kSceneMypage, then);
}

// A popup its scene opens with one of its own functions.
template <class Layer>
using Opener = void (Layer::*)();
// Wraps a member function as a screen. The pointer is captured by value because the callable runs
// long after this function has returned. Only functions without parameters fit, so popups that
// take arguments are written out in screens(). The settle time stays at the default of 3 seconds.
ScreenTour::Screen talkPopup(const char* name, Opener<LimeTalk> open) {
    return {name, [open](HeadlessApp& app) { return showTalkThen(app, [open](LimeTalk& room) { (room.*open)(); }); }};
}
ScreenTour::Screen eventPopup(const char* name, Opener<EventScene> open) {
    return {name,
            [open](HeadlessApp& app) { return showEventThen(app, [open](EventScene& event) { (event.*open)(); }); }};
}
ScreenTour::Screen mypagePopup(const char* name, Opener<TabMypage> open) {
    return {name, [open](HeadlessApp& app) { return showMypageThen(app, [open](TabMypage& tab) { (tab.*open)(); }); }};
}

// Opens the shared popups over the friends tab, through the Common base that declares them.
// Capturing `then` by reference is enough, since showThen() calls it before returning.
bool showFriendsThen(HeadlessApp& app, const std::function<void(Common&)>& then) {
    return showThen<TabFriends>(app, Common::kSceneFriends, [&](TabFriends& tab) { then(tab); });
}

}  // namespace

// The names go into visit names and sheet file names and are what --size matches. The drawing
// window takes the largest width and height separately, so these three need 768 x 1136, a size no
// single entry has.
const std::vector<ScreenTour::WindowSize>& ScreenTour::windowSizes() {
    // The design's own aspect, a shorter phone and a wide tablet-like window.
    static const std::vector<WindowSize> sizes = {
        {"design", {640.f, 1136.f}}, {"short", {640.f, 960.f}}, {"wide", {768.f, 1024.f}}};
    return sizes;
}

// Each function runs after the app has launched and before the screen opens, and has to write
// everything the state needs, since nothing carries over from an earlier visit.
const std::vector<ScreenTour::SaveState>& ScreenTour::saveStates() {
    static const std::vector<SaveState> saves = {
        {"new-player", &newPlayer}, {"mid-story", &midStory}, {"after-ending", &afterEnding}};
    return saves;
}

// Every entry is visited nine times in a full run, three sizes by three saves, so its opening
// steps must work from each save state. Entries do not depend on their order, as every visit
// starts afresh.
const std::vector<ScreenTour::Screen>& ScreenTour::screens() {
    static const std::vector<Screen> all = {
        // Start-up.
        {"splash", [](HeadlessApp& app) { return showScene<AndroidSplashScene>(app, Common::kSceneLoader); },
         kSplashSettleSeconds},
        {"prologue", [](HeadlessApp& app) { return showScene<Opening>(app, Common::kScenePrologue); }},
        {"name-entry", [](HeadlessApp& app) { return showScene<WakeupInputName>(app, Common::kSceneNameEntry); }},
        {"loading",
         [](HeadlessApp& app) {
             // Only the talk character is chosen here; the event's other settings stay as the save
             // state left them, unlike in showEvent().
             openLeadTalk();
             return showScene<Loading>(app, Common::kSceneEvent);
         },
         kLoadingSettleSeconds},
        // The home tabs and what they open.
        {"friends", [](HeadlessApp& app) { return showScene<TabFriends>(app, Common::kSceneFriends); }},
        {"friends-help",
         [](HeadlessApp& app) {
             return showScene<TabFriends>(app, Common::kSceneFriends) && tapAll(app, {"btnHint"});
         }},
        {"talks", [](HeadlessApp& app) { return showScene<TabTalks>(app, Common::kSceneTalks); }},
        {"items", [](HeadlessApp& app) { return showScene<TabItems>(app, Common::kSceneItems); }},
        {"quests", [](HeadlessApp& app) { return showScene<TabQuests>(app, Common::kSceneQuests); }},
        {"mypage", [](HeadlessApp& app) { return showScene<TabMypage>(app, Common::kSceneMypage); }},
        mypagePopup("credits", &TabMypage::createCreditPop),
        {"name-change",
         [](HeadlessApp& app) {
             return showScene<TabMypage>(app, Common::kSceneMypage) && tapAll(app, {"nameChangeButton_2"});
         }},
        mypagePopup("review-and-report", &TabMypage::createReviewAndReportCheckPop),
        mypagePopup("report", &TabMypage::createReportPop),
        {"gallery", [](HeadlessApp& app) { return showScene<Gallery>(app, Common::kSceneGallery); }},
        // The popups every scene shares.
        {"notice",
         [](HeadlessApp& app) {
             return showFriendsThen(app,
                                    [](Common& tab) { tab.createNormalPop("お知らせ", "通信状況をご確認ください"); });
         }},
        {"login-gift", [](HeadlessApp& app) { return showFriendsThen(app, [](Common& tab) { tab.createGift(); }); }},
        {"login-gift-result",
         [](HeadlessApp& app) {
             return showFriendsThen(app,
                                    [](Common& tab) { tab.createLoginGiftResult(Common::kLoginItemEnergyDrink, 3); });
         }},
        // The talk room and its popups.
        {"talk-room", [](HeadlessApp& app) { return showTalkThen(app, [](LimeTalk&) {}); }},
        talkPopup("talk-event-tutorial", &LimeTalk::createLimeTutorialPop),
        {"talk-event-tutorial-2",
         [](HeadlessApp& app) {
             return showTalkThen(app, [](LimeTalk& room) { room.createLimeTutorialPop(); }) &&
                    tapAll(app, {"helpEventPop/Node_1/btnNext"});
         }},
        {"talk-event-tutorial-3",
         [](HeadlessApp& app) {
             return showTalkThen(app, [](LimeTalk& room) { room.createLimeTutorialPop(); }) &&
                    tapAll(app, {"helpEventPop/Node_1/btnNext", "helpEventPop/Node_2/btnOk"});
         }},
        {"talk-event-start",
         [](HeadlessApp& app) {
             return showTalkThen(app, [](LimeTalk& room) { room.createEventStartCheckPop(0, 1, 0); });
         }},
        talkPopup("talk-reselect", &LimeTalk::openReselectPopup),
        talkPopup("talk-hint-movie", &LimeTalk::createHintMoviePop),
        talkPopup("talk-hint-glasses", &LimeTalk::openHintGlassesPopup),
        // The story event and its popups.
        {"event", [](HeadlessApp& app) { return showEvent(app, 1, 0); }},
        eventPopup("event-log", &EventScene::createTalkLog),
        eventPopup("event-interruption", &EventScene::createInterruptionPop),
        eventPopup("event-hint-movie", &EventScene::createHintMoviePop),
        eventPopup("event-hint-glasses", &EventScene::openHintGlassesPop),
        eventPopup("event-clear-bonus", &EventScene::openClearBonusPop),
        eventPopup("event-reset-scenario", &EventScene::openResetScenarioPop),
        eventPopup("event-review", &EventScene::createCheckReviewPop),
    };
    return all;
}

ScreenTour::Visit ScreenTour::visit(const WindowSize& size, const SaveState& save, const Screen& screen,
                                    const Observer& observer) const {
    // Gives names such as "design/mid-story/talk-room", which main.cpp prints and looks up among
    // the known findings.
    Visit result{std::string(size.name) + "/" + save.name + "/" + screen.name, {}};
    // Created before the app, so warnings from the launch and from preparing the save are recorded
    // as well.
    engine::testing::LogRecorder log;
    HeadlessApp::Options options;
    options.resourceRoot = resources_;
    options.windowSize = size.pixels;
    // Each screen starts as a fresh process would: nothing loaded by the screens before it.
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().clear();
    engine::BitmapFont::clearCache();
    HeadlessApp app(options);
    // The same GameManager serves every visit in the process, so it is initialised again each
    // time.
    GameManager::getInstance()->init();
    BridgeRecord::clear();
    AppDelegate delegate;
    app.launch(delegate);
    // Comes after the launch, so its values win over those the launch stored, and before the
    // screen opens, so the scene is built from them.
    save.prepare();
    // A failed step does not end the visit: the screen it stopped on is still checked, and those
    // findings follow the "unreachable" one.
    const bool reached = screen.open(app);
    // Added to whatever time the opening steps spent settling. The splash and loading screens ask
    // for 0.5 seconds instead of 3, to be checked before they move on.
    app.advance(engine::seconds(screen.settleSeconds));
    if (!reached) result.findings.push_back({"unreachable", screen.name, "a step to the screen could not be taken"});
    // With no running scene, the rules and the observer are skipped, but the log is still
    // gathered.
    if (engine::Scene* scene = app.runningScene()) {
        const engine::Size visible = app.director().getVisibleSize();
        for (ScreenFinding& finding : ScreenRules::check(*scene, {{}, visible})) result.findings.push_back(finding);
        // Called after the rules, because an observer may run the app further: photograph() in
        // main.cpp draws another frame.
        if (observer) observer(result.name, app);
    }
    // Read last, so warnings logged while the observer draws count too. The tag takes the place of
    // the node path, which lets known findings be matched by it.
    for (const engine::LogLine& line : log.lines()) {
        if (line.level >= engine::LogLevel::Warning) result.findings.push_back({"log", line.tag, line.text});
    }
    return result;
}
