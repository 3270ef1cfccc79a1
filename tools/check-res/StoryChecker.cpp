/*
 * Checks the story data apart from the event scenes, which it hands to EventScriptChecker:
 * settings, chat talks, shop, quests, share texts and starting logs. Each talk is checked twice,
 * first entry by entry for types, texts and pictures, then as a sequence, because the order of
 * title bars, event lines and episode ends decides whether an episode can be completed. The entry
 * checks look stamps up in frames_, which is refilled for each heroine before her talk is read.
 * Problems from both checkers go to one list, and a fault in one entry does not keep the next from
 * being checked.
 */
#include "StoryChecker.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "EventScriptChecker.h"
#include "TextMeasure.h"
#include "core/LimeTypes.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

namespace {

// The order matters: checkHeroineEntries takes entry 0 as the one whose questions bring Misaki in.
// The size is also the expected length of "limeOrder".
constexpr std::array<const char*, 4> kHeroines = {"Duzave", "Misaki", "Itsuki", "Mayu"};
// Every character the in-chat scenes and the figures know (characterId 0 to 8, without "no character").
constexpr std::array<std::string_view, 8> kCharacters = {"Duzave",       "Misaki",    "Itsuki", "Mayu",
                                                         "Duzavefather", "DuzaveMad", "Lilian", "Boss"};
constexpr const char* kSettingFile = "res/setting.plist";
constexpr const char* kSaveListFile = "res/saveList.plist";
constexpr const char* kShopFile = "res/shopItems.plist";
constexpr const char* kShareFile = "res/SnsShareText.plist";
constexpr const char* kOrderFile = "res/limeOrder.plist";
constexpr const char* kEventDefaultFile = "res/eventDefault.plist";
constexpr const char* kMyPageShareKey = "MyPage";
constexpr const char* kSceneFigure = "character/%s_02.png";
// A text that contains this anywhere is treated as a stamp, whatever its talkTag.
constexpr const char* kStampMark = ".png";
constexpr const char* kPictureFolder = "res/";
constexpr std::array<const char*, 2> kTextFileExtensions = {".plist", ".csb"};
constexpr std::string_view kIntimacyWord = "親愛度";
constexpr std::string_view kRefusedIntimacyWord = "親密度";

constexpr int kEpisodeCount = 4;
constexpr int kFinalEpisode = 4;
constexpr std::size_t kTitleCount = 7;
// Entry 6 serves the last episode and is shaped differently: it holds two title pairs, one for
// each ending, where entries 0 to 5 hold one pair.
constexpr std::size_t kFinalTitle = 6;
// The title bar of each episode 1 to 4 by its place in the title list; the place after a bar of
// episodes 1 to 3 holds the title of the episode's events.
constexpr std::array<int, kEpisodeCount> kTitleBarOfEpisode = {0, 2, 4, 6};
constexpr std::size_t kMaxAnswers = 3;
constexpr int kMinHeart = -3;
constexpr int kMaxHeart = 3;
constexpr int kMaxNames = 2;
constexpr std::size_t kLoginGiftCount = 6;
constexpr int kLastItemType = 2;
constexpr std::size_t kQuestCount = 22;
constexpr std::size_t kQuestFields = 4;
constexpr int kFirstPart = 0;
constexpr int kSecondPart = 1;
constexpr int kEnding = 2;
// The talk room's labels break only at "\n": how wide a line may be, in full-width characters (a
// half-width one counts half; the player's name, "%s", counts five).
constexpr double kBubbleLineWidth = 21;
constexpr double kAnswerWidth = 18;
constexpr double kSceneLineWidth = 19;
// Misaki comes in once the player has answered Duzave this often.
constexpr std::size_t kMisakiCueAnswers = 5;

constexpr std::array<int, 10> kTalkTags = {talkText,     talkQuestion,  talkPicture, talkEvent,        talkEpisodeEnd,
                                           talkFollowUp, talkEventText, talkStamp,   talkTextNoTyping, talkPause};

// Shop row kinds and the keys each reads besides "cellType" and "itemType".
struct ShopKind {
    int cellType;
    std::vector<const char*> keys;
};
const std::array<ShopKind, 4> kShopKinds = {{{0, {"explanatoryText"}},
                                             {1, {"explanatoryText", "imageFileName", "getItemNum", "buyNum"}},
                                             {2, {"btnText"}},
                                             {4, {"buyNum"}}}};

// Comparing through a string_view compares the text even where the array holds C strings.
bool isListed(std::string_view name, const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isOneOf(int value, auto values) {
    for (int known : values) {
        if (value == known) return true;
    }
    return false;
}

// After these kinds the engine posts no follow-up and no pause with the line before.
bool standsAlone(int talkTag) {
    return isOneOf(talkTag, std::array{talkQuestion, talkPicture, talkEvent, talkEventText});
}

// An empty text, a sign or a space makes it false, so "-1" and " 2" are refused.
bool isDecimal(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool containsStamp(const std::string& text) { return text.find(kStampMark) != std::string::npos; }

// The size is tested before the entries are read; the order of the conditions matters.
bool isStringPair(const DataValue& value) {
    return value.isList() && value.asList().size() == 2 && value.asList().at(0).isString() &&
           value.asList().at(1).isString();
}

}  // namespace

struct StoryChecker::Place {
    std::string file;
    std::string heroine;
    std::size_t line;
    std::string detail;  // "answer 1", "scene line 0", or empty for the line itself
    [[nodiscard]] std::string text() const {
        return file + ": " + heroine + ", line " + std::to_string(line) + (detail.empty() ? "" : ", " + detail);
    }
};

void StoryChecker::checkAll() {
    auto& files = engine::FileSystem::instance();
    const DataMap setting = engine::plist::readResource(kSettingFile);
    checkSetting(setting);
    checkSaveList(engine::plist::readResource(kSaveListFile));
    checkShopItems(engine::plist::readResource(kShopFile));
    checkShareTexts(engine::plist::readResource(kShareFile));
    checkTalkOrder(engine::plist::readResource(kOrderFile));
    const DataMap defaults = engine::plist::readResource(kEventDefaultFile);
    // Both script sources are checked against the faces and sheets of the setting data, since
    // checkScripts takes those from its last argument.
    EventScriptChecker events(problems_, EventScriptChecker::resourceSheets());
    events.checkScripts(kSettingFile, setting.get("eventTalk"), setting);
    events.checkScripts(kEventDefaultFile, defaults.get("eventTalk"), setting);
    for (const char* heroine : kHeroines) {
        if (!defaults.get("eventTalk").get(heroine).isMap()) {
            problem(kEventDefaultFile, std::string("no starting event log for ") + heroine);
        }
        const std::string limeLog = std::string("res/save") + heroine + "LimeLog.plist";
        const std::string eventLog = std::string("res/save") + heroine + "EventLog.plist";
        // Both logs have to exist before either is read; if one is missing, the heroine's log
        // check is skipped and the loop goes on with the next heroine.
        if (!files.resourceExists(limeLog) || !files.resourceExists(eventLog)) {
            problem(limeLog, std::string("this or ") + eventLog + " is missing");
            continue;
        }
        checkStartingLogs(heroine, engine::plist::readResource(limeLog), engine::plist::readResource(eventLog));
    }
    const std::filesystem::path root = files.resourceRoot();
    // Takes in every property list and layout under the folder, not only the story files named
    // above, since a text on screen can come from any of them.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / kPictureFolder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || !isListed(extension, kTextFileExtensions)) continue;
        if (const auto text = files.readFile(entry.path())) {
            checkWording(entry.path().lexically_relative(root).generic_string(), *text);
        }
    }
}

// Searches the raw bytes, so the file need not parse. A file is reported once, however often the
// word occurs.
void StoryChecker::checkWording(const std::string& file, const std::string& text) {
    if (text.find(kRefusedIntimacyWord) != std::string_view::npos) {
        problem(file, std::string("says \"") + std::string(kRefusedIntimacyWord) + "\"; the word for intimacy is \"" +
                          std::string(kIntimacyWord) + "\"");
    }
}

// --- setting data -------------------------------------------------------------------------------------

void StoryChecker::checkSetting(const DataMap& setting) {
    // Only the presence of these keys is checked here. "LoginBonus" is not in the list because
    // checkLoginGifts reports its absence itself.
    for (const char* key : {"limeTalkList", "eventTalk", "episodeTitleList", "eventLoadTextureList", "faceList",
                            "characterProfile", "name", "app", "orvel_ad", "orvel_twitter_ad"}) {
        if (!setting.contains(key)) problem(kSettingFile, std::string("\"") + key + "\" is missing");
    }
    checkHeroineEntries(setting);
    checkLoginGifts(setting.get("LoginBonus"));
    checkPromotionRows("orvel_ad", setting.get("orvel_ad"));
    checkPromotionRows("orvel_twitter_ad", setting.get("orvel_twitter_ad"));
    if (setting.get("app").get("PACKAGE_NAME").asString().empty()) {
        problem(kSettingFile, "\"app\" has no \"PACKAGE_NAME\"");
    }
    // Covers all eight characters, not only the heroines, because the others appear in scenes too.
    for (std::string_view character : kCharacters) {
        if (!setting.get("faceList").get(character).isMap()) {
            problem(kSettingFile, "\"faceList\" has no map for " + std::string(character));
        }
    }
}

void StoryChecker::checkHeroineEntries(const DataMap& setting) {
    for (const char* heroine : kHeroines) {
        const std::string where = std::string(kSettingFile) + ": " + heroine;
        if (setting.get("name").get(heroine).asString().empty()) problem(where, "no display name");
        const DataValue& profile = setting.get("characterProfile").get(heroine);
        if (!profile.isList() || profile.asList().size() < 2 || !profile.asList().at(1).isString()) {
            problem(where, "\"characterProfile\" needs a list whose entry 1 is the profile text");
        }
        checkTitles(heroine, setting.get("episodeTitleList").get(heroine));
        checkTalk(heroine, setting.get("limeTalkList").get(heroine));
    }
    std::size_t duzaveQuestions = 0;
    // Counts the questions in the talk of the first heroine. Exactly five are enough; with four
    // the cue could not be reached.
    for (const DataValue& entry : setting.get("limeTalkList").get(kHeroines[0]).asList()) {
        duzaveQuestions += entry.get("talkTag").asInt() == talkQuestion ? 1 : 0;
    }
    if (duzaveQuestions < kMisakiCueAnswers) {
        problem(std::string(kSettingFile) + ": Duzave", "fewer than five questions: Misaki would never come in");
    }
}

// The list alternates: entries 0, 2 and 4 are the title bars of episodes 1 to 3, entries 1, 3 and
// 5 the titles of their events, and entry 6 belongs to the last episode. The length is settled
// first, because the checks below read fixed places.
void StoryChecker::checkTitles(const std::string& heroine, const DataValue& titles) {
    const std::string where = std::string(kSettingFile) + ": " + heroine + ", episode titles";
    if (!titles.isList() || titles.asList().size() != kTitleCount) {
        problem(where, "7 entries (0 to 6) are expected");
        return;
    }
    for (std::size_t index = 0; index < kFinalTitle; ++index) {
        if (!isStringPair(titles.asList().at(index))) {
            problem(where + " " + std::to_string(index), "a title and a subtitle are expected");
        }
    }
    for (int bar : kTitleBarOfEpisode) {
        const auto place = static_cast<std::size_t>(bar);
        if (place == kFinalTitle) continue;
        // Compares the titles only; the subtitles may differ. For the bar at 2, the first text of
        // entry 2 must equal the first text of entry 3. The bar at 6 is skipped because no entry
        // follows it.
        if (!(titles.at(place).at(0) == titles.at(place + 1).at(0))) {
            problem(where + " " + std::to_string(place + 1), "the title of the events of the episode whose bar is " +
                                                                 std::to_string(bar) + " must carry the bar's title");
        }
    }
    // Pair 0 belongs to the good ending and pair 1 to the bad one.
    const DataValue& final = titles.asList().at(kFinalTitle);
    if (!final.isList() || final.asList().size() != 2 || !isStringPair(final.asList().at(0)) ||
        !isStringPair(final.asList().at(1))) {
        problem(where + " 6", "the good and the bad ending's title pairs are expected");
    }
}

void StoryChecker::checkLoginGifts(const DataValue& gifts) {
    if (!gifts.isList() || gifts.asList().size() < kLoginGiftCount) {
        problem(kSettingFile, "\"LoginBonus\" needs at least six gifts");
        return;
    }
    // Every gift is checked, also those after the sixth. A count of 0 is refused as well as a
    // negative one.
    for (std::size_t index = 0; index < gifts.asList().size(); ++index) {
        const DataValue& gift = gifts.asList().at(index);
        const DataValue& type = gift.get("itemType");
        if (!type.isInt() || type.asInt() < 0 || type.asInt() > kLastItemType || !gift.get("itemNum").isInt() ||
            gift.get("itemNum").asInt() < 1) {
            problem(std::string(kSettingFile) + ": login gift " + std::to_string(index),
                    "\"itemType\" 0 to 2 and a positive \"itemNum\" are expected");
        }
    }
}

// An empty list passes: having no rows is allowed. That the key itself is missing is reported by
// checkSetting.
void StoryChecker::checkPromotionRows(const char* key, const DataValue& rows) {
    for (std::size_t index = 0; index < rows.asList().size(); ++index) {
        for (const char* field : {"icon", "label", "title", "url_android"}) {
            if (!rows.asList().at(index).get(field).isString()) {
                problem(std::string(kSettingFile) + ": " + key + " " + std::to_string(index),
                        std::string("\"") + field + "\" must be a text");
            }
        }
    }
}

// --- talks --------------------------------------------------------------------------------------------

void StoryChecker::checkTalk(const std::string& heroine, const DataValue& talk) {
    if (!talk.isList() || talk.asList().empty()) {
        problem(std::string(kSettingFile) + ": " + heroine, "no talk in \"limeTalkList\"");
        return;
    }
    // Must be set before the entries are checked, since checkShownText looks stamps up in it. It
    // replaces the frames of the heroine before.
    frames_ = talkRoomFrames(heroine);
    const DataList& entries = talk.asList();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Place place{kSettingFile, heroine, index, {}};
        checkEntry(place, entries.at(index));
    }
    // Runs even when entries had problems, so one pass reports both kinds.
    checkEpisodes(heroine, entries);
}

// Message and tags are checked for their type first; an entry that fails gives one problem and is
// left, because all that follows reads these three. After that the talker decides before the tag
// does: a title bar has its own rules and never reaches the switch.
void StoryChecker::checkEntry(const Place& place, const DataValue& entry) {
    if (!entry.isMap() || !entry.get("message").isString() || !entry.get("talkTag").isInt() ||
        !entry.get("talkerTag").isInt()) {
        problem(place.text(),
                "a map with the text \"message\" and the numbers \"talkTag\" and \"talkerTag\" is expected");
        return;
    }
    const std::string& message = entry.get("message").asString();
    const int tag = entry.get("talkTag").asInt();
    const int talker = entry.get("talkerTag").asInt();
    if (!isOneOf(tag, kTalkTags)) problem(place.text(), "unknown talkTag " + std::to_string(tag));
    if (!isOneOf(talker, std::array{talkerHeroine, talkerPlayer, talkerTitleBar})) {
        problem(place.text(), "unknown talkerTag " + std::to_string(talker));
    }
    if (talker == talkerTitleBar) {
        if (!isDecimal(message)) problem(place.text(), "a title bar's text is its episode number");
        if (tag != talkFollowUp && tag != talkPause) {
            problem(place.text(), "a title bar of a text kind shows its number in a bubble beside it (use talkTag 5)");
        }
        return;
    }
    // Kinds that return have a message that is not shown as chat text: a picture's file name, an
    // event's episode number, or an in-chat scene with lines of its own. Kinds that break go on to
    // checkShownText, a question's own text included.
    switch (tag) {
        case talkQuestion:
            checkQuestion(place, entry);
            break;
        case talkPicture:
            if (!engine::FileSystem::instance().resourceExists(kPictureFolder + message)) {
                problem(place.text(), "picture \"" + std::string(kPictureFolder) + message + "\" not found");
            }
            return;
        case talkEvent:
            if (!isDecimal(message)) problem(place.text(), "an event line's text is its episode number");
            if (!entry.get("eventPart").isInt() || entry.get("eventPart").asInt() < kFirstPart ||
                entry.get("eventPart").asInt() > kEnding) {
                problem(place.text(), "an event line needs \"eventPart\" 0, 1 or 2");
            }
            // A value that is missing fails like a wrong one: the key must be there and be 0.
            if (!entry.get("eventPlayMode").isInt() || entry.get("eventPlayMode").asInt() != 0) {
                problem(place.text(), "an event line needs \"eventPlayMode\" 0");
            }
            return;
        case talkEventText:
            checkEventText(place, entry);
            return;
        case talkStamp:
            // Checks only that the text looks like a frame name; whether the frame exists is found
            // out in checkShownText.
            if (!containsStamp(message)) problem(place.text(), "a stamp names a \".png\" frame");
            break;
        default:
            break;
    }
    checkShownText(place, message, "text");
}

// The two lists run in parallel: entry i of "answerList" is the reply to answer i of
// "questionList". Their sizes must be equal before the loop may use one index for both, so a
// mismatch ends the check.
void StoryChecker::checkQuestion(const Place& place, const DataValue& entry) {
    const DataValue& choices = entry.get("questionList");
    const DataValue& replies = entry.get("answerList");
    if (!choices.isList() || choices.asList().empty() || choices.asList().size() > kMaxAnswers) {
        problem(place.text(), "a question needs one to three answers in \"questionList\"");
        return;
    }
    if (!replies.isList() || replies.asList().size() != choices.asList().size()) {
        problem(place.text(), "\"answerList\" needs one reply for each answer");
        return;
    }
    for (std::size_t index = 0; index < choices.asList().size(); ++index) {
        const Place answer{place.file, place.heroine, place.line, "answer " + std::to_string(index)};
        const DataValue& choice = choices.asList().at(index);
        const DataValue& heart = choice.get("heart");
        if (!choice.get("message").isString() || !heart.isInt()) {
            problem(answer.text(), "an answer needs the text \"message\" and the number \"heart\"");
            continue;
        }
        // Both ends are allowed: -3 and 3 pass, 4 is reported.
        if (heart.asInt() < kMinHeart || heart.asInt() > kMaxHeart) {
            problem(answer.text(), "hearts from -3 to +3 are expected, not " + std::to_string(heart.asInt()));
        }
        if (choice.get("message").asString().find('%') != std::string::npos) {
            problem(answer.text(), "the choice button shows its text raw: no \"%\"");
        }
        // A width equal to the limit still fits: 18 full-width characters pass, one half-width
        // character more makes 18.5 and is reported.
        if (textmeasure::widestLine(choice.get("message").asString()) > kAnswerWidth) {
            problem(answer.text(), "the answer is too wide for its choice button");
        }
        if (!replies.asList().at(index).isString()) {
            problem(answer.text(), "the reply must be a text");
            continue;
        }
        // The reply, unlike the button's text, is posted as a chat text, so it may carry the
        // player's name and follows the wider limit of the bubble.
        checkShownText(answer, replies.asList().at(index).asString(), "reply");
    }
}

void StoryChecker::checkEventText(const Place& place, const DataValue& entry) {
    const DataValue& lines = entry.get("eventInLimeList");
    if (!lines.isList() || lines.asList().empty()) {
        problem(place.text(), "an in-chat event needs at least one line in \"eventInLimeList\"");
        return;
    }
    for (std::size_t index = 0; index < lines.asList().size(); ++index) {
        const std::string where =
            Place{place.file, place.heroine, place.line, "scene line " + std::to_string(index)}.text();
        const DataValue& line = lines.asList().at(index);
        if (line.get("message").asString().find('%') != std::string::npos) {
            problem(where, "scene lines are shown raw: no \"%\"");
        }
        if (textmeasure::widestLine(line.get("message").asString()) > kSceneLineWidth) {
            problem(where, "a line too wide for the scene (break it with \"\\n\")");
        }
        // brokenWord gives back the word that a line break splits, or an empty text when there is
        // none.
        if (const std::string word = textmeasure::brokenWord(line.get("message").asString()); !word.empty()) {
            problem(where, "a line breaks inside a word (" + word + ")");
        }
        // The key may be left out; if it is there it must be a true boolean, so 0 or 1 is refused.
        if (line.asMap().contains("charaVisible") && !line.get("charaVisible").isBool()) {
            problem(where, "\"charaVisible\" must be true or false");
        }
        // A line that names no character is complete without a figure, and the checks below are
        // about the figure only.
        if (!line.asMap().contains("charaNumber")) continue;
        const std::string& who = line.get("charaNumber").asString();
        if (!isListed(who, kCharacters)) {
            problem(where, "\"" + who + "\" is no character");
            continue;
        }
        std::string figure = kSceneFigure;
        // Puts the name in place of "%s": Misaki gives "character/Misaki_02.png".
        figure.replace(figure.find("%s"), 2, who);
        // Only a heroine must have this picture; for the other known characters a missing one is
        // accepted.
        if (!engine::FileSystem::instance().resourceExists(figure) && isListed(who, kHeroines)) {
            problem(where, "picture \"" + figure + "\" not found");
        }
    }
}

// Shared by chat texts and replies; `what` says which of them the problem is about. Faults are
// independent, so one text can give several problems.
void StoryChecker::checkShownText(const Place& place, const std::string& text, const char* what) {
    if (const std::string fault = textmeasure::formatProblem(text, kMaxNames); !fault.empty()) {
        problem(place.text(), std::string(what) + " has " + fault);
    }
    // A stamp's text is a frame name and is not laid out as a line, so its width does not matter.
    // It must instead match a frame of the talk room exactly.
    if (!containsStamp(text) && textmeasure::widestLine(text) > kBubbleLineWidth) {
        problem(place.text(), std::string(what) + " has a line too wide for its bubble (break it with \"\\n\")");
    }
    if (const std::string word = textmeasure::brokenWord(text); !word.empty()) {
        problem(place.text(), std::string(what) + " breaks a line inside a word (" + word + ")");
    }
    if (containsStamp(text) && !frames_.contains(text)) {
        problem(place.text(), "stamp \"" + text + "\" is no frame of the talk room's sheets");
    }
}

// Goes through the talk once and counts, for the episode now open, its event lines of each part
// and its episode ends. A title bar closes the episode before it and opens the next with all
// counts at 0; the end of the talk closes the last one. Number 0 means that no title bar has come
// yet.
void StoryChecker::checkEpisodes(const std::string& heroine, const DataList& talk) {
    struct Episode {
        int number = 0;
        int firstParts = 0;
        int secondParts = 0;
        int endings = 0;
        int ends = 0;
    } episode;
    const auto place = [&](std::size_t index) { return Place{kSettingFile, heroine, index, {}}.text(); };
    const auto closeEpisode = [&](std::size_t index) {
        if (episode.number == 0) return;
        const bool final = episode.number == kFinalEpisode;
        // Episodes 1 to 3 need one first part, one second part and one end; episode 4 needs one
        // ending, one end and no first part. Two episode ends are as wrong as none.
        const bool complete = episode.ends == 1 && (final ? episode.endings == 1 && episode.firstParts == 0
                                                          : episode.firstParts == 1 && episode.secondParts == 1);
        if (!complete) {
            problem(place(index), "episode " + std::to_string(episode.number) +
                                      (final ? " needs an episode end and one ending event line"
                                             : " needs an episode end and one event line of each part"));
        }
    };
    for (std::size_t index = 0; index < talk.size(); ++index) {
        const DataValue& entry = talk.at(index);
        const int tag = entry.get("talkTag").asInt();
        // The first entry has nothing before it. Taking talkEvent as its predecessor makes it
        // count as following a line that stands alone, so the opening title bar is not reported.
        const int previousTag = index > 0 ? talk.at(index - 1).get("talkTag").asInt() : talkEvent;
        if (index == 0 && entry.get("talkerTag").asInt() != talkerTitleBar) {
            problem(place(index), "the talk must open with the title bar of episode 1");
        }
        // Tested at the entry after the ending, so an ending in last place passes. One problem is
        // enough, hence the break.
        if (episode.endings > 0) {
            problem(place(index), "nothing is posted after the ending event");
            break;
        }
        if (entry.get("talkerTag").asInt() == talkerTitleBar) {
            closeEpisode(index);
            const int number = std::atoi(entry.get("message").asString().c_str());
            const int next = episode.number + 1;
            // The count is tested first, because a fifth title bar would look outside the four
            // places. After episode 1, `next` is 2 and the bar at place 1 is expected, which is
            // number 2.
            if (next > kEpisodeCount || number != kTitleBarOfEpisode.at(static_cast<std::size_t>(next - 1))) {
                problem(place(index), "episodes must come in order 1 to 4, with the title bars 0, 2, 4 and 6");
            }
            if (!standsAlone(previousTag)) {
                problem(place(index),
                        "a title bar here goes out with the line before it and its episode is not counted");
            }
            // The number comes from counting the bars, not from the bar's text, so one wrong text
            // does not shift the episodes after it.
            episode = Episode{next};
            continue;
        }
        // These two kinds go out together with the line before them, which a line that stands
        // alone does not allow.
        if ((tag == talkPause || tag == talkFollowUp) && standsAlone(previousTag)) {
            problem(place(index), "a pause or follow-up here does not go with the line before it");
        }
        if (tag == talkEpisodeEnd) ++episode.ends;
        if (tag != talkEvent) continue;
        const int part = entry.get("eventPart").asInt();
        // An event line carries the episode itself, 1 to 4, while a title bar carries its place in
        // the title list: the event lines of episode 2 say "2", and its bar says "2" too, but
        // episode 3 has the bar "4".
        if (std::atoi(entry.get("message").asString().c_str()) != episode.number) {
            problem(place(index), "the event line's number is not its episode");
        }
        // Uses the counts up to this line. A first part must come before any second part; a second
        // part and the ending need an episode end before them. The ending belongs to episode 4
        // alone, the two parts to the others.
        const bool inOrder = part == kFirstPart    ? episode.secondParts == 0 && episode.number != kFinalEpisode
                             : part == kSecondPart ? episode.ends > 0 && episode.number != kFinalEpisode
                                                   : episode.ends > 0 && episode.number == kFinalEpisode;
        if (!inOrder) problem(place(index), "event line of part " + std::to_string(part) + " out of order");
        // Counted even when out of order, so that a misplaced second part is not also reported as
        // absent when the episode closes.
        episode.firstParts += part == kFirstPart ? 1 : 0;
        episode.secondParts += part == kSecondPart ? 1 : 0;
        episode.endings += part == kEnding ? 1 : 0;
    }
    // No title bar follows the last episode, so it is closed here. The place reported is one past
    // the last line.
    closeEpisode(talk.size());
    // Also catches a talk that stops early: each of its episodes may be complete and the ending
    // still not be reached.
    if (episode.number != kEpisodeCount || episode.endings != 1) {
        problem(std::string(kSettingFile) + ": " + heroine, "the talk must end with the ending event of episode 4");
    }
}

// Joins the frames of the heroine's own sheet and the two shared ones. A sheet that does not exist
// is left out quietly, and a stamp that needs it is then reported as unknown. Schema errors are
// collected but not passed on, since this check only needs the names.
std::set<std::string> StoryChecker::talkRoomFrames(const std::string& heroine) const {
    std::set<std::string> frames;
    const std::array<std::string, 3> sheets = {"res/image_plists/limeTalk_" + heroine + ".plist",
                                               "res/image_plists/limeTalk.plist", "res/image_plists/public.plist"};
    for (const std::string& sheet : sheets) {
        if (!engine::FileSystem::instance().resourceExists(sheet)) continue;
        std::vector<std::string> errors;
        const auto contents = engine::SpriteFrameCache::readSheet(engine::plist::readResource(sheet), sheet, errors);
        for (const auto& [frame, rect] : contents.frames) frames.insert(frame);
    }
    return frames;
}

// --- the other story files ----------------------------------------------------------------------------

void StoryChecker::checkSaveList(const DataMap& saveList) {
    const DataValue& quests = saveList.get("QuestList");
    if (!quests.isList() || quests.asList().size() != kQuestCount) {
        problem(kSaveListFile, "\"QuestList\" needs the 22 quests");
    }
    for (std::size_t index = 0; index < quests.asList().size(); ++index) {
        const DataValue& quest = quests.asList().at(index);
        const DataList& fields = quest.asList();
        // The size comes before the fields are read by index. A quest is stored as not yet done,
        // so field 0 must be false; a reward count of 0 is refused.
        const bool valid = quest.isList() && fields.size() == kQuestFields && fields.at(0).isBool() &&
                           !fields.at(0).asBool() && !fields.at(1).asString().empty() && fields.at(2).isInt() &&
                           fields.at(2).asInt() >= 0 && fields.at(2).asInt() <= kLastItemType && fields.at(3).isInt() &&
                           fields.at(3).asInt() > 0;
        if (!valid) {
            problem(std::string(kSaveListFile) + ": quest " + std::to_string(index),
                    "[false, text, reward type 0 to 2, positive count] is expected");
        }
    }
    for (const char* heroine : kHeroines) {
        const DataValue& record = saveList.get("clearList").get(heroine);
        // Both counters must be there as numbers; any number is accepted.
        if (!record.get("Good").isInt() || !record.get("Bad").isInt()) {
            problem(kSaveListFile, std::string("\"clearList\" needs \"Good\" and \"Bad\" for ") + heroine);
        }
    }
}

void StoryChecker::checkShopItems(const DataMap& shopItems) {
    const DataValue& rows = shopItems.get("itemList");
    if (!rows.isList() || rows.asList().empty()) {
        problem(kShopFile, "\"itemList\" has no rows");
        return;
    }
    for (std::size_t index = 0; index < rows.asList().size(); ++index) {
        const DataValue& row = rows.asList().at(index);
        const std::string where = std::string(kShopFile) + ": row " + std::to_string(index);
        if (!row.get("cellType").isInt() || !row.get("itemType").isInt()) {
            problem(where, "\"cellType\" and \"itemType\" must be numbers");
            continue;
        }
        for (const ShopKind& kind : kShopKinds) {
            // A row whose "cellType" is not in kShopKinds matches nothing here, so no keys are
            // asked of it.
            if (kind.cellType != row.get("cellType").asInt()) continue;
            for (const char* key : kind.keys) {
                if (!row.asMap().contains(key)) problem(where, std::string("\"") + key + "\" is missing");
            }
        }
    }
}

void StoryChecker::checkShareTexts(const DataMap& shareTexts) {
    for (const char* key : {"Duzave", "Misaki", "Itsuki", "Mayu", kMyPageShareKey}) {
        if (shareTexts.get(key).asString().empty()) problem(kShareFile, std::string("no share text for ") + key);
    }
}

void StoryChecker::checkTalkOrder(const DataMap& talkOrder) {
    // A set drops duplicates, so both tests below are needed: 0, 1, 2, 2 has the right length but
    // lacks 3, while 0, 1, 2, 3, 3 has all the ids but five entries.
    std::set<int> ids;
    for (const DataValue& id : talkOrder.get("limeOrder").asList()) {
        if (id.isInt()) ids.insert(id.asInt());
    }
    if (talkOrder.get("limeOrder").asList().size() != kHeroines.size() || ids != std::set<int>{0, 1, 2, 3}) {
        problem(kOrderFile, "\"limeOrder\" must list the heroines 0 to 3 once each");
    }
}

// Only the outer shape is checked: the chat log is a list and the event log a map. Their contents
// are not looked at.
void StoryChecker::checkStartingLogs(const std::string& heroine, const DataMap& limeLog, const DataMap& eventLog) {
    if (!limeLog.get("saveLimeLog").isList()) problem(heroine, "the starting LIME log needs the list \"saveLimeLog\"");
    if (!eventLog.get("saveEventLog").isMap()) {
        problem(heroine, "the starting event log needs the map \"saveEventLog\"");
    }
}
