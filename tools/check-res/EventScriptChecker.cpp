/*
 * Checks the event scripts of the heroines against fixed rules and hands each finding to problem()
 * as a place and a sentence. Control runs from checkScripts down through checkHeroine and
 * checkScript to checkLine and checkQuestion, and a Place travels along to say where a finding
 * lies. Once a heroine's scripts have been checked one by one, checkEndings and checkGallery
 * compare them with each other. Frame names come from sheetFrames_, so a picture counts as
 * available only if a sheet loaded for that script holds it. A finding does not end the run; a
 * check returns or skips ahead where the steps after it would lack the data they read.
 */
#include "EventScriptChecker.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "TextMeasure.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

using engine::DataList;
using engine::DataMap;
using engine::DataValue;

namespace {

// These names are also the keys under which the scripts and the sheet lists are looked up.
// checkScripts walks this list and not the data, so a heroine missing here is never checked.
constexpr std::array<const char*, 4> kHeroines = {"Duzave", "Misaki", "Itsuki", "Mayu"};
// The values "charaNumber" may take. Each one also names a sheet, so "Boss" leads to
// "charaBoss.plist", and serves as the key into "faceList".
constexpr std::array<std::string_view, 8> kCharacters = {"Duzave",       "Misaki",    "Itsuki", "Mayu",
                                                         "Duzavefather", "DuzaveMad", "Lilian", "Boss"};
// The order matters: checkEndings takes the first entry as the reference and compares the others
// with it.
constexpr std::array<const char*, 4> kEndings = {"Good1", "Good2", "Bad1", "Bad2"};
// The endings reached with an intimacy of 80 or more: the ending screen uncovers the still they leave.
constexpr std::array<const char*, 2> kStillEndings = {"Good2", "Bad2"};
// The gallery's places: stills 1 to 3 of every heroine and かすみ's opening still, number 4.
constexpr int kFirstStill = 1;
constexpr int kLastStill = 3;
constexpr const char* kOpeningHeroine = "Duzave";
constexpr int kOpeningStill = 4;
// The effects are texts, the digits included: "animationTag" must hold the text "3", because the
// number 3 already fails its kind in checkKeys.
constexpr std::array<std::string_view, 5> kEffects = {"0", "blackFade", "whiteFade", "shakeWindow", "3"};
// Episodes 1 to 3 each hold a list of two scripts. Episode 4 holds a map from ending name to
// script instead, which is why checkHeroine handles it apart.
constexpr int kPartEpisodes = 3;
constexpr int kFinalEpisode = 4;
constexpr std::size_t kPartsPerEpisode = 2;
constexpr int kOrdinaryTag = 0;
constexpr int kQuestionTag = 1;
constexpr int kUnanswered = -1;
constexpr std::size_t kMaxAnswers = 3;
constexpr int kMinHeart = -3;
constexpr int kMaxHeart = 3;
constexpr int kNamesInName = 1;
constexpr int kNamesInMessage = 3;
// The message box: 19 full-width characters a line, four lines; a choice button holds 18.
constexpr double kBoxLineWidth = 19;
constexpr std::size_t kBoxLines = 4;
constexpr double kButtonWidth = 18;
constexpr const char* kSheetFolder = "res/image_plists/";
// A figure's parts take their frames from the character's own sheet, by name from the frame cache.
constexpr const char* kFigureSheetPrefix = "chara";
constexpr const char* kFigureSheetSuffix = ".plist";
// The answer-reselect button that any answer below the best may bring up.
constexpr const char* kReselectFrame = "button_talk_movie_2.png";
// The sheets the event layout itself loads.
constexpr std::array<const char*, 2> kLayoutSheets = {"public.plist", "eventScene.plist"};

// kindName uses the value of an enumerator as an index, so a new kind needs its text at the same
// position there and a case in hasKind.
enum class Kind { Int, Number, Bool, String, List, Any };

struct KeyRule {
    std::string_view key;
    Kind kind;
};

// Every key the line interpreter, the text machine and the choices read, with its type.
constexpr std::array<KeyRule, 21> kKeys = {{{"talkTag", Kind::Int},          {"talkerTag", Kind::Int},
                                            {"uiMode", Kind::Bool},          {"drawItemName", Kind::String},
                                            {"name", Kind::String},          {"message", Kind::String},
                                            {"charaVisible", Kind::Bool},    {"charaNumber", Kind::String},
                                            {"faceName", Kind::String},      {"eventCharaZoom", Kind::Number},
                                            {"animationTag", Kind::String},  {"eventSeNumber", Kind::Int},
                                            {"eventBgmNumber", Kind::Int},   {"eventBgmOff", Kind::Any},
                                            {"backGround", Kind::String},    {"still", Kind::Int},
                                            {"eventQuestionPos", Kind::Int}, {"questionList", Kind::List},
                                            {"answerList", Kind::List},      {"heart", Kind::Int},
                                            {"finalJudge", Kind::Bool}}};
// Keys only an answer on a choice button carries.
constexpr std::array<std::string_view, 2> kAnswerKeys = {"heart", "finalJudge"};

// The parameter is a string_view so that the comparison goes by characters even for lists of const
// char*. Comparing two const char* would compare addresses.
bool isListed(std::string_view name, const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The switch has no default and covers each enumerator; the return after it is reached only by a
// value outside the enumeration.
bool hasKind(const DataValue& value, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return value.isInt();
        case Kind::Number:
            return value.isNumber();
        case Kind::Bool:
            return value.isBool();
        case Kind::String:
            return value.isString();
        case Kind::List:
            return value.isList();
        case Kind::Any:
            return true;
    }
    return false;
}

// The texts stand in the order of Kind and complete the sentence "must be ...". A kind beyond the
// end of the array makes at() throw.
const char* kindName(Kind kind) {
    constexpr std::array<const char*, 6> names = {"a whole number", "a number", "true or false",
                                                  "a text",         "a list",   "anything"};
    return names.at(static_cast<std::size_t>(kind));
}

// One answer with the key "finalJudge" is enough, whatever its value. A decision with the key on
// only one of two answers is therefore still recognised, and checkEndings can report the answer
// that lacks it.
bool isDecision(const DataValue& line) {
    if (!line.isMap() || !line.get("questionList").isList()) return false;
    const DataList& answers = line.get("questionList").asList();
    return std::any_of(answers.begin(), answers.end(),
                       [](const DataValue& answer) { return answer.isMap() && answer.asMap().contains("finalJudge"); });
}

// Gives {1, 2, 3} for "Misaki" and {1, 2, 3, 4} for the opening heroine. checkGallery uses the set
// both ways: as the stills allowed and as the stills that must be reached.
std::set<int> galleryStills(const std::string& heroine) {
    std::set<int> stills;
    for (int still = kFirstStill; still <= kLastStill; ++still) stills.insert(still);
    if (heroine == kOpeningHeroine) stills.insert(kOpeningStill);
    return stills;
}

// The still numbers a script shows, its reactions' included.
std::set<int> stillsShown(const DataValue& lines) {
    std::set<int> stills;
    // Only a whole number counts as a still. A value of another type is left to checkKeys, which
    // reports it with its exact place.
    const auto add = [&](const DataValue& line) {
        if (line.get("still").isInt()) stills.insert(line.get("still").asInt());
    };
    for (const DataValue& line : lines.asList()) {
        add(line);
        for (const DataValue& reaction : line.get("answerList").asList()) add(reaction);
    }
    return stills;
}

// True if an answer has a heart value other than 0; a question whose answers all carry 0 leaves
// the intimacy alone and may stand anywhere.
bool movesIntimacy(const DataValue& line) {
    if (!line.isMap() || !line.get("questionList").isList()) return false;
    const DataList& answers = line.get("questionList").asList();
    return std::any_of(answers.begin(), answers.end(),
                       [](const DataValue& answer) { return answer.get("heart").asInt() != 0; });
}

}  // namespace

struct EventScriptChecker::Place {
    std::string file;
    std::string heroine;
    std::string part;  // "Part1 part 0", "Part4 Good1"
    std::optional<std::size_t> line;
    std::string detail;  // "answer 1", "reaction 0", or empty for the line itself
    [[nodiscard]] std::string text() const {
        std::string out = file + ": " + heroine + ", " + part;
        if (line) out += ", line " + std::to_string(*line);
        return detail.empty() ? out : out + ", " + detail;
    }
    // Drops the detail, which belonged to the former line, while with() keeps the line and
    // replaces only the detail.
    [[nodiscard]] Place at(std::size_t index) const { return {file, heroine, part, index, {}}; }
    [[nodiscard]] Place with(const std::string& what) const { return {file, heroine, part, line, what}; }
};

// Builds the lookup that reads sheets from the resources: it takes a sheet's file name without its
// folder and returns the names of its frames. The rectangles are dropped, since the checks only
// ask whether a name exists.
EventScriptChecker::SheetFrames EventScriptChecker::resourceSheets() {
    return [](const std::string& sheet) {
        std::set<std::string> frames;
        const std::string path = kSheetFolder + sheet;
        // A sheet that does not exist counts as one without frames, so a line that needs a picture
        // from it is reported by checkLine.
        if (!engine::FileSystem::instance().resourceExists(path)) return frames;
        std::vector<std::string> errors;
        const auto contents = engine::SpriteFrameCache::readSheet(engine::plist::readResource(path), path, errors);
        for (const auto& [frame, rect] : contents.frames) frames.insert(frame);
        return frames;
    };
}

void EventScriptChecker::checkScripts(const std::string& file, const DataValue& eventTalk, const DataMap& setting) {
    for (const char* heroine : kHeroines) {
        checkHeroine(file, heroine, eventTalk.get(heroine), setting);
    }
}

// The order is deliberate: the shape of the data is tested first, then each script alone, then the
// scripts against each other. Without a map of parts there is nothing to look up, so one finding
// stands for the whole heroine.
void EventScriptChecker::checkHeroine(const std::string& file, const std::string& heroine, const DataValue& parts,
                                      const DataMap& setting) {
    if (!parts.isMap()) {
        problem(file + ": " + heroine, "no event scripts");
        return;
    }
    const DataValue& sheets = setting.get("eventLoadTextureList").get(heroine);
    const DataValue& faces = setting.get("faceList");
    for (int episode = 1; episode <= kPartEpisodes; ++episode) {
        const std::string key = "Part" + std::to_string(episode);
        const DataValue& scripts = parts.get(key);
        // Exactly two scripts are required, since the loop below reads positions 0 and 1. An
        // episode of another shape is skipped, and the remaining ones are still checked.
        if (!scripts.isList() || scripts.asList().size() != kPartsPerEpisode) {
            problem(file + ": " + heroine + ", " + key, "a first and a second part are expected");
            continue;
        }
        for (std::size_t part = 0; part < kPartsPerEpisode; ++part) {
            const Place place{file, heroine, key + " part " + std::to_string(part), {}, {}};
            checkScript(place, scripts.at(part), sheets.get(key).at(part), faces);
            // checkScript does not know which episode it is reading, so the ban on final decisions
            // in episodes 1 to 3 is applied here.
            for (std::size_t index = 0; index < scripts.at(part).asList().size(); ++index) {
                if (isDecision(scripts.at(part).at(index))) {
                    problem(place.at(index).text(), "a final decision belongs to the endings of episode 4");
                }
            }
        }
    }
    const std::string finalKey = "Part" + std::to_string(kFinalEpisode);
    const DataValue& endings = parts.get(finalKey);
    const Place finalPart{file, heroine, finalKey, {}, {}};
    // A separate pass makes sure all four endings are lists before one of them is checked. If one
    // is missing, the return skips the checks of the endings and of the gallery, which read them
    // by name.
    for (const char* ending : kEndings) {
        if (!endings.get(ending).isList()) {
            problem(finalPart.text(), std::string("the ending ") + ending + " is missing");
            return;
        }
    }
    for (const char* ending : kEndings) {
        checkScript({file, heroine, finalKey + " " + ending, {}, {}}, endings.get(ending),
                    sheets.get(finalKey).get(ending), faces);
    }
    checkEndings(finalPart, endings);
    checkGallery(file, heroine, parts);
}

// Compares the stills shown by all scripts of one heroine with her gallery, in both directions: a
// still shown must have a place, and a place must be reached by some script.
void EventScriptChecker::checkGallery(const std::string& file, const std::string& heroine, const DataValue& parts) {
    const std::string where = file + ": " + heroine;
    // Which stills each script shows, by its place ("Part1 part 0", "Part4 Good2").
    std::vector<std::pair<std::string, std::set<int>>> shown;
    // This walks the data itself, not the expected keys, so additional parts count too. An episode
    // is either a list or a map, and the two inner loops rely on the accessor for the other shape
    // giving nothing to walk.
    for (const auto& [key, scripts] : parts.asMap()) {
        for (std::size_t part = 0; part < scripts.asList().size(); ++part) {
            shown.emplace_back(key + " part " + std::to_string(part), stillsShown(scripts.at(part)));
        }
        for (const auto& [ending, lines] : scripts.asMap()) shown.emplace_back(key + " " + ending, stillsShown(lines));
    }
    const std::set<int> gallery = galleryStills(heroine);
    std::set<int> reached;
    for (const auto& [script, stills] : shown) {
        // stills is a set, so a still shown on several lines of one script is reported once for
        // that script.
        for (int still : stills) {
            if (!gallery.contains(still)) {
                problem(where + ", " + script, "still " + std::to_string(still) + " has no place in the gallery");
            }
        }
        reached.insert(stills.begin(), stills.end());
    }
    for (int still : gallery) {
        if (!reached.contains(still)) {
            problem(where, "no script shows still " + std::to_string(still) + ": the gallery never unlocks it");
        }
    }
    // A high ending announces a new still: the one it leaves must be shown by no other script.
    const std::string finalKey = "Part" + std::to_string(kFinalEpisode);
    for (const char* ending : kStillEndings) {
        const DataList& lines = parts.get(finalKey).get(ending).asList();
        const DataValue& last = lines.at(lines.size() - 1);
        if (!last.get("still").isInt()) continue;
        const int still = last.get("still").asInt();
        // Must be spelled exactly like the names collected in shown, for example "Part4 Good2".
        // Otherwise the ending would not recognise itself in the loop below and would be reported
        // for its own still.
        const std::string own = finalKey + " " + ending;
        for (const auto& [script, stills] : shown) {
            if (script != own && stills.contains(still)) {
                problem(where + ", " + own, "its still " + std::to_string(still) + " is also shown by " + script +
                                                ": it uncovers nothing new");
            }
        }
    }
}

// Merges the frames of the layout's sheets and of the script's own into one set. Which sheet a
// frame came from is lost, so later checks can only ask for frame names.
std::set<std::string> EventScriptChecker::framesOf(const DataValue& sheets) const {
    std::set<std::string> frames;
    const auto add = [&](const std::string& sheet) { frames.merge(sheetFrames_(sheet)); };
    for (const char* sheet : kLayoutSheets) add(sheet);
    for (const DataValue& sheet : sheets.asList()) {
        if (sheet.isString()) add(sheet.asString());
    }
    return frames;
}

// Checks one script on its own. A missing sheet list is reported but does not stop the check: the
// script is then judged with the frames of the layout's sheets alone.
void EventScriptChecker::checkScript(const Place& script, const DataValue& lines, const DataValue& sheets,
                                     const DataValue& faces) {
    if (!sheets.isList()) problem(script.text(), "\"eventLoadTextureList\" names no sheets for this script");
    if (!lines.isList() || lines.asList().empty()) {
        problem(script.text(), "the script has no lines");
        return;
    }
    const std::set<std::string> frames = framesOf(sheets);
    bool asks = false;
    for (std::size_t index = 0; index < lines.asList().size(); ++index) {
        const Place place = script.at(index);
        const DataValue& line = lines.at(index);
        // The steps below read "talkTag" as a number and the line as a map, so a line without them
        // gets this one finding and is skipped.
        if (!line.isMap() || !line.get("talkTag").isInt()) {
            problem(place.text(), "a line is a map with the whole number \"talkTag\"");
            continue;
        }
        const bool question = line.get("talkTag").asInt() == kQuestionTag;
        // The two sides must agree, which catches both mistakes at once: talkTag 1 without
        // "questionList" and talkTag 0 with it. The message then depends on which side is true.
        if (question != line.asMap().contains("questionList")) {
            problem(place.text(), question ? "a question (talkTag 1) needs its answers in \"questionList\""
                                           : "a line with answers is played only as a question (talkTag 1)");
        }
        if (!question && line.get("talkTag").asInt() != kOrdinaryTag) {
            problem(place.text(), "talkTag " + std::to_string(line.get("talkTag").asInt()) + " is no event line");
        }
        checkLine(place, line, frames, faces);
        // Needed beside checkLine, because answers go through checkLine as well and the key table
        // therefore accepts "heart" and "finalJudge".
        rejectAnswerKeys(place, line.asMap());
        if (question) checkQuestion(place, line.asMap(), frames, faces);
        asks = asks || question;
    }
    // Tested after the loop so that a script with several questions gets this finding once.
    if (asks && !frames.contains(kReselectFrame)) {
        problem(script.text(), std::string("a question may offer the answer reselect: preload the sheet with \"") +
                                   kReselectFrame + "\"");
    }
}

// Looks up each key of the line in kKeys. A misspelt key is reported as unknown, and a known key
// with the wrong type names the type it needs. A new key needs a row in the table before a script
// can use it.
void EventScriptChecker::checkKeys(const Place& place, const DataMap& line) {
    for (const auto& [key, value] : line) {
        const auto rule = std::find_if(kKeys.begin(), kKeys.end(), [&](const KeyRule& r) { return r.key == key; });
        if (rule == kKeys.end()) {
            problem(place.text(), "unknown key \"" + key + "\"");
        } else if (!hasKind(value, rule->kind)) {
            problem(place.text(), "\"" + key + "\" must be " + kindName(rule->kind));
        }
    }
}

void EventScriptChecker::rejectAnswerKeys(const Place& place, const DataMap& line) {
    for (std::string_view key : kAnswerKeys) {
        if (line.contains(key)) problem(place.text(), "\"" + std::string(key) + "\" belongs to an answer");
    }
}

// Holds the rules shared by ordinary lines, answers and reactions; what applies to only one of
// them is checked by the caller. Except for the unknown keys and types handled by checkKeys,
// optional keys are judged only if present.
void EventScriptChecker::checkLine(const Place& place, const DataValue& line, const std::set<std::string>& frames,
                                   const DataValue& faces) {
    const DataMap& keys = line.asMap();
    checkKeys(place, keys);
    // formatProblem returns a description of the fault, and an empty text means there is none. The
    // last argument is the limit that differs between a name, 1, and a message, 3.
    if (const std::string fault = textmeasure::formatProblem(line.get("name").asString(), kNamesInName);
        !fault.empty()) {
        problem(place.text(), "the name has " + fault);
    }
    const std::string& message = line.get("message").asString();
    if (const std::string fault = textmeasure::formatProblem(message, kNamesInMessage); !fault.empty()) {
        problem(place.text(), "the message has " + fault);
    }
    if (textmeasure::widestLine(message) > kBoxLineWidth || textmeasure::lineCount(message) > kBoxLines) {
        problem(place.text(), "the message does not fit the message box (four lines of 19 characters)");
    }
    if (const std::string word = textmeasure::brokenWord(message); !word.empty()) {
        problem(place.text(), "the message breaks a line inside a word (" + word + ")");
    }
    const std::string& character = line.get("charaNumber").asString();
    if (keys.contains("charaNumber") && !isListed(character, kCharacters)) {
        problem(place.text(), "\"" + character + "\" has no figure");
    }
    if (keys.contains("charaNumber") && isListed(character, kCharacters)) {
        const std::string sheet = kFigureSheetPrefix + character + kFigureSheetSuffix;
        // The script's frames no longer tell their sheet, so the sheet is recognised by its
        // contents: each of its frames must be among them. std::includes needs both ranges sorted,
        // which std::set provides.
        const std::set<std::string> figure = sheetFrames_(sheet);
        if (!std::includes(frames.begin(), frames.end(), figure.begin(), figure.end())) {
            problem(place.text(),
                    "the faces of " + character + " need \"" + sheet + "\" among the sheets this script loads");
        }
    }
    // Faces are stored per character, so a face without "charaNumber" cannot be looked up. With
    // it, "faceList" must hold a map under the character and then under the face name.
    if (keys.contains("faceName") && !keys.contains("charaNumber")) {
        problem(place.text(), "a face is shown only with the character's \"charaNumber\"");
    } else if (keys.contains("faceName") && !faces.get(character).get(line.get("faceName").asString()).isMap()) {
        problem(place.text(), character + " has no face \"" + line.get("faceName").asString() + "\" in \"faceList\"");
    }
    if (keys.contains("animationTag") && !isListed(line.get("animationTag").asString(), kEffects)) {
        problem(place.text(), "no screen effect \"" + line.get("animationTag").asString() + "\"");
    }
    // The frame name is built by the caller even if the key is absent; the test for the key keeps
    // such a name from being reported.
    const auto requireFrame = [&](const char* key, const std::string& frame) {
        if (keys.contains(key) && !frames.contains(frame)) {
            problem(place.text(), "\"" + frame + "\" is in no sheet this script loads");
        }
    };
    requireFrame("backGround", line.get("backGround").asString() + ".jpg");
    // Stills belong to the heroine whose script this is, not to the figure shown: still 2 in a
    // script of Misaki needs "Misaki_still_2.jpg". Backgrounds also get ".jpg" added, whereas
    // "drawItemName" must already be the full frame name.
    requireFrame("still", place.heroine + "_still_" + std::to_string(line.get("still").asInt()) + ".jpg");
    requireFrame("drawItemName", line.get("drawItemName").asString());
}

// Checks what a question has beyond an ordinary line, which checkScript has already passed through
// checkLine. Answers and reactions go through checkLine too, each with a place that names its
// number.
void EventScriptChecker::checkQuestion(const Place& place, const DataMap& line, const std::set<std::string>& frames,
                                       const DataValue& faces) {
    if (line.get("eventQuestionPos").asInt() != kUnanswered) {
        problem(place.text(), "a shipped question is unanswered (\"eventQuestionPos\" -1)");
    }
    const DataValue& answers = line.get("questionList");
    if (!answers.isList() || answers.asList().empty() || answers.asList().size() > kMaxAnswers) {
        problem(place.text(), "a question offers one to three answers");
        return;
    }
    const DataValue& reactions = line.get("answerList");
    // "answerList" may be left out altogether. If it is present, it must pair with the answers by
    // position, so three answers need three reactions.
    if (line.contains("answerList") && (!reactions.isList() || reactions.asList().size() != answers.asList().size())) {
        problem(place.text(), "\"answerList\" needs one reaction for each answer");
    }
    for (std::size_t index = 0; index < answers.asList().size(); ++index) {
        const Place answer = place.with("answer " + std::to_string(index));
        const DataValue& choice = answers.at(index);
        if (!choice.isMap() || !choice.get("message").isString() || !choice.get("name").isString() ||
            !choice.get("heart").isInt()) {
            problem(answer.text(), "an answer needs the texts \"message\" and \"name\" and the number \"heart\"");
            continue;
        }
        // An answer is first held to the rules of a line, then to the tighter ones of its button:
        // a text 19 wide passes the message box here and fails the limit of 18 below.
        checkLine(answer, choice, frames, faces);
        const int heart = choice.get("heart").asInt();
        // Both bounds are allowed, so -3 and 3 pass and 4 is reported.
        if (heart < kMinHeart || heart > kMaxHeart) {
            problem(answer.text(), "hearts from -3 to +3 are expected, not " + std::to_string(heart));
        }
        const std::string& text = choice.get("message").asString();
        if (text.find('%') != std::string::npos)
            problem(answer.text(), "the choice button shows its text raw: no \"%\"");
        if (textmeasure::widestLine(text) > kButtonWidth || textmeasure::lineCount(text) > 1) {
            problem(answer.text(), "the answer does not fit its choice button");
        }
    }
    for (std::size_t index = 0; index < reactions.asList().size(); ++index) {
        const Place reaction = place.with("reaction " + std::to_string(index));
        const DataValue& shown = reactions.at(index);
        if (!shown.isMap()) {
            problem(reaction.text(), "a reaction is a line map");
            continue;
        }
        rejectAnswerKeys(reaction, shown.asMap());
        // checkKeys knows "questionList" as a valid key, so a nested question has to be refused
        // here.
        if (shown.asMap().contains("questionList")) problem(reaction.text(), "a reaction cannot ask again");
        checkLine(reaction, shown, frames, faces);
    }
}

// Works in two stages: it finds the final decision in each ending, then compares the endings up to
// that point. The caller must have made sure that all four are lists.
void EventScriptChecker::checkEndings(const Place& part, const DataValue& endings) {
    // Where each ending makes the final decision.
    std::array<std::optional<std::size_t>, kEndings.size()> decisions;
    for (std::size_t e = 0; e < kEndings.size(); ++e) {
        const DataList& lines = endings.get(kEndings[e]).asList();
        const Place ending{part.file, part.heroine, part.part + " " + kEndings[e], {}, {}};
        for (std::size_t index = 0; index < lines.size(); ++index) {
            if (!isDecision(lines.at(index))) continue;
            // The first decision found is the one that counts; later ones are reported and leave
            // its position unchanged.
            if (decisions[e]) {
                problem(ending.at(index).text(), "a second final decision");
                continue;
            }
            decisions[e] = index;
            // Collects which outcomes the answers offer, so two answers that both lead to the good
            // side are reported, as are two bad ones.
            bool good = false;
            bool bad = false;
            for (const DataValue& answer : lines.at(index).get("questionList").asList()) {
                if (!answer.asMap().contains("finalJudge")) {
                    problem(ending.at(index).text(), "every answer of the final decision needs \"finalJudge\"");
                }
                (answer.get("finalJudge").asBool() ? good : bad) = true;
            }
            if (!good || !bad) problem(ending.at(index).text(), "the final decision offers a good and a bad answer");
        }
        if (!decisions[e]) {
            problem(ending.text(), "no final decision (answers with \"finalJudge\")");
            continue;
        }
        // Starts one line after the decision, because the answers of the decision itself may still
        // carry hearts.
        for (std::size_t index = *decisions[e] + 1; index < lines.size(); ++index) {
            if (movesIntimacy(lines.at(index))) {
                problem(ending.at(index).text(),
                        "hearts after the final decision may switch to the other ending halfway through");
            }
        }
        // Only the endings in kStillEndings need a still, and it has to stand on the very last
        // line, which is also where checkGallery reads it.
        const bool wantsStill = isListed(std::string_view(kEndings[e]), kStillEndings);
        if (wantsStill && !lines.empty() && !lines.at(lines.size() - 1).asMap().contains("still")) {
            problem(ending.at(lines.size() - 1).text(), "the last line leaves no still for the ending screen");
        }
    }
    // Until the decision the ending is taken by the intimacy and an earlier decision: all four must
    // tell the same story there, line for line, the decision's answers included.
    if (!std::all_of(decisions.begin(), decisions.end(), [](const auto& d) { return d.has_value(); })) return;
    // From here on each ending has a decision, so the optionals can be read. The first ending is
    // the reference, and matching it makes the others match each other.
    const DataList& first = endings.get(kEndings[0]).asList();
    for (std::size_t e = 1; e < kEndings.size(); ++e) {
        const DataList& lines = endings.get(kEndings[e]).asList();
        const Place ending{part.file, part.heroine, part.part + " " + kEndings[e], {}, {}};
        // Decisions at different positions make a line for line comparison pointless, so this
        // ending gets one finding instead of many. Equal positions also keep the indexes below
        // inside both scripts.
        if (*decisions[e] != *decisions[0]) {
            problem(ending.at(*decisions[e]).text(),
                    std::string("the final decision stands at another line than in ") + kEndings[0]);
            continue;
        }
        for (std::size_t index = 0; index < *decisions[0]; ++index) {
            if (!(lines.at(index) == first.at(index))) {
                problem(ending.at(index).text(),
                        std::string("differs from ") + kEndings[0] + " before the final decision");
            }
        }
        // Of the decision line only the answers have to agree. Its other keys, such as the
        // reactions in "answerList", may differ from ending to ending.
        if (!(lines.at(*decisions[0]).get("questionList") == first.at(*decisions[0]).get("questionList"))) {
            problem(ending.at(*decisions[0]).text(), std::string("the decision's answers differ from ") + kEndings[0]);
        }
    }
}
