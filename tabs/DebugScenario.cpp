// The developer's event picker: wrap-around steppers, the judgement toggle and the start.

#include "tabs/DebugScenario.h"

#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/Loading.h"
#include "engine/io/SettingsStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

// Wires the named buttons of a layout to five public members and writes their values out as the
// event's settings. init builds the header, loads the layout and attaches the release listeners; a
// stepper or judgement press changes one member and then calls showValues, which rewrites all five
// texts. The start button runs startEvent, which first makes episode and part agree, then writes
// and flushes the keys, and only then switches to the loading scene.
constexpr const char* kGallerySheet = "res/image_plists/gallery.plist";
constexpr const char* kLayout = "res/debugScenario.csb";
constexpr auto kFadeTime = engine::seconds(0.4);
constexpr int kHeroineLast = Common::kHeroineCount - 1;
constexpr std::array<const char*, 3> kPartNames = {"前半", "後半", "エンディング"};
constexpr const char* kJudgedOk = "OKした";
constexpr const char* kJudgedNo = "フった";

// A name that is missing or is not a widget is skipped, so one absent button leaves the others
// working. Only Ended runs the action, so a cancelled press changes nothing.
void onRelease(engine::Node* root, const char* name, std::function<void()> action) {
    auto* button = dynamic_cast<engine::Widget*>(Common::findByName(root, name));
    if (!button) return;
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended) action();
    });
}

void showText(engine::Node* root, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Text*>(Common::findByName(root, name))) label->setString(text);
}

}  // namespace

engine::Scene* DebugScenario::createScene() { return sceneWith(create()); }

DebugScenario* DebugScenario::create() { return adopt(new DebugScenario()); }

bool DebugScenario::init() {
    loadSheetOnce(kGallerySheet);
    GameManager::getInstance()->currentScene = kSceneGallery;
    createHeader();
    layout = engine::LayoutLoader::load(kLayout);
    // Without the layout the screen still opens, with its header and no controls.
    if (!layout) return true;
    addChild(layout);

    // The table is static because the listeners keep references to its entries and run long after
    // init has returned; a local array would leave them dangling. Both bounds are inclusive.
    static const std::array<Stepper, 4> kSteppers = {{
        {"btnCharaLeft", "btnCharaRight", &DebugScenario::debugCharaId, 0, kHeroineLast},
        {"btnEpisodeNumLeft", "btnEpisodeNumRight", &DebugScenario::debugEpisode, kFirstEpisode, kFinalEpisode},
        {"btnPartNumLeft", "btnPartNumRight", &DebugScenario::debugPart, kFirstPart, kEndingPart},
        {"btnLoveNumLeft", "btnLoveNumRight", &DebugScenario::debugIntimacy, 0, kIntimacyMax},
    }};
    for (const Stepper& stepper : kSteppers) {
        onRelease(layout, stepper.left, [this, &stepper] { step(stepper, -1); });
        onRelease(layout, stepper.right, [this, &stepper] { step(stepper, +1); });
    }
    for (const char* judge : {"btnJudgeLeft", "btnJudgeRight"}) {
        onRelease(layout, judge, [this] {
            debugJudgeOk = !debugJudgeOk;
            showValues();
        });
    }
    onRelease(layout, "btnStart", [this] { startEvent(); });
    return true;
}

void DebugScenario::onEntered() { navigationLocked = false; }

// A value past one bound restarts at the opposite one: episode 4 stepped by +1 gives 5 and becomes
// 1, intimacy 0 stepped by -1 gives -1 and becomes 100. The overshoot is dropped, which is exact
// only for steps of one.
void DebugScenario::step(const Stepper& stepper, int delta) {
    int& value = this->*stepper.value;
    value += delta;
    if (value > stepper.high) value = stepper.low;
    if (value < stepper.low) value = stepper.high;
    showValues();
}

void DebugScenario::showValues() {
    showText(layout, "txtChara", getCharacterName(debugCharaId));
    showText(layout, "txtStoryNum", std::to_string(debugEpisode));
    // The part is the index into three names, so it must stay within 0 to 2; step and startEvent
    // both keep it there.
    showText(layout, "txtPartNum", kPartNames[static_cast<std::size_t>(debugPart)]);
    showText(layout, "txtLoveNum", "親愛度" + std::to_string(debugIntimacy) + "%");
    showText(layout, "txtJudge", debugJudgeOk ? kJudgedOk : kJudgedNo);
}

void DebugScenario::startEvent() {
    // The ending belongs to the final episode alone.
    if (debugPart == kEndingPart || debugEpisode == kFinalEpisode) {
        // Either choice pulls in the other: episode 2 with part 2 becomes episode 4, and episode 4
        // with part 0 becomes part 2. This has to come before the key names are built from both
        // numbers.
        debugEpisode = kFinalEpisode;
        debugPart = kEndingPart;
    }
    const std::string name = getCharacterName(debugCharaId);
    const std::string episode = std::to_string(debugEpisode);
    settingsStore->setString("partSelect" + name, "Part" + episode);
    settingsStore->setInt("eventTalkNum" + name, debugEpisode);
    settingsStore->setInt("eventPlayPartNumber" + name, debugPart);
    settingsStore->setInt("nowTalkCharaId", debugCharaId);
    settingsStore->setInt("talkNowEpisodeNum_" + name, debugEpisode);
    settingsStore->setInt("eventSavePoint_" + name + "_" + episode + "_" + std::to_string(debugPart), 0);
    settingsStore->setBool("finalJudge" + name, debugJudgeOk);
    // The gauge is a float everywhere else; an integer here would read as no intimacy at all.
    settingsStore->setFloat("characterIntimacyGauge" + name, debugIntimacy);
    settingsStore->setInt("eventResultPos_" + name, kNoLogLine);
    settingsStore->flush();

    GameManager::getInstance()->currentScene = kSceneEvent;
    if (engine::Scene* loading = Loading::createScene()) {
        engine::Director::instance().replaceScene(engine::Transition::fade(kFadeTime, loading));
    }
}
