// The story check on a small valid story of its own, and on that story broken one way at a time: each
// fault is reported once, naming the file, the heroine and the line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/DataValue.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "tests/TestNames.h"
#include "tools/check-res/StoryChecker.h"

namespace {

using engine::DataList;
using engine::DataMap;
namespace fs = std::filesystem;

// All four get the same valid talk, and the faults change Duzave's data only, so the one expected
// problem names Duzave.
const char* const kHeroines[] = {"Duzave", "Misaki", "Itsuki", "Mayu"};
// The only frame in the sheet the fixture writes, so another stamp name is reported as missing.
constexpr const char* kStamp = "stamp_all_ok.png";
// Relative to res/, where the fixture creates the file.
constexpr const char* kPhoto = "limePhoto/all_sea.jpg";
constexpr int kEpisodes = 4;

// The keys shared by the chat's lines. The talkTag sets the kind of line: in validTalk() 0 is a
// text, 1 a question, 2 a picture and 5 a title bar.
DataMap line(const std::string& message, int talkTag, int talkerTag = 0) {
    return {{"message", message}, {"talkTag", talkTag}, {"talkerTag", talkerTag}};
}

// The message carries the episode's number as text and must agree with the episode the line stands
// in; eventLine(2, 0) inside episode 1 is a fault.
DataMap eventLine(int episode, int part) {
    DataMap entry = line(std::to_string(episode), 3);
    entry.set("eventPart", part);
    entry.set("eventPlayMode", 0);
    return entry;
}

// The hearts sit on the allowed limits, 3 and -3, so the limits themselves are tested as valid.
// One reply is a text with a name mark and the other a stamp, which covers both kinds.
DataMap question() {
    DataMap entry = line("%sはどう思う？", 1);
    entry.set("questionList",
              DataList{DataMap{{"message", "いいね"}, {"heart", 3}}, DataMap{{"message", "だめ"}, {"heart", -3}}});
    entry.set("answerList", DataList{"よかった、%s", kStamp});
    return entry;
}

// Per episode: title bar, text, question, picture, (first-part event), text, pause, in-chat scene,
// episode end, second-part or ending event.
DataList validTalk() {
    // Each episode comes to ten lines: episode 4 has a second question but no first-part event.
    // The talk is 40 lines long, episode 2 starts at index 10, and the faults depend on these
    // positions.
    DataList talk;
    for (int episode = 1; episode <= kEpisodes; ++episode) {
        // Title bars by their place in the title list: 0, 2, 4, then the endings' 6.
        talk.push_back(line(std::to_string(2 * (episode - 1)), 5, 2));
        // Holds both permitted uses of "%": "%s" for a name and "%%" for a percent sign.
        talk.push_back(line("やあ、%s。100%%本当", 0));
        // One question in each of episodes 1 to 3 and two in episode 4 make exactly the five
        // needed, so erasing any one of them is a fault.
        talk.push_back(question());
        // Five answers to Duzave bring Misaki in.
        if (episode == kEpisodes) talk.push_back(question());
        talk.push_back(line(kPhoto, 2));
        if (episode < kEpisodes) talk.push_back(eventLine(episode, 0));
        talk.push_back(line("ちょっと待ってて", 0));
        // A pause goes out with the line before it, so it has to follow a plain line such as the
        // text above. After a question it is reported.
        talk.push_back(line("", 10));
        DataMap scene = line("", 6);
        scene.set("eventInLimeList",
                  DataList{DataMap{{"message", "「もしもし」"}, {"charaNumber", "Duzave"}, {"charaVisible", true}}});
        talk.push_back(scene);
        talk.push_back(line("またね", 4));
        // Part 1 closes episodes 1 to 3, and part 2 marks the ending event. The ending event must
        // be the very last line of the talk.
        talk.push_back(eventLine(episode, episode < kEpisodes ? 1 : 2));
    }
    return talk;
}

// Builds the whole setting the checker reads. The same talk and titles go to each heroine, and the
// event scripts stay empty so that problems can come only from the parts tested here.
DataMap validSetting() {
    DataList titles;
    // Entries 0 to 5 are title pairs, two per episode: the one at the bar's number and the next
    // for its events. Being all alike, each pair agrees.
    for (int index = 0; index < 6; ++index) titles.push_back(DataList{"第1話", "はじまり"});
    // Entry 6 belongs to the last episode and holds two title pairs instead of one. It brings the
    // list to the seven entries the check expects.
    titles.push_back(DataList{DataList{"最終話", "よい"}, DataList{"最終話", "わるい"}});
    DataMap talks, names, profiles, titleLists, faces;
    for (const char* heroine : kHeroines) {
        talks.set(heroine, validTalk());
        names.set(heroine, "なまえ");
        profiles.set(heroine, DataList{"なまえ", "プロフィール"});
        titleLists.set(heroine, titles);
    }
    // The characters a scene line may name in "charaNumber": the heroines and four others. "Bob"
    // is not among them, so SceneOfNobody is reported.
    for (const char* character :
         {"Duzave", "Misaki", "Itsuki", "Mayu", "Duzavefather", "DuzaveMad", "Lilian", "Boss"}) {
        faces.set(character, DataMap{});
    }
    DataList gifts;
    // Six gifts whose item types run 0, 1, 2, 0, 1, 2.
    for (int index = 0; index < 6; ++index) gifts.push_back(DataMap{{"itemType", index % 3}, {"itemNum", 1}});
    const DataList rows{
        DataMap{{"icon", "a.png"}, {"label", ""}, {"title", "t"}, {"url_android", "https://example.com"}}};
    return {{"limeTalkList", talks},
            {"eventTalk", DataMap{}},
            {"episodeTitleList", titleLists},
            {"eventLoadTextureList", DataMap{}},
            {"faceList", faces},
            {"characterProfile", profiles},
            {"name", names},
            {"LoginBonus", gifts},
            {"app", DataMap{{"PACKAGE_NAME", "jp.example"}}},
            {"orvel_ad", rows},
            {"orvel_twitter_ad", rows}};
}

// A folder of its own for each test process (ctest runs them side by side).
fs::path makeTempFolder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string. The name is
    // therefore complete when it is returned, and the folder already exists.
    std::string pattern = (fs::temp_directory_path() / "mivane-story-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// Returns the list inside the setting, so inserting, erasing or assigning through it changes the
// story under test.
DataList& talkOf(DataMap& setting, const char* heroine = "Duzave") {
    return setting["limeTalkList"].map()[heroine].list();
}

// breakIt edits a fresh valid setting. Nothing else may go wrong as a result, because the test
// allows one problem only.
struct Fault {
    const char* name;
    std::function<void(DataMap&)> breakIt;
    std::string expected;  // the one problem, in full
};

// Lets GoogleTest show the case by its name when a test fails.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// Defined before kFaults, which builds its expected texts from it as the file's objects are
// initialised in order.
const std::string kWhere = "res/setting.plist: Duzave, line ";
// Where episode 2 starts in the valid talk.
constexpr std::size_t kSecondTitleBar = 10;

// Line numbers follow validTalk() from 0: 1 is a text, 2 the question, 3 the picture, 4 the first
// event, 7 the in-chat scene. TitleBarAfterALine inserts at 10, which pushes the title bar to 11,
// and 11 is the line reported.
const Fault kFaults[] = {
    {"AnswerWithAName", [](DataMap& s) { talkOf(s)[2].map()["questionList"].list()[0].map().set("message", "%sさん"); },
     kWhere + "2, answer 0: the choice button shows its text raw: no \"%\""},
    {"ThreeNames", [](DataMap& s) { talkOf(s)[1].map().set("message", "%s %s %s"); },
     kWhere + "1: text has more than two \"%s\""},
    {"LonePercent", [](DataMap& s) { talkOf(s)[1].map().set("message", "100%"); },
     kWhere + "1: text has a \"%\" that is neither \"%s\" nor \"%%\""},
    {"TooManyHearts", [](DataMap& s) { talkOf(s)[2].map()["questionList"].list()[1].map().set("heart", -4); },
     kWhere + "2, answer 1: hearts from -3 to +3 are expected, not -4"},
    {"ReplyMissing", [](DataMap& s) { talkOf(s)[2].map().set("answerList", DataList{"ひとつだけ"}); },
     kWhere + "2: \"answerList\" needs one reply for each answer"},
    {"StampReplyNotInTheSheets",
     [](DataMap& s) {
         // The list keeps two replies, so the count is right. "ok" passes as plain text, and only
         // the stamp name is looked up in the sheets.
         talkOf(s)[2].map().set("answerList", DataList{"ok", "stamp_all_no.png"});
     },
     kWhere + "2, answer 1: stamp \"stamp_all_no.png\" is no frame of the talk room's sheets"},
    {"PictureMissing", [](DataMap& s) { talkOf(s)[3].map().set("message", "limePhoto/none.jpg"); },
     kWhere + "3: picture \"res/limePhoto/none.jpg\" not found"},
    {"UnknownKind", [](DataMap& s) { talkOf(s)[1].map().set("talkTag", 9); }, kWhere + "1: unknown talkTag 9"},
    {"TitleBarAfterALine", [](DataMap& s) { talkOf(s).insert(kSecondTitleBar, line("おまけ", 0)); },
     kWhere + std::to_string(kSecondTitleBar + 1) +
         ": a title bar here goes out with the line before it and its episode is not counted"},
    {"PauseAfterAQuestion", [](DataMap& s) { talkOf(s)[3] = line("", 10); },
     kWhere + "3: a pause or follow-up here does not go with the line before it"},
    {"EventOfAnotherEpisode", [](DataMap& s) { talkOf(s)[4] = eventLine(2, 0); },
     kWhere + "4: the event line's number is not its episode"},
    {"LinesAfterTheEnding", [](DataMap& s) { talkOf(s).push_back(line("まだ？", 0)); },
     kWhere + std::to_string(validTalk().size()) + ": nothing is posted after the ending event"},
    {"SceneWithAName", [](DataMap& s) { talkOf(s)[7].map()["eventInLimeList"].list()[0].map().set("message", "%s"); },
     kWhere + "7, scene line 0: scene lines are shown raw: no \"%\""},
    {"SceneOfNobody",
     [](DataMap& s) { talkOf(s)[7].map()["eventInLimeList"].list()[0].map().set("charaNumber", "Bob"); },
     kWhere + "7, scene line 0: \"Bob\" is no character"},
    {"LineTooWideForItsBubble",
     [](DataMap& s) { talkOf(s)[1].map().set("message", "短い行\nあいうえおかきくけこさしすせそたちつてと%s"); },
     kWhere + "1: text has a line too wide for its bubble (break it with \"\\n\")"},
    {"LineBrokenInsideAWord", [](DataMap& s) { talkOf(s)[1].map().set("message", "それは忘れ\n物です"); },
     kWhere + "1: text breaks a line inside a word (忘れ|物)"},
    {"ReplyBrokenInsideAWord",
     [](DataMap& s) {
         // Two replies again, so only the break can be at fault: it falls between 書き and 直, in the
         // middle of one verb.
         talkOf(s)[2].map().set("answerList", DataList{"三回書き\n直したよ", kStamp});
     },
     kWhere + "2, answer 0: reply breaks a line inside a word (書き|直)"},
    {"SceneLineBrokenInsideAWord",
     [](DataMap& s) { talkOf(s)[7].map()["eventInLimeList"].list()[0].map().set("message", "「思い\n浮かぶ」"); },
     kWhere + "7, scene line 0: a line breaks inside a word (思い|浮)"},
    {"AnswerTooWideForItsButton",
     [](DataMap& s) {
         // Nineteen characters without a break, more than the choice button can hold.
         talkOf(s)[2].map()["questionList"].list()[0].map().set("message", "あいうえおかきくけこさしすせそたちつて");
     },
     kWhere + "2, answer 0: the answer is too wide for its choice button"},
    {"TooFewQuestionsForMisaki", [](DataMap& s) { talkOf(s).erase(2); },
     "res/setting.plist: Duzave: fewer than five questions: Misaki would never come in"},
    {"TitleBarNumberedAsItsEpisode", [](DataMap& s) { talkOf(s)[0].map().set("message", "1"); },
     kWhere + "0: episodes must come in order 1 to 4, with the title bars 0, 2, 4 and 6"},
    {"EventTitleOfAnotherEpisode",
     [](DataMap& s) {
         // Entry 3 titles the events of the episode whose bar is entry 2. Changing it alone makes
         // the pair disagree.
         s["episodeTitleList"].map()["Duzave"].list()[3] = DataList{"第3話", "はじまり"};
     },
     "res/setting.plist: Duzave, episode titles 3: the title of the events of the episode whose bar is 2 must "
     "carry the bar's title"},
    {"TooFewTitles", [](DataMap& s) { s["episodeTitleList"].map()["Duzave"].list().erase(0); },
     "res/setting.plist: Duzave, episode titles: 7 entries (0 to 6) are expected"},
};

// Gives each test a small resource folder and points the shared FileSystem at it, because pictures
// and stamps are looked up there and not in the setting.
class StoryCheckerTest : public ::testing::TestWithParam<Fault> {
protected:
    StoryCheckerTest() : root_(makeTempFolder()) {
        fs::create_directories(root_ / "res/limePhoto");
        fs::create_directories(root_ / "res/character");
        fs::create_directories(root_ / "res/image_plists");
        // One byte is enough content: the check asks whether these files exist and does not decode
        // them.
        for (const char* file : {"res/limePhoto/all_sea.jpg", "res/character/Duzave_02.png"}) {
            EXPECT_TRUE(engine::FileSystem::instance().writeFileAtomically(root_ / file, "x"));
        }
        // Only the list of frames is written. The texture it names is never created, and the valid
        // story still passes.
        const DataMap sheet{{"texture", "limeTalk.png"},
                            {"frames", DataMap{{kStamp, DataMap{{"rect", DataList{0, 0, 10, 10}}}}}}};
        EXPECT_TRUE(engine::plist::writeFile(sheet, root_ / "res/image_plists/limeTalk.plist"));
        // Must be read before the new root is set; otherwise the destructor would put back the
        // temporary folder.
        previousRoot_ = engine::FileSystem::instance().resourceRoot();
        engine::FileSystem::instance().setResourceRoot(root_);
        engine::FileSystem::instance().addSearchPath("res");
    }
    ~StoryCheckerTest() override {
        // The FileSystem is shared by the whole process, so the old root goes back before the
        // folder it points to is deleted.
        engine::FileSystem::instance().setResourceRoot(previousRoot_);
        fs::remove_all(root_);
    }

    // Takes no folder because the checker reads through the shared FileSystem. It therefore relies
    // on the constructor having set the root.
    static std::vector<std::string> check(const DataMap& setting) {
        std::vector<std::string> problems;
        StoryChecker(problems).checkSetting(setting);
        return problems;
    }

private:
    fs::path root_;
    fs::path previousRoot_;
};

// The baseline: a problem here would turn up in each fault test too.
TEST_F(StoryCheckerTest, AValidStoryHasNoProblem) { EXPECT_EQ(check(validSetting()), std::vector<std::string>{}); }

TEST_P(StoryCheckerTest, AFaultIsNamedWithItsPlace) {
    DataMap setting = validSetting();
    GetParam().breakIt(setting);
    const std::vector<std::string> problems = check(setting);
    // Compares the complete list, so an extra problem fails the test just as a missing one does.
    EXPECT_EQ(problems, std::vector<std::string>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Faults, StoryCheckerTest, ::testing::ValuesIn(kFaults), testnames::ByName());

// A break after a particle or between kana is a phrase's end, not a word's.
TEST_F(StoryCheckerTest, BreaksBetweenPhrasesAreNoFault) {
    DataMap setting = validSetting();
    // The breaks fall after が, after へ and between て and あ. In 忘れ|物 the kana before the break is
    // part of the word itself, which is why that one is a fault.
    talkOf(setting)[1].map().set("message", "猫が\n好き。海へ\n行く。ひと切れ添えて\nあった");
    EXPECT_EQ(check(setting), std::vector<std::string>{});
}

TEST_F(StoryCheckerTest, OnlyOneWordForIntimacyIsShipped) {
    std::vector<std::string> problems;
    StoryChecker checker(problems);
    // The text is handed over raw, once as JSON and once as XML. The first uses the accepted word
    // 親愛度 and must add nothing to the list.
    checker.checkWording("res/help.csb", R"({"text": "返信で親愛度が変わります"})");
    // Contains 親密度 and gives the single expected problem, which names the file but no line.
    checker.checkWording("res/saveList.plist", "<string>まゆのハッピーエンドを\n親密度80以上で見る</string>");
    EXPECT_EQ(problems,
              std::vector<std::string>{"res/saveList.plist: says \"親密度\"; the word for intimacy is \"親愛度\""});
}

// Sends one incomplete table to each of the four remaining checks. They share one list, so the
// expected texts follow the order of the calls.
TEST_F(StoryCheckerTest, TheOtherStoryFilesNeedTheirKeys) {
    std::vector<std::string> problems;
    StoryChecker checker(problems);
    DataList quests;
    // Ids 0 to 20 make 21 quests, one short of the 22 required.
    for (int id = 0; id < 21; ++id) quests.push_back(DataList{false, "クエスト", 0, 5});
    checker.checkSaveList({{"QuestList", quests}, {"clearList", DataMap{}}});
    // Heroine 1 is listed twice and heroine 2 is missing, yet the list as a whole gives one
    // problem.
    checker.checkTalkOrder({{"limeOrder", DataList{0, 1, 1, 3}}});
    // The row has "cellType" and "itemType" only, and each of the other four keys is reported by
    // itself.
    checker.checkShopItems({{"itemList", DataList{DataMap{{"cellType", 1}, {"itemType", 0}}}}});
    // Only Duzave has a text, which leaves three heroines and the extra key "MyPage" to report.
    checker.checkShareTexts({{"Duzave", "x"}});
    const std::vector<std::string> expected = {
        "res/saveList.plist: \"QuestList\" needs the 22 quests",
        "res/saveList.plist: \"clearList\" needs \"Good\" and \"Bad\" for Duzave",
        "res/saveList.plist: \"clearList\" needs \"Good\" and \"Bad\" for Misaki",
        "res/saveList.plist: \"clearList\" needs \"Good\" and \"Bad\" for Itsuki",
        "res/saveList.plist: \"clearList\" needs \"Good\" and \"Bad\" for Mayu",
        "res/limeOrder.plist: \"limeOrder\" must list the heroines 0 to 3 once each",
        "res/shopItems.plist: row 0: \"explanatoryText\" is missing",
        "res/shopItems.plist: row 0: \"imageFileName\" is missing",
        "res/shopItems.plist: row 0: \"getItemNum\" is missing",
        "res/shopItems.plist: row 0: \"buyNum\" is missing",
        "res/SnsShareText.plist: no share text for Misaki",
        "res/SnsShareText.plist: no share text for Itsuki",
        "res/SnsShareText.plist: no share text for Mayu",
        "res/SnsShareText.plist: no share text for MyPage",
    };
    // Fourteen problems in all: one for the quests, four for the clear list, one for the order,
    // four for the shop row and four for the share texts.
    EXPECT_EQ(problems, expected);
}

}  // namespace
