// Which script the event plays and the text machine that walks it: ordinary lines, a question
// waiting for its answer, an answer given earlier shown again, the heroine's reaction; and the
// typewriter that reveals the current line by whole UTF-8 characters.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/EventDefaults.h"
#include "core/EventLog.h"
#include "core/GameManager.h"
#include "core/LimeTypes.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/SettingsStore.h"
#include "engine/render/Label.h"
#include "events/EventKeys.h"
#include "events/EventScene.h"

namespace {

constexpr const char* kTag = "EventScene";

engine::SettingsStore& store() { return engine::SettingsStore::instance(); }

}  // namespace

// Two independent choices make the name: the judgement picks Good or Bad, the intimacy picks 2 or
// 1. The threshold itself counts as high, so a true judgement at exactly kHighEndingIntimacy gives
// "Good2" and one point less gives "Good1".
const char* EventScene::endingVariant(bool finalJudge, int intimacy) {
    const bool high = intimacy >= kHighEndingIntimacy;
    if (finalJudge) return high ? "Good2" : "Good1";
    return high ? "Bad2" : "Bad1";
}

std::string EventScene::currentEndingVariant() const {
    const bool judge = store().getBool(eventKey::heroineKey(eventKey::kFinalJudge, currentCharaName), false);
    return endingVariant(judge, wholeIntimacy());
}

engine::DataList EventScene::getEveneTalkList() const { return currentScript(); }

// Returns a reference into the loaded event log, not a copy, so code that may write the log while
// a line is shown has to copy the line first, as setNormalText does.
const engine::DataList& EventScene::currentScript() const {
    const std::string partKey = store().getString(eventKey::heroineKey(eventKey::kPartSelect, currentCharaName));
    const engine::DataValue& scripts = GameManager::getInstance()->eventLogMap.get(EventLog::kScriptsKey).get(partKey);
    const bool final = playedEpisode() == kFinalEpisode;
    // The final episode keeps its scripts in a map by ending name, other episodes in a list by
    // part number. A negative part is raised to 0 first, as the cast to an unsigned index would
    // turn it into a huge one.
    const engine::DataValue& script =
        final ? scripts.get(currentEndingVariant()) : scripts.at(static_cast<std::size_t>(std::max(playedPart(), 0)));
    if (!script.isList()) {
        const std::string place = final ? currentEndingVariant() : std::to_string(playedPart());
        engine::Log::warning(kTag, "%s's event log has no script %s/%s", currentCharaName.c_str(), partKey.c_str(),
                             place.c_str());
    }
    return script.asList();
}

// Makes sure that what currentScript() will look up is a list with at least one line, filling gaps
// from the shipped starting log. False means that a script which may be needed is usable in
// neither source.
bool EventScene::restoreMissingScripts() {
    const std::string partKey = store().getString(eventKey::heroineKey(eventKey::kPartSelect, currentCharaName));
    const EventDefaults defaults = EventDefaults::loadResource();
    const engine::DataValue* startingLog = defaults.startingLog(currentCharaName);
    const engine::DataValue& shipped = startingLog ? startingLog->get(partKey) : engine::DataValue::null();
    engine::DataValue& scripts = GameManager::getInstance()->eventLogMap[EventLog::kScriptsKey].map()[partKey];
    const auto usable = [](const engine::DataValue& script) { return script.isList() && !script.asList().empty(); };
    // Every script this event may play: its part, or in the final episode each ending, since the
    // ending is chosen afresh at every step.
    std::vector<std::pair<std::string, engine::DataValue*>> places;
    // Runs parallel to places: the same index holds the slot in the event log and the shipped
    // script that may fill it.
    std::vector<const engine::DataValue*> replacements;
    if (playedEpisode() == kFinalEpisode) {
        for (const char* ending : kEndingVariants) {
            places.emplace_back(ending, &scripts.map()[ending]);
            replacements.push_back(&shipped.get(ending));
        }
    } else {
        const auto part = static_cast<std::size_t>(std::max(playedPart(), 0));
        // Grows until the played part has a slot: with one script present and part 2 wanted, two
        // empty values are added. The slot's address is taken after that, since growing the list
        // could move its elements.
        engine::DataList& parts = scripts.list();
        while (parts.size() <= part) parts.push_back(engine::DataValue());
        places.emplace_back(std::to_string(part), &parts[part]);
        replacements.push_back(&shipped.at(part));
    }
    bool restored = false;
    for (std::size_t index = 0; index < places.size(); ++index) {
        auto& [place, script] = places[index];
        if (usable(*script)) continue;
        if (!usable(*replacements[index])) {
            engine::Log::error(kTag,
                               "%s's script %s/%s is missing from her event log and from %s; the part is left unplayed",
                               currentCharaName.c_str(), partKey.c_str(), place.c_str(), EventDefaults::kFileName);
            return false;
        }
        engine::Log::warning(kTag, "%s's event log has no usable script %s/%s; the one of %s is played",
                             currentCharaName.c_str(), partKey.c_str(), place.c_str(), EventDefaults::kFileName);
        *script = *replacements[index];
        restored = true;
    }
    if (restored)
        SaveFile::writeWorking(GameManager::getInstance()->eventLogMap, EventLog::fileNameFor(currentCharaName));
    return true;
}

engine::DataMap EventScene::currentLine() const {
    return currentScript().at(static_cast<std::size_t>(std::max(talkPos, 0))).asMap();
}

// Plays one step per call and leaves textMode set for the next. For an answered question at
// position 4 with answer 1, successive calls show the question, its answer 1 and reaction 1, and
// ordinary play goes on at position 5.
void EventScene::setText() {
    // Taken before the switch because the steps below change textMode; savePhase keeps the phase
    // being shown.
    savePhase = textMode;
    switch (textMode) {
        case normalText:
            setNormalText();
            break;
        case answerEcho: {
            const engine::DataValue question = currentLine();
            const engine::DataValue& answers = question.get(lineKey::kQuestionList);
            const int chosen = question.get(lineKey::kQuestionPos).asInt();
            if (chosen < 0 || static_cast<std::size_t>(chosen) >= answers.asList().size()) {
                engine::Log::warning(kTag, "line %d of %s's script records answer %d of %zu; shown without it", talkPos,
                                     currentCharaName.c_str(), chosen, answers.asList().size());
            } else {
                setEventData(answers.at(static_cast<std::size_t>(chosen)).asMap());
            }
            // Set for a bad index as well, so the event moves on to the reaction instead of
            // stopping here.
            textMode = reactionText;
            break;
        }
        case reactionText:
            setAnswerAfterText();
            break;
        default:
            // questionText waits for the player; other values do nothing.
            break;
    }
}

void EventScene::setNormalText() {
    lineCount = static_cast<int>(currentScript().size());
    if (talkPos < 0 || talkPos >= lineCount) return;
    // A copy: showing the line may write into the event log.
    const engine::DataMap line = currentLine();
    if (!line.contains(lineKey::kTalkTag)) {
        engine::Log::warning(kTag, "line %d of %s's script has no \"%s\"; played as an ordinary line", talkPos,
                             currentCharaName.c_str(), lineKey::kTalkTag);
    }
    setEventData(line);
    const bool question = line.get(lineKey::kTalkTag).asInt() == talkQuestion;
    if (question && line.get(lineKey::kQuestionList).asList().empty()) {
        // Nothing to choose would hold the event for ever: the line plays as an ordinary one.
        engine::Log::warning(kTag, "question %d of %s's script has no \"%s\"; played as an ordinary line", talkPos,
                             currentCharaName.c_str(), lineKey::kQuestionList);
    } else if (question) {
        // A question without the key counts as not answered yet.
        if (!line.contains(lineKey::kQuestionPos) || line.get(lineKey::kQuestionPos).asInt() == kUnanswered) {
            if (switchGuard) switchGuard->setVisible(true);
            setQuestion();
            textMode = questionText;
        } else {
            store().setBool(eventKey::heroineKey(eventKey::kIsAnswer, currentCharaName), true);
            store().flush();
            textMode = answerEcho;
        }
        // talkPos stays on the question, because the answer and the reaction are both read from
        // that same line; setAnswerAfterText moves it on.
        return;
    }
    ++talkPos;
    store().setInt(eventKey::heroineKey(eventKey::kTalkPos, currentCharaName), talkPos);
    store().flush();
}

// Shows the reaction whose index equals the stored answer and then hands back to ordinary lines.
// With no list of reactions it steps straight past the question.
void EventScene::setAnswerAfterText() {
    const std::string countKey = eventKey::heroineKey(eventKey::kReactionCount, currentCharaName);
    const int count = store().getInt(countKey, 0);
    // A copy of the question, held for the whole method: reactions points into it, and talkPos
    // moves before the reaction is shown.
    const engine::DataValue question = currentLine();
    if (!question.asMap().contains(lineKey::kAnswerList)) {
        ++talkPos;
        textMode = normalText;
        return;
    }
    const engine::DataList& reactions = question.get(lineKey::kAnswerList).asList();
    const int chosen = question.get(lineKey::kQuestionPos).asInt();
    store().setInt(countKey, count + 1);
    ++talkPos;
    store().setInt(eventKey::heroineKey(eventKey::kTalkPos, currentCharaName), talkPos);
    typedBytes = 0;
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= reactions.size()) {
        engine::Log::warning(kTag, "question %d of %s's script has no reaction %d; none shown", talkPos - 1,
                             currentCharaName.c_str(), chosen);
    } else {
        setEventData(reactions.at(static_cast<std::size_t>(chosen)).asMap());
    }
    store().setBool(eventKey::heroineKey(eventKey::kIsAnswer, currentCharaName), false);
    store().flush();
    textMode = normalText;
}

// One tick of the reveal: shows the first typedBytes bytes, then adds the length of the next
// character. For "aあ", four bytes long, the ticks show nothing, "a", then the whole text, as
// typedBytes goes 0, 1, 4 and 5; the tick that finds 5 treats the line as done.
void EventScene::autoText(float) {
    const std::size_t length = lineText.size();
    if (typedBytes > length) {
        if (glyphImage) glyphImage->setVisible(true);
        // The timer goes on ticking after the text is complete, so messageBarShown keeps the bar's
        // animation from starting again on each tick.
        if (textMode == questionText && !messageBarShown) {
            animationMessageBar(true);
            messageBarShown = true;
        }
        return;
    }
    if (glyphImage) glyphImage->setVisible(false);
    // The terminating zero counts as a one-byte step, so the tick after the whole text marks it done.
    const auto lead = typedBytes < length ? static_cast<unsigned char>(lineText[typedBytes]) : 0;
    if (messageLabel) messageLabel->setString(std::string_view(lineText).substr(0, typedBytes));
    const auto step = static_cast<unsigned>(engine::utf8::leadLength(lead));
    // A lead byte whose sequence the text cuts short still ends exactly at the text's end.
    typedBytes = typedBytes < length ? std::min(typedBytes + step, static_cast<unsigned>(length)) : typedBytes + step;
}

void EventScene::startTypewriter(engine::Duration delay) {
    schedule(
        kTypewriterTimer, [this](float dt) { autoText(dt); }, engine::seconds(kTypewriterSeconds), kRepeatForever,
        delay);
}
