// The event script check on a small valid story of its own, and on that story broken one way at a
// time: each fault is reported once, naming the file, the heroine, the part and the line.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/DataValue.h"
#include "tests/TestNames.h"
#include "tools/check-res/EventScriptChecker.h"

namespace {

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

// validSetting() gives each of these the same parts and endings. The faults below break Itsuki's
// scripts alone, so the others must stay valid for a broken story to report exactly one problem.
const char* const kHeroines[] = {"Duzave", "Misaki", "Itsuki", "Mayu"};
// These are the keys of "Part4". Good2 and Bad2 are the two that validSetting() closes on a still,
// 3 and 2.
const char* const kEndings[] = {"Good1", "Good2", "Bad1", "Bad2"};
constexpr const char* kFile = "res/setting.plist";
constexpr const char* kSheet = "event.plist";
// A sheet with the background but without the reselect button.
constexpr const char* kBareSheet = "bare.plist";

// The smallest valid line. Callers add keys such as "backGround" or "still" to the returned map.
DataMap line(const char* message) { return {{"talkTag", 0}, {"message", message}}; }

// The name stays the literal "%s"; heart is the number of hearts the answer brings, and it may be
// negative.
DataMap answer(const char* message, int heart) { return {{"message", message}, {"name", "%s"}, {"heart", heart}}; }

// Builds an open question with one reaction per answer, because the check wants the two lists
// equally long. Two answers give two reactions, and the ReactionMissing fault erases the second.
DataMap question(DataList answers) {
    DataList reactions;
    // Count the answers here, before the return statement moves them away.
    for (std::size_t i = 0; i < answers.size(); ++i) reactions.push_back(line("そうなんだ"));
    // The figure is Itsuki whichever heroine's script holds the question. That is why each sheet
    // used here carries the frame "charaItsuki.plist.face.png" and "faceList" must know Itsuki's
    // "smile".
    return {{"talkTag", 1},
            {"name", "いつき"},
            {"charaNumber", "Itsuki"},
            {"faceName", "smile"},
            {"message", "%sさんは？"},
            {"eventQuestionPos", -1},
            {"questionList", std::move(answers)},
            {"answerList", std::move(reactions)}};
}

// The question that splits the endings: "finalJudge" is true on one answer and false on the other.
// It is valid only in "Part4"; the DecisionOutsideTheEndings fault puts it into Part1.
DataMap decision() {
    DataMap good = answer("好きだ", 3);
    good.set("finalJudge", true);
    DataMap bad = answer("友達で", -3);
    bad.set("finalJudge", false);
    return question(DataList{good, bad});
}

// Per heroine: two parts of episodes 1 to 3 (a background, a question) and four endings that share
// their first line and the decision; episode 1's second part shows still 1 (and かすみ's opening still
// 4), the high endings close on stills 3 and 2.
DataMap validSetting() {
    // The three maps are filled side by side: talk and sheets share the keys heroine and part, so
    // a script's sheets are found at the script's own place.
    DataMap talk;
    DataMap sheets;
    DataMap faces;
    for (const char* heroine : kHeroines) {
        DataMap parts;
        DataMap partSheets;
        for (int episode = 1; episode <= 3; ++episode) {
            DataMap first = line("坂の上で");
            first.set("backGround", "bg_slope");
            // The faults address these lines by index: 0 sets the background, 1 is the question, 2
            // is the closing line.
            const DataList script{first, question(DataList{answer("うん", 2), answer("さあ", 0)}), line("またね")};
            DataList second = script;
            if (episode == 1) {
                second[2].map()["still"] = 1;
                // Still 4 is accepted for Duzave only: the same still in Itsuki's Part2 is
                // reported as having no place in the gallery.
                if (std::string(heroine) == "Duzave") second[0].map()["still"] = 4;
            }
            parts.set("Part" + std::to_string(episode), DataList{script, second});
            // The outer list runs over the two parts, each inner list names the sheets that part
            // loads. NoReselectSheet swaps the inner list at index 0.
            partSheets.set("Part" + std::to_string(episode), DataList{DataList{kSheet}, DataList{kSheet}});
        }
        DataMap endings;
        DataMap endingSheets;
        // An ending is one script of three lines, so "Part4" is a map by ending name where the
        // other parts are lists. Its sheets are a flat list for the same reason.
        for (const char* ending : kEndings) {
            DataMap last = line("おわり");
            if (std::string(ending) == "Good2") last.set("still", 3);
            if (std::string(ending) == "Bad2") last.set("still", 2);
            // The first two lines must be equal in all four endings, since the check compares each
            // with Good1 up to the final decision. Only the last line, index 2, may differ.
            endings.set(ending, DataList{line("灯台の下で"), decision(), last});
            endingSheets.set(ending, DataList{kSheet});
        }
        parts.set("Part4", endings);
        partSheets.set("Part4", endingSheets);
        talk.set(heroine, parts);
        sheets.set(heroine, partSheets);
        faces.set(heroine, DataMap{{"smile", DataMap{{"mouth", "m"}}}});
    }
    faces.set("Itsuki", DataMap{{"smile", DataMap{{"mouth", "m"}}}});
    return {{"eventTalk", talk}, {"eventLoadTextureList", sheets}, {"faceList", faces}};
}

// The lookup handed to the checker in place of real sheet files: it turns a sheet's name into its
// frame names. "charaMisaki.plist" gives "charaMisaki.plist.face.png", and an unknown sheet gives
// an empty set.
std::set<std::string> sheetFrames(const std::string& sheet) {
    // A figure's own sheet holds its face frames (here one, named after the sheet).
    if (sheet.starts_with("chara")) return {sheet + ".face.png"};
    // Only the reselect button and the stills are left out. A Part1 script without stills
    // therefore fails on the button alone.
    if (sheet == kBareSheet) return {"bg_slope.jpg", "charaItsuki.plist.face.png"};
    if (sheet != kSheet) return {};
    // Itsuki's face frame sits in the common sheet, so her figure needs no sheet of its own.
    // Misaki's does not, which is what FigureWithoutItsSheet relies on.
    std::set<std::string> frames{"bg_slope.jpg", "button_talk_movie_2.png", "charaItsuki.plist.face.png"};
    // Four stills for each heroine, such as "Itsuki_still_1.jpg", more than the scripts show. A
    // fault that asks for still 4 is then about the gallery, not about a picture missing from the
    // sheet.
    for (const char* heroine : kHeroines) {
        for (int still = 1; still <= 4; ++still)
            frames.insert(std::string(heroine) + "_still_" + std::to_string(still) + ".jpg");
    }
    return frames;
}

// Runs the checker on one setting and returns its problems in the order found. The tests compare
// the whole list, so order and wording both count.
std::vector<std::string> check(const DataMap& setting) {
    std::vector<std::string> problems;
    EventScriptChecker(problems, sheetFrames).checkScripts(kFile, setting.get("eventTalk"), setting);
    return problems;
}

// Itsuki's part of the setting, to break one thing.
DataValue& itsuki(DataMap& setting, const std::string& part) {
    // Returns a reference into the setting, so a write through it breaks the setting itself. The
    // value is a list for Part1 to Part3 and a map for Part4.
    return setting["eventTalk"].map()["Itsuki"].map()[part];
}
// script picks the part's half, 0 or 1, and index the line in it: ("Part1", 1, 2) is the closing
// line of episode 1's second part.
DataValue& scriptLine(DataMap& setting, const std::string& part, std::size_t script, std::size_t index) {
    return itsuki(setting, part).list()[script].list()[index];
}
DataValue& endingLine(DataMap& setting, const char* ending, std::size_t index) {
    return itsuki(setting, "Part4").map()[ending].list()[index];
}

// One way to break the story: breakIt edits a fresh valid setting, and expected is the complete
// text of the single problem that must follow.
struct Fault {
    const char* name;
    std::function<void(DataMap&)> breakIt;
    std::string expected;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// Must stand before kFaults, whose entries append to it: objects in one file are initialised from
// top to bottom.
const std::string kPart1 = std::string(kFile) + ": Itsuki, Part1 part 0";

// Each edit may cause one problem only. When adding a case, pick a change that leaves the other
// rules satisfied, for example a background missing from the sheets but otherwise well formed.
const Fault kFaults[] = {
    {"UnknownKey", [](DataMap& s) { scriptLine(s, "Part1", 0, 0).map()["mesage"] = "x"; },
     kPart1 + ", line 0: unknown key \"mesage\""},
    {"WrongType", [](DataMap& s) { scriptLine(s, "Part1", 0, 0).map()["eventCharaZoom"] = "big"; },
     kPart1 + ", line 0: \"eventCharaZoom\" must be a number"},
    {"NoTalkTag", [](DataMap& s) { scriptLine(s, "Part1", 0, 2).map().erase("talkTag"); },
     kPart1 + ", line 2: a line is a map with the whole number \"talkTag\""},
    {"UnknownFace", [](DataMap& s) { scriptLine(s, "Part1", 0, 1).map()["faceName"] = "angry"; },
     kPart1 + ", line 1: Itsuki has no face \"angry\" in \"faceList\""},
    {"FigureWithoutItsSheet", [](DataMap& s) { scriptLine(s, "Part1", 0, 0).map()["charaNumber"] = "Misaki"; },
     kPart1 + ", line 0: the faces of Misaki need \"charaMisaki.plist\" among the sheets this script loads"},
    {"FaceWithoutFigure", [](DataMap& s) { scriptLine(s, "Part1", 0, 2).map()["faceName"] = "smile"; },
     kPart1 + ", line 2: a face is shown only with the character's \"charaNumber\""},
    {"BackgroundNotPreloaded", [](DataMap& s) { scriptLine(s, "Part1", 0, 0).map()["backGround"] = "bg_sea"; },
     kPart1 + ", line 0: \"bg_sea.jpg\" is in no sheet this script loads"},
    {"NoReselectSheet",
     [](DataMap& s) { s["eventLoadTextureList"].map()["Itsuki"].map()["Part1"].list()[0] = DataList{"bare.plist"}; },
     kPart1 + ": a question may offer the answer reselect: preload the sheet with \"button_talk_movie_2.png\""},
    {"TooManyNames", [](DataMap& s) { scriptLine(s, "Part1", 0, 2).map()["message"] = "%s%s\n%s%s"; },
     kPart1 + ", line 2: the message has more than three \"%s\""},
    {"TooLong", [](DataMap& s) { scriptLine(s, "Part1", 0, 2).map()["message"] = "一\n二\n三\n四\n五"; },
     kPart1 + ", line 2: the message does not fit the message box (four lines of 19 characters)"},
    {"BrokenInsideAWord",
     [](DataMap& s) { scriptLine(s, "Part1", 0, 2).map()["message"] = "こらーっ！ それは忘れ\n物じゃないでしょ！"; },
     kPart1 + ", line 2: the message breaks a line inside a word (忘れ|物)"},
    {"ReactionMissing", [](DataMap& s) { scriptLine(s, "Part1", 0, 1).map()["answerList"].list().erase(1); },
     kPart1 + ", line 1: \"answerList\" needs one reaction for each answer"},
    {"AnswerTooWide",
     [](DataMap& s) {
         // Nineteen characters on one line. The message box allows a line that long, but the
         // choice button is narrower.
         scriptLine(s, "Part1", 0, 1).map()["questionList"].list()[0].map()["message"] =
             "とてもとても長い長い長い長い答えですね";
     },
     kPart1 + ", line 1, answer 0: the answer does not fit its choice button"},
    {"AnsweredAlready", [](DataMap& s) { scriptLine(s, "Part1", 0, 1).map()["eventQuestionPos"] = 0; },
     kPart1 + ", line 1: a shipped question is unanswered (\"eventQuestionPos\" -1)"},
    {"DecisionOutsideTheEndings", [](DataMap& s) { scriptLine(s, "Part1", 0, 1) = decision(); },
     kPart1 + ", line 1: a final decision belongs to the endings of episode 4"},
    {"EndingsPartBeforeTheDecision", [](DataMap& s) { endingLine(s, "Bad1", 0) = line("港で"); },
     std::string(kFile) + ": Itsuki, Part4 Bad1, line 0: differs from Good1 before the final decision"},
    {"HeartsAfterTheDecision", [](DataMap& s) { endingLine(s, "Good1", 2) = question(DataList{answer("うん", 1)}); },
     std::string(kFile) +
         ": Itsuki, Part4 Good1, line 2: hearts after the final decision may switch to the other ending halfway "
         "through"},
    {"HighEndingWithoutStill", [](DataMap& s) { itsuki(s, "Part4").map()["Bad2"].list().push_back(line("そのあと")); },
     std::string(kFile) + ": Itsuki, Part4 Bad2, line 3: the last line leaves no still for the ending screen"},
    {"GalleryStillNeverShown", [](DataMap& s) { scriptLine(s, "Part1", 1, 2).map().erase("still"); },
     std::string(kFile) + ": Itsuki: no script shows still 1: the gallery never unlocks it"},
    {"StillWithoutAPlaceInTheGallery", [](DataMap& s) { scriptLine(s, "Part2", 0, 2).map()["still"] = 4; },
     std::string(kFile) + ": Itsuki, Part2 part 0: still 4 has no place in the gallery"},
    {"HighEndingsStillShownBefore", [](DataMap& s) { scriptLine(s, "Part2", 0, 2).map()["still"] = 2; },
     std::string(kFile) + ": Itsuki, Part4 Bad2: its still 2 is also shown by Part2 part 0: it uncovers nothing new"},
    {"EndingMissing", [](DataMap& s) { itsuki(s, "Part4").map().erase("Good2"); },
     std::string(kFile) + ": Itsuki, Part4: the ending Good2 is missing"},
};

class EventScriptCheckerTest : public ::testing::TestWithParam<Fault> {};

// The baseline for the faults: if the valid story reported anything, each fault test would fail as
// well.
TEST(EventScriptCheckerValidTest, AValidStoryHasNoProblems) {
    EXPECT_EQ(check(validSetting()), std::vector<std::string>{});
}

TEST_P(EventScriptCheckerTest, AFaultIsReportedOnceWithItsPlace) {
    DataMap setting = validSetting();
    GetParam().breakIt(setting);
    // Comparing the whole list catches a fault that goes unseen, one reported twice and one
    // reported with the wrong place.
    EXPECT_EQ(check(setting), std::vector<std::string>{GetParam().expected});
}

// Kept apart from kFaults because one edit gives three problems here, while a Fault holds a single
// expected text.
TEST(EventScriptCheckerGalleryTest, TwoHighEndingsSharingAStillAreBothNamed) {
    DataMap setting = validSetting();
    // Bad2's still goes from 2 to 3. Still 2 is then shown nowhere, and still 3 closes both Good2
    // and Bad2, so each of the two endings is reported with the other's name.
    endingLine(setting, "Bad2", 2).map()["still"] = 3;
    const std::string endings = std::string(kFile) + ": Itsuki, Part4 ";
    EXPECT_EQ(check(setting),
              (std::vector<std::string>{
                  std::string(kFile) + ": Itsuki: no script shows still 2: the gallery never unlocks it",
                  endings + "Good2: its still 3 is also shown by Part4 Bad2: it uncovers nothing new",
                  endings + "Bad2: its still 3 is also shown by Part4 Good2: it uncovers nothing new"}));
}

INSTANTIATE_TEST_SUITE_P(Faults, EventScriptCheckerTest, ::testing::ValuesIn(kFaults), testnames::ByName());

}  // namespace
