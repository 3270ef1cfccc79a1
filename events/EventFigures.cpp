// Character figures and faces. A figure is the "Node_1" of the character's layout "res/chara%s.csb",
// shown as the only child of charaNode. A face, an entry of the setting data's "faceList", gives each
// part of the figure a frame or a visibility by the part's rule, and the eyes a fixed frame or a
// blink. The eight characters differ only in their rows of the one table below.

#include <array>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "events/EventScene.h"

namespace {

// Puts a character's figure on the page and dresses it with a face from the setting data.
// setCharaGraph has to run first, since the face is applied to whatever figure hangs in charaNode.
// setCharaFace then finds the face's map and passes it through a per-character setter to
// composeFace, which walks that character's row of rules and changes the sprites one by one. Rules
// differ mainly in what an absent key means, hide or keep, so parts with a keep rule carry their
// look over from the previous face.
constexpr const char* kTag = "EventScene";
constexpr const char* kFigureLayout = "res/chara%s.csb";
constexpr const char* kFigureNode = "Node_1";
constexpr const char* kFaceListKey = "faceList";
constexpr const char* kBlinkSheet = "res/image_plists/chara%s.plist";
constexpr const char* kFrameSuffix = ".png";
constexpr const char* kEyePart = "eye";
constexpr const char* kEyeNumberKey = "eyeNumber";
// The visible height at which the figure's vertical anchor comes out as exactly 1.
constexpr float kDesignHeight = 1136.0f;
// characterId values.
enum : int {
    // These values index kSetters in setCharaFace as well as naming table rows, so they cannot be
    // renumbered without reordering that array.
    kDuzave = 0,
    kMisaki = 1,
    kItsuki = 2,
    kMayu = 3,
    // Takes an index but has no figure: setCharaGraph clears the page for it, the table has no row
    // and kSetters holds null.
    kNoCharacter = 4,
    kDuzavefather = 5,
    kDuzaveMad = 6,
    kLilian = 7,
    kBoss = 8,
};

// The blink: frames 1, 2, 3, 2, 1 of the eye, then sixteen more 1s, 0.08 s each, for ever.
constexpr std::array<int, 21> kBlinkFrames = {1, 2, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// A full cycle is 21 x 0.08 = 1.68 s, of which frames 2, 3, 2 take 0.24 s; the run of 1s at the
// end sets the pause between blinks.
constexpr auto kBlinkFrameTime = engine::seconds(0.08);

enum class PartRule {
    frame,        // key present: the frame; absent: unchanged
    frameOrHide,  // key present: shown with the frame; absent: hidden
    flagOrHide,   // key present (any value): shown; absent: hidden
    flagShow,     // key present (any value): shown; absent: unchanged
    visibleBool,  // key present: shown when true, hidden when false; absent: unchanged
    eye,          // by the character's eye mode
};

enum class EyeMode {
    blinkOrFixed,  // "eyeNumber" gives a fixed frame, else the eye blinks
    fixedOnly,     // "eyeNumber" gives a fixed frame, else unchanged; never blinks
    alwaysBlink,   // blinks; "eyeNumber" is ignored
};

struct FacePart {
    // Name of the child node inside the figure.
    const char* part;
    // Key looked up in the face's map; usually, but not necessarily, equal to the node name.
    const char* key;
    PartRule rule;
};

struct FaceRow {
    int characterId;
    EyeMode eyeMode;
    // Each entry touches a different child, so their order does not affect the resulting face.
    std::vector<FacePart> parts;
};

// The rule sends this part to applyEye, which reads "eye" and "eyeNumber" itself.
constexpr FacePart kEye{kEyePart, kEyePart, PartRule::eye};
// Node and key differ in case: the node is "angerMark", the data key "angermark".
constexpr FacePart kAngerMark{"angerMark", "angermark", PartRule::frameOrHide};

// The rows hold vectors, so the table is a local static, built on first use. It lives until the
// process ends, which keeps the pointers handed out by faceRowOf valid.
const std::array<FaceRow, 8>& faceTable() {
    using R = PartRule;
    // Equal names do not imply equal rules. "shadow" needs a frame for most characters but is a
    // plain flag for kMayu; "armLeft" keeps its look without a key for kItsuki but is hidden for
    // kMayu. Check the row before reusing a face entry for another character.
    static const std::array<FaceRow, 8> rows = {{
        {kDuzave,
         EyeMode::blinkOrFixed,
         {{"mouth", "mouth", R::frame},
          kEye,
          {"hoho", "hoho", R::frameOrHide},
          {"arm_1", "arm_1", R::visibleBool},
          {"arm_2", "arm_2", R::visibleBool},
          {"head", "head", R::frame},
          {"shadow", "shadow", R::frameOrHide},
          {"base", "base", R::frame}}},
        {kMisaki,
         EyeMode::blinkOrFixed,
         {kAngerMark,
          {"mouth", "mouth", R::frame},
          kEye,
          {"hoho", "hoho", R::frameOrHide},
          {"arm_1", "arm_1", R::visibleBool},
          {"arm_2", "arm_2", R::visibleBool},
          {"head", "head", R::frame},
          {"shadow", "shadow", R::frameOrHide},
          {"base", "base", R::frame}}},
        {kItsuki,
         EyeMode::blinkOrFixed,
         {kAngerMark,
          {"mouth", "mouth", R::frame},
          {"tereBrush", "tereBrush", R::flagOrHide},
          kEye,
          {"hoho", "hoho", R::frameOrHide},
          {"armLeft", "armLeft", R::frame},
          {"armRight", "armRight", R::frame},
          {"head", "head", R::frame},
          {"shadow", "shadow", R::frameOrHide},
          {"base", "base", R::frame}}},
        {kMayu,
         EyeMode::blinkOrFixed,
         {kAngerMark,
          {"mouth", "mouth", R::frame},
          kEye,
          {"hoho", "hoho", R::frameOrHide},
          {"armLeft", "armLeft", R::frameOrHide},
          {"armRight", "armRight", R::frame},
          {"head", "head", R::frame},
          {"wear", "wear", R::frame},
          {"shadow", "shadow", R::flagOrHide},
          {"base", "base", R::frame}}},
        {kDuzavefather,
         EyeMode::blinkOrFixed,
         {{"mouth", "mouth", R::frame}, {"grass", "grass", R::flagShow}, kEye, {"base", "base", R::frame}}},
        {kDuzaveMad,
         EyeMode::alwaysBlink,
         {{"namida", "namida", R::frameOrHide},
          {"hoho", "hoho", R::flagOrHide},
          kEye,
          {"mouth", "mouth", R::frame},
          {"base", "base", R::frame}}},
        {kLilian,
         EyeMode::blinkOrFixed,
         {{"namida", "namida", R::frameOrHide},
          {"mouth", "mouth", R::frame},
          kEye,
          {"ase", "ase", R::frameOrHide},
          {"hoho", "hoho", R::frameOrHide},
          {"shadow", "shadow", R::frameOrHide},
          {"base", "base", R::frame}}},
        {kBoss,
         EyeMode::fixedOnly,
         {kAngerMark, {"ase", "ase", R::frameOrHide}, kEye, {"mouth", "mouth", R::frame}, {"base", "base", R::frame}}},
    }};
    return rows;
}

// Searches by id, not by position, because the ids skip 4 while the rows are contiguous. Null
// means that the character has no face rules.
const FaceRow* faceRowOf(int characterId) {
    for (const FaceRow& row : faceTable()) {
        if (row.characterId == characterId) return &row;
    }
    return nullptr;
}

// The data stores names without extension: "smile" selects the frame "smile.png".
void showFrame(engine::Sprite& part, const engine::DataValue& stem) {
    part.setSpriteFrame(stem.asString() + kFrameSuffix);
}

// Builds the frame names from the stem and the fixed sequence: "eye_a" gives eye_a1.png,
// eye_a2.png, eye_a3.png, eye_a2.png, eye_a1.png and so on.
void startBlink(engine::Sprite& eye, const std::string& stem, const std::string& characterName) {
    // The animation finds its frames by name, so the character's sheet has to be loaded before it
    // is created.
    Common::loadSheetOnce(engine::formatText(kBlinkSheet, characterName, 1));
    std::vector<std::string> names;
    names.reserve(kBlinkFrames.size());
    for (int frame : kBlinkFrames) names.push_back(stem + std::to_string(frame) + kFrameSuffix);
    engine::Animation* blink = engine::Animation::createWithFrameNames(names, kBlinkFrameTime);
    blink->setRestoreOriginalFrame(true);
    eye.runAction(engine::RepeatForever::create(engine::Animate::create(blink)));
}

void applyEye(engine::Sprite& eye, EyeMode mode, const engine::DataMap& face, const std::string& characterName) {
    // Without "eye" there is no stem to build a name from, so the eye stays as it is, even if
    // "eyeNumber" is given.
    if (!face.contains(kEyePart)) return;
    const std::string stem = face.get(kEyePart).asString();
    // Stem "eye_a" with number 3 shows "eye_a3.png". An alwaysBlink character never gets here as
    // fixed, whatever the data says.
    const bool fixed = face.contains(kEyeNumberKey) && mode != EyeMode::alwaysBlink;
    if (fixed) {
        eye.setSpriteFrame(stem + std::to_string(face.get(kEyeNumberKey).asInt()) + kFrameSuffix);
    } else if (mode != EyeMode::fixedOnly) {
        // Not reached for fixedOnly: without a number such an eye keeps its current frame.
        startBlink(eye, stem, characterName);
    }
}

// Applies one rule other than the eye's. Whether the key exists is tested apart from its value,
// since for the flag rules a key set to false still counts as present.
void applyPart(engine::Sprite& part, const FacePart& rule, const engine::DataMap& face) {
    const bool present = face.contains(rule.key);
    const engine::DataValue& value = face.get(rule.key);
    switch (rule.rule) {
        case PartRule::frame:
            if (present) showFrame(part, value);
            break;
        case PartRule::frameOrHide:
            // Visibility is set in both cases, so a part hidden by an earlier face comes back when
            // this face has its key.
            part.setVisible(present);
            if (present) showFrame(part, value);
            break;
        case PartRule::flagOrHide:
            part.setVisible(present);
            break;
        case PartRule::flagShow:
            if (present) part.setVisible(true);
            break;
        case PartRule::visibleBool:
            // The one rule where the value itself decides: an arm with false is hidden, with no
            // key it is left alone.
            if (present) part.setVisible(value.asBool());
            break;
        // composeFace sends eyes to applyEye, so this case only completes the switch.
        case PartRule::eye:
            break;
    }
}

}  // namespace

// charaFigure can still point to a figure that has been taken off the page, as setCharaGraph does
// not clear it when no one is shown. Comparing the parent tells the two apart, and null means
// there is nothing to dress.
engine::Node* EventScene::shownFigure() const {
    return charaFigure && charaNode && charaFigure->getParent() == charaNode ? charaFigure.get() : nullptr;
}

// Replaces the figure on the page. The new one is loaded and found before the old one goes; if
// that fails, charaNode is emptied, so a wrong character is never left standing.
void EventScene::setCharaGraph(int characterId) {
    if (!charaNode) return;
    const std::string name = getCharacterName(characterId);
    if (characterId == kNoCharacter || name.empty()) {
        // No one to show: the previous figure goes, nothing takes its place.
        charaNode->removeAllChildren();
        return;
    }
    const std::string layoutName = engine::formatText(kFigureLayout, name, 1);
    engine::Node* layout = engine::LayoutLoader::load(layoutName);
    engine::Node* figure = layout ? layout->getChildByName(kFigureNode) : nullptr;
    if (!figure) {
        engine::Log::warning(kTag, "%s has no \"%s\"; no figure shown", layoutName.c_str(), kFigureNode);
        charaNode->removeAllChildren();
        return;
    }
    // Stored before the figure leaves its layout, so that the member holds it while it has no
    // parent.
    charaFigure = figure;
    figure->removeFromParent(false);
    charaNode->removeAllChildren();
    charaNode->addChild(figure);
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The anchor scales with the screen: 1136 / 1136 = 1.0, while a visible height of 960 gives
    // about 0.85.
    figure->setAnchorPoint({0.5f, visible.height / kDesignHeight});
    charaNode->setAnchorPoint(kAnchorTopCentre);
    charaNode->setPosition(visible.width / 2, visible.height);
    // Undoes the centring of charaNode: at a visible width of 640 the node stands at x 320 and the
    // figure at -320 within it.
    figure->setPosition(-visible.width / 2, 0.0f);
}

// Looks up faceList, then the character's name, then the face's name. A face not found there is
// logged and the figure keeps its present look.
void EventScene::setCharaFace(int characterId, const std::string& faceName) {
    const std::string name = getCharacterName(characterId);
    const engine::DataValue& face = GameManager::getInstance()->settingMap.get(kFaceListKey).get(name).get(faceName);
    if (!face.isMap()) {
        engine::Log::warning(kTag, "%s has no face \"%s\" of %s", kFaceListKey, faceName.c_str(), name.c_str());
        return;
    }
    using FaceSetter = void (EventScene::*)(engine::DataMap);
    // Position is the characterId, hence the null at 4. A new character needs its id, its setter
    // at that index, and a row in faceTable.
    static constexpr std::array<FaceSetter, 9> kSetters = {&EventScene::setDuzaveFace,
                                                           &EventScene::setMisakiFace,
                                                           &EventScene::setItsukiFace,
                                                           &EventScene::setMayuFace,
                                                           nullptr,
                                                           &EventScene::setDuzavefatherFace,
                                                           &EventScene::setDuzavemadFace,
                                                           &EventScene::setLilianFace,
                                                           &EventScene::setBossFace};
    // Ids come from the caller, so both ends are checked before the array is read.
    if (characterId < 0 || static_cast<std::size_t>(characterId) >= kSetters.size()) return;
    if (FaceSetter setter = kSetters[static_cast<std::size_t>(characterId)]) (this->*setter)(face.asMap());
}

// Returns quietly when the character has no row or no figure is shown. The figure is not checked
// against characterId: a face for someone other than the character on the page is applied to
// whichever parts have matching names.
void EventScene::composeFace(int characterId, const engine::DataMap& face) {
    const FaceRow* row = faceRowOf(characterId);
    engine::Node* figure = shownFigure();
    if (!row || !figure) return;
    for (const FacePart& rule : row->parts) {
        auto* part = dynamic_cast<engine::Sprite*>(figure->getChildByName(rule.part));
        // A part that is missing or is not a sprite is logged and skipped; the rest of the face is
        // still applied.
        if (!part) {
            engine::Log::warning(kTag, "the figure of %s has no part \"%s\"", getCharacterName(characterId).c_str(),
                                 rule.part);
            continue;
        }
        // Eyes go a separate way because they need the character's eye mode and the name that
        // selects the blink sheet.
        if (rule.rule == PartRule::eye) {
            applyEye(*part, row->eyeMode, face, getCharacterName(characterId));
        } else {
            applyPart(*part, rule, face);
        }
    }
}

// This and the seven setters after it only bind a character id to composeFace. kSetters stores
// pointers to them, so all must keep the same signature, the map taken by value included.
void EventScene::setDuzaveFace(engine::DataMap face) { composeFace(kDuzave, face); }
void EventScene::setMisakiFace(engine::DataMap face) { composeFace(kMisaki, face); }
void EventScene::setItsukiFace(engine::DataMap face) { composeFace(kItsuki, face); }
void EventScene::setMayuFace(engine::DataMap face) { composeFace(kMayu, face); }
void EventScene::setDuzavefatherFace(engine::DataMap face) { composeFace(kDuzavefather, face); }
void EventScene::setDuzavemadFace(engine::DataMap face) { composeFace(kDuzaveMad, face); }
void EventScene::setLilianFace(engine::DataMap face) { composeFace(kLilian, face); }
void EventScene::setBossFace(engine::DataMap face) { composeFace(kBoss, face); }
