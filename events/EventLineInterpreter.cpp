// The line interpreter: one script line (or an answer map shown like one) applied key by key in a
// fixed order. The order is part of the behaviour: the talk log has the line before any effect
// starts, and the save point of a counted line is written before its sound and music start.

#include <array>
#include <string>

#include "core/Sounds.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "events/EventKeys.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kTag = "EventScene";
// A name has one place for the player's name, a message up to three.
constexpr int kNamePlaces = 1;
constexpr int kMessagePlaces = 3;
constexpr const char* kBackgroundSuffix = ".jpg";
// A still is the frame "<heroine>_still_<number>.jpg".
constexpr const char* kStillInfix = "_still_";
constexpr float kDesignHeight = 1136.0f;
constexpr float kZoomLiftDivisor = 20.0f;
constexpr float kNoZoom = 1.0f;
// An "animationTag" of "0" counts as no effect: no entry of kEffects matches it, and
// applySavePoint treats such a line like one without the key.
constexpr const char* kNoEffect = "0";

// The two skins of the message window: the buttons' and frames' pictures and the text colour.
struct Skin {
    const char* stopButton;
    const char* helpButton;
    const char* logButton;
    const char* messageFrame;
    const char* nameFrame;
    engine::Color3B textColour;
};
constexpr Skin kLightSkin{"button_event_stop.png", "button_event_help.png", "button_event_log.png",
                          "textbox_event_1_1.png", "textbox_event_1_2.png", engine::Color3B::kBlack};
constexpr Skin kDarkSkin{"button_event_stop2.png", "button_event_help2.png", "button_event_log2.png",
                         "textbox_event_2_1.png",  "textbox_event_2_2.png",  engine::Color3B::kWhite};

// The screen effects of "animationTag".
using EffectStart = void (*)(EventScene&);
// The start function is a plain function pointer, so the entries' lambdas cannot capture anything
// and get the scene as their argument.
struct Effect {
    const char* tag;
    EffectStart start;
};
// "3" starts the same shake as "shakeWindow". A tag that is not listed here starts nothing.
const std::array<Effect, 4> kEffects = {{
    {"blackFade",
     [](EventScene& scene) {
         if (scene.glyphImage) scene.glyphImage->setVisible(false);
         scene.animationBlackFadeOut(0.0f);
     }},
    {"whiteFade", [](EventScene& scene) { scene.animationWhiteFadeOut(0.0f); }},
    {"shakeWindow", [](EventScene& scene) { scene.startShake(); }},
    {"3", [](EventScene& scene) { scene.startShake(); }},
}};

// What one step leaves for the later ones.
struct LineState {
    // Filled by applyName and read by applyMessage for the talk log; it stays empty when the line
    // has no name.
    std::string name;
};
using Step = void (*)(EventScene&, const engine::DataMap&, LineState&);

engine::Size visibleSize() { return engine::Director::instance().getVisibleSize(); }

// The one picture serves all three button states, so a skin change leaves no state with the old
// look.
void setButtonLook(engine::Button* button, const char* frame) {
    if (!button) return;
    const auto picture = engine::Picture::frame(frame);
    button->loadTextures(picture, picture, picture);
}

// The frames may be either kind of node, so the type is tested at run time. A null node fails both
// casts and is left alone.
void setFrame(engine::Node* node, const char* frame) {
    if (auto* image = dynamic_cast<engine::ImageView*>(node)) {
        image->loadTexture(engine::Picture::frame(frame));
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) {
        sprite->setSpriteFrame(frame);
    }
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// A line without "uiMode" keeps the skin that an earlier line has set.
void applySkin(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (!line.contains(lineKey::kUiMode)) return;
    const Skin& skin = line.get(lineKey::kUiMode).asBool() ? kDarkSkin : kLightSkin;
    setButtonLook(scene.interruptionButton, skin.stopButton);
    setButtonLook(scene.helpButton, skin.helpButton);
    setButtonLook(scene.logButton, skin.logButton);
    setFrame(scene.messageFrame, skin.messageFrame);
    setFrame(scene.nameFrame, skin.nameFrame);
    if (scene.messageLabel) scene.messageLabel->setColor(skin.textColour);
}

// The item stays only as long as each following line names one; the first line without the key
// hides the parent and drops the sprite.
void applyItemPicture(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (!scene.itemImageParent) return;
    if (line.contains(lineKey::kDrawItemName)) {
        scene.itemImageParent->setVisible(true);
        // A run of lines with an item keeps the picture made for its first line.
        if (!scene.itemImage) {
            scene.itemImage = engine::Sprite::createWithSpriteFrameName(line.get(lineKey::kDrawItemName).asString());
            scene.itemImage->setName("itemImage");
            scene.itemImageParent->addChild(scene.itemImage);
        }
        return;
    }
    scene.itemImageParent->setVisible(false);
    if (scene.itemImage) {
        scene.itemImage->removeFromParent();
        // Cleared so that the next line with an item creates a new sprite instead of keeping the
        // removed one.
        scene.itemImage = nullptr;
    }
}

// A line without a name hides frame and label but leaves the label's old text in place. The name
// is put into the state with the player's name filled in, so the log shows it as the label does.
void applyName(EventScene& scene, const engine::DataMap& line, LineState& state) {
    const bool named = line.contains(lineKey::kName);
    if (named) {
        state.name = engine::formatText(line.get(lineKey::kName).asString(), scene.playerName, kNamePlaces);
        if (scene.nameLabel) scene.nameLabel->setString(state.name);
    }
    setShown(scene.nameFrame, named);
    setShown(scene.nameLabel, named);
}

void applyMessage(EventScene& scene, const engine::DataMap& line, LineState& state) {
    if (!line.contains(lineKey::kMessage)) {
        // lastMessage is deliberately not touched here, so a save point on a line without text
        // still stores the last text that was shown.
        scene.lineText.clear();
        scene.typedBytes = 0;
        return;
    }
    scene.lineText = engine::formatText(line.get(lineKey::kMessage).asString(), scene.playerName, kMessagePlaces);
    scene.addTalkLog(scene.lineText, state.name);
    scene.lastMessage = scene.lineText;
    // Counted in bytes, not characters: a 30-byte line starts at 30 in skip mode, which marks it
    // as fully typed, and at 0 otherwise.
    scene.typedBytes = scene.skipMode ? static_cast<unsigned>(scene.lineText.size()) : 0;
}

// Only an explicit false clears the figure; a missing key leaves it standing. As this runs before
// applyCharacter, a line with both keys removes the old figure first and then sets up its own.
void applyCharaVisible(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (line.contains(lineKey::kCharaVisible) && !line.get(lineKey::kCharaVisible).asBool() && scene.charaNode) {
        scene.charaNode->removeAllChildren();
    }
}

void applyCharacter(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (!line.contains(lineKey::kCharaNumber)) return;
    const int id = Common::getCharacterId(line.get(lineKey::kCharaNumber).asString());
    scene.setCharaGraph(id);
    if (line.contains(lineKey::kFaceName)) scene.setCharaFace(id, line.get(lineKey::kFaceName).asString());
    engine::Node* figure = scene.shownFigure();
    if (!figure || !scene.charaNode) return;
    const engine::Size visible = visibleSize();
    // Scales the anchor with the screen: a visible height of 1136 gives 1.0, the figure's top
    // edge, and a height of 852 gives 0.75.
    figure->setAnchorPoint({0.5f, visible.height / kDesignHeight});
    scene.charaNode->setAnchorPoint(Common::kAnchorTopCentre);
    scene.charaNode->setPosition(visible.width / 2, visible.height);
    const bool zoomed = line.contains(lineKey::kCharaZoom);
    figure->setPosition(-visible.width / 2, zoomed ? visible.height / kZoomLiftDivisor : 0.0f);
    // A line that sets a character without a zoom goes back to scale 1, so a zoom lasts until the
    // next line with "charaNumber".
    scene.charaNode->setScale(zoomed ? static_cast<float>(line.get(lineKey::kCharaZoom).asFloat()) : kNoZoom);
}

void applyEffect(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (!line.contains(lineKey::kAnimationTag) || scene.isFastForward()) return;
    const std::string tag = line.get(lineKey::kAnimationTag).asString();
    for (const Effect& effect : kEffects) {
        if (tag == effect.tag) effect.start(scene);
    }
}

// Must run after applyMessage, because the text stored is the lastMessage set there. A line with a
// real effect writes nothing, so the point stays at the counted line before it. Nothing is written
// during the catch-up either, since those lines are only replayed.
void applySavePoint(EventScene& scene, const engine::DataMap& line, LineState&) {
    const bool counted =
        !line.contains(lineKey::kAnimationTag) || line.get(lineKey::kAnimationTag).asString() == kNoEffect;
    if (!counted || scene.resumeMode) return;
    scene.setSavePoint();
    scene.setSavePhaseNumber();
    scene.setSaveLastMessage();
}

// Silent during the catch-up, which would otherwise start the sounds of all replayed lines at
// once; fast-forwarding by holding the button still plays them.
void applySound(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (line.contains(lineKey::kSeNumber) && !scene.resumeMode) Sounds::playSE(line.get(lineKey::kSeNumber).asInt());
}

void applyMusic(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (!line.contains(lineKey::kBgmNumber)) return;
    const int music = line.get(lineKey::kBgmNumber).asInt();
    if (scene.resumeMode) {
        // Caught-up music starts once the catch-up has ended.
        scene.resumeBgmId = music;
        return;
    }
    // A fade left from an earlier "eventBgmOff" line repeats until it is unscheduled and would go
    // on working against the new music.
    scene.unschedule(Common::kFadeOutBgmTimer);
    Sounds::playBgm(music, true);
    Common::setBgmVolume();
}

// Runs after applyMusic, so on a line with both keys the off wins. The catch-up sets skipMode
// together with resumeMode and therefore takes the immediate stop; normal play gets the delayed
// fade.
void applyMusicOff(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (!line.contains(lineKey::kBgmOff)) return;
    if (scene.skipMode) {
        Sounds::stopBgm();
    } else if (!scene.resumeMode) {
        scene.schedule(
            Common::kFadeOutBgmTimer, [&scene](float dt) { scene.fadeOutBgm(dt); },
            engine::seconds(EventScene::kMusicFadeSeconds), engine::Node::kRepeatForever,
            engine::seconds(EventScene::kMusicFadeDelaySeconds));
    }
    scene.resumeBgmId = 0;
}

void applyBackground(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (!line.contains(lineKey::kBackGround) || !scene.backgroundImage) return;
    scene.backgroundImage->loadTexture(
        engine::Picture::frame(line.get(lineKey::kBackGround).asString() + kBackgroundSuffix));
}

// A still is shown only while lines carry the key, unlike the background, which stays until
// another line replaces it.
void applyStill(EventScene& scene, const engine::DataMap& line, LineState&) {
    if (!line.contains(lineKey::kStill)) {
        setShown(scene.stillImage, false);
        return;
    }
    const int still = line.get(lineKey::kStill).asInt();
    const std::string named = scene.currentCharaName + kStillInfix + std::to_string(still) + kBackgroundSuffix;
    if (scene.stillImage) {
        scene.stillImage->setVisible(true);
        scene.stillImage->loadTexture(engine::Picture::frame(named));
    }
    auto& store = engine::SettingsStore::instance();
    // Reaching the line is enough to unlock the still, also in skip mode or during the catch-up.
    store.setBool(EventScene::stillUnlockKey(scene.currentCharaName, still), true);
    store.flush();
}

// Steps depend on earlier ones: applyMessage needs the name, applySavePoint the message, and
// applyMusicOff must follow applyMusic. Keep the array size equal to the number of steps: a larger
// size would leave null pointers that setEventData calls.
constexpr std::array<Step, 13> kSteps = {
    applySkin,      applyItemPicture, applyName,  applyMessage,  applyCharaVisible, applyCharacter, applyEffect,
    applySavePoint, applySound,       applyMusic, applyMusicOff, applyBackground,   applyStill};

}  // namespace

// Still 3 gives "eventStillUnlock_", the heroine's name and "_3". Changing the format would lose
// the unlocks already stored.
std::string EventScene::stillUnlockKey(const std::string& name, int still) {
    return "eventStillUnlock_" + name + "_" + std::to_string(still);
}

// The state is new for each call, so a speaker's name cannot carry over into the log entry of the
// next line.
void EventScene::setEventData(engine::DataMap line) {
    LineState state;
    for (Step step : kSteps) step(*this, line, state);
}
