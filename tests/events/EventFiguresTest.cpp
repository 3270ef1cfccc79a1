// Figures and faces: the face table applied to a figure (each part rule, the eye modes), the blink's
// frames and timing, a figure reloaded for every line, and no figure for id 4.

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "tests/events/EventTestKit.h"

namespace {

using namespace eventtest;

// The parts of a figure are sprites found by name under the figure now shown. They are looked up
// afresh at each check, because a new line may replace the figure and a kept pointer would then
// point to the old one.
class EventFiguresTest : public EventTest {
protected:
    // Opens on a line that shows `character` with the face `face` (put into "faceList" first).
    EventScene* showFace(const char* character, DataMap face) {
        // The face is merged into copies of the nested maps and written back, so other characters
        // and the other faces of this one stay in the table. This has to happen before open(),
        // which already shows the figure of the first line.
        DataMap faces = GameManager::getInstance()->settingMap.get("faceList").asMap();
        DataMap ofCharacter = faces.get(character).asMap();
        ofCharacter.set("test", std::move(face));
        faces.set(character, ofCharacter);
        GameManager::getInstance()->settingMap.set("faceList", faces);
        prepare(1, 0);
        putScript(1, 0, script({line("a", {{"charaNumber", character}, {"faceName", "test"}}), line("b")}));
        return open();
    }
    // Null if no figure is shown, if it has no such part, or if that part is not a sprite. The
    // helpers below turn this into "" or false.
    engine::Sprite* part(const char* name) {
        engine::Node* figure = event()->shownFigure();
        return figure ? dynamic_cast<engine::Sprite*>(figure->getChildByName(name)) : nullptr;
    }
    std::string frameOf(const char* name) {
        engine::Sprite* sprite = part(name);
        return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "";
    }
    bool shownPart(const char* name) { return part(name) && part(name)->isVisible(); }
    // Any action running on the part counts as a blink.
    bool blinks(const char* name) { return part(name) && part(name)->getNumberOfRunningActions() > 0; }
};

// A part missing from the face is treated in one of two ways. The anger mark, hoho and shadow are
// hidden, while arms, head and base keep what the layout gives them. An eye without a number
// blinks.
TEST_F(EventFiguresTest, AMisakiFaceSetsItsPartsByTheirRulesAndLeavesTheOthersAsTheLayoutHasThem) {
    ASSERT_NE(showFace("Misaki", DataMap{{"mouth", "Misaki_mouth_smile"}, {"eye", "Misaki_eye_smile"}}), nullptr);
    EXPECT_EQ(frameOf("mouth"), "Misaki_mouth_smile.png");
    EXPECT_TRUE(blinks("eye"));
    EXPECT_FALSE(shownPart("angerMark"));
    EXPECT_FALSE(shownPart("hoho"));
    EXPECT_FALSE(shownPart("shadow"));
    EXPECT_TRUE(shownPart("arm_1")) << "the layout shows arm_1";
    EXPECT_FALSE(shownPart("arm_2")) << "and hides arm_2";
    EXPECT_EQ(frameOf("head"), "Misaki_head_1.png");
    EXPECT_EQ(frameOf("base"), "Misaki_base_1.png");
}

// One row: a face for a character, and the state expected of a single part of the figure.
struct FaceCase {
    const char* name;
    const char* character;
    DataMap face;
    const char* partName;
    bool shown;
    const char* frame;  // "" when not checked
    bool blinking;
};

class FaceRuleTest : public EventFiguresTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceRuleTest, AppliesTheRuleOfThePart) {
    const FaceCase& c = GetParam();
    ASSERT_NE(showFace(c.character, c.face), nullptr);
    // shownPart() and blinks() are also false for a part that does not exist. Without this check a
    // row expecting a hidden part would pass on a wrong name.
    ASSERT_NE(part(c.partName), nullptr);
    EXPECT_EQ(shownPart(c.partName), c.shown);
    // Tests the first character, so an empty string skips the comparison.
    if (*c.frame) {
        EXPECT_EQ(frameOf(c.partName), c.frame);
    }
    EXPECT_EQ(blinks(c.partName), c.blinking);
}

// An eye frame is the eye's name, a number and ".png": "Misaki_eye_sad" with 2 gives
// "Misaki_eye_sad2.png", and Boss without a number gets 1. For tereBrush the presence of the key
// counts, so even false shows it. The key "angerMark" has no effect because the rule looks for a
// lower-case key. The row of the eye that blinks despite its number names no frame, since that
// changes with time.
INSTANTIATE_TEST_SUITE_P(
    Rules, FaceRuleTest,
    ::testing::Values(FaceCase{"fixed eye", "Misaki", DataMap{{"eye", "Misaki_eye_sad"}, {"eyeNumber", 2}}, "eye", true,
                               "Misaki_eye_sad2.png", false},
                      FaceCase{"eye number alone changes nothing", "Misaki", DataMap{{"eyeNumber", 2}}, "eye", true,
                               "Misaki_eye_normal1.png", false},
                      FaceCase{"boss never blinks", "Boss", DataMap{{"eye", "Boss_eye_glare"}}, "eye", true,
                               "Boss_eye_glare1.png", false},
                      FaceCase{"mad duzave always blinks", "DuzaveMad",
                               DataMap{{"eye", "DuzaveMad_eye_sad"}, {"eyeNumber", 2}}, "eye", true, "", true},
                      FaceCase{"visible bool false hides", "Duzave", DataMap{{"arm_1", false}}, "arm_1", false, "",
                               false},
                      FaceCase{"visible bool true shows", "Misaki", DataMap{{"arm_2", true}}, "arm_2", true, "", false},
                      FaceCase{"flag or hide shows even for false", "Itsuki", DataMap{{"tereBrush", false}},
                               "tereBrush", true, "", false},
                      FaceCase{"anger mark is keyed in lower case", "Misaki",
                               DataMap{{"angerMark", "Misaki_angerMark_1"}}, "angerMark", false, "", false},
                      FaceCase{"frame or hide shows its frame", "Misaki", DataMap{{"hoho", "Misaki_hoho_2"}}, "hoho",
                               true, "Misaki_hoho_2.png", false},
                      FaceCase{"flag show leaves an absent part", "Duzavefather",
                               DataMap{{"mouth", "Duzavefather_mouth_open"}}, "grass", true, "", false}),
    testnames::ByName());

// 21 frames of 0.08 s make the 1.68 s of a cycle.
TEST_F(EventFiguresTest, TheBlinkRunsItsTwentyOneFramesEveryEightyMillisecondsForEver) {
    ASSERT_NE(showFace("Misaki", DataMap{{"eye", "Misaki_eye_normal"}}), nullptr);
    std::vector<std::string> frames{frameOf("eye")};
    // One whole cycle (1.68 s) and the start of the next, frame by frame.
    for (int frame = 0; frame < 110; ++frame) {
        app().frames();
        // Only changes are recorded, so a frame held for several steps appears once. The 1 that
        // ends a cycle and the 1 that begins the next merge as well, and the sixth entry, a 2, is
        // thus the proof that the blink repeats.
        if (frameOf("eye") != frames.back()) frames.push_back(frameOf("eye"));
    }
    const std::vector<std::string> cycle = {"Misaki_eye_normal1.png", "Misaki_eye_normal2.png",
                                            "Misaki_eye_normal3.png", "Misaki_eye_normal2.png",
                                            "Misaki_eye_normal1.png", "Misaki_eye_normal2.png"};
    EXPECT_EQ(frames, cycle) << "1, 2, 3, 2, 1, then 1 until the cycle starts again";
}

TEST_F(EventFiguresTest, EveryLineWithACharacterReloadsTheFigure) {
    // "armDown" hides arm_1 and "plain" says nothing about it. If the figure were kept between
    // lines, the arm would still be hidden on line "b".
    DataMap faces{{"Duzave", DataMap{{"armDown", DataMap{{"arm_1", false}}}, {"plain", DataMap{}}}}};
    GameManager::getInstance()->settingMap.set("faceList", faces);
    prepare(1, 0);
    putScript(1, 0,
              script({line("a", {{"charaNumber", "Duzave"}, {"faceName", "armDown"}}),
                      line("b", {{"charaNumber", "Duzave"}, {"faceName", "plain"}}),
                      line("c", {{"charaNumber", "Duzave"}})}));
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(shownPart("arm_1"));
    // Kept only to compare addresses; it is not used to reach the figure after the next line has
    // loaded.
    engine::Node* first = event()->shownFigure();
    next();
    EXPECT_TRUE(shownPart("arm_1")) << "a fresh figure: back to the layout's visibility";
    EXPECT_NE(event()->shownFigure(), first);
    next();
    EXPECT_FALSE(blinks("eye")) << "no face: the figure as its layout has it";
}

TEST_F(EventFiguresTest, NoCharacterShowsNoFigureAndAnUnknownFaceIsLogged) {
    prepare(1, 0);
    putScript(
        1, 0,
        script({line("a", {{"charaNumber", "Mayu"}, {"faceName", "nothing"}}), line("b", {{"charaNumber", "none"}})}));
    // The recorder must exist before open(), because the warning is written while the first line
    // is being shown.
    engine::testing::LogRecorder log;
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(log.contains("has no face \"nothing\" of Mayu", engine::LogLevel::Warning));
    EXPECT_NE(event()->shownFigure(), nullptr) << "the figure shows without a face";
    // The id is given directly, without stepping to line "b". Id 4 must take the earlier figure
    // away as well, so both the node's children and shownFigure() are checked.
    event()->setCharaGraph(4);
    EXPECT_EQ(event()->charaNode->getChildrenCount(), 0u);
    EXPECT_EQ(event()->shownFigure(), nullptr);
}

}  // namespace
