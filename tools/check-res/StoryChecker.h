#pragma once
// Checks the shipped story data against what the game does with it. In the setting data: every talk
// entry has the keys and types its kind needs, questions have one to three answers with hearts from -3
// to +3 and a reply for each, texts use "%" only as "%s" (at most two) or "%%" where the game formats
// them and not at all where it shows them raw, every picture, stamp and scene picture a line names
// exists, each episode opens with its title bar (0, 2, 4 and 6, their places in the title list) and holds
// its event lines and its end in order, and the
// talk reaches its ending event; also the names, profiles, episode titles, login gifts and
// cross-promotion rows. Beside it the save list (22 quests, clear records), the shop rows, the share
// texts, the talk order and the starting logs, and the word for intimacy in every shipped text. Each problem names the
// file, the heroine and the index. The resource search path must reach "res" and the sprite sheets are read through it.

#include <set>
#include <string>
#include <vector>

#include "engine/base/DataValue.h"

class StoryChecker {
public:
    explicit StoryChecker(std::vector<std::string>& problems) : problems_(problems) {}

    // Reads the shipped files through the resource search path and checks them all.
    void checkAll();

    void checkSetting(const engine::DataMap& setting);
    void checkSaveList(const engine::DataMap& saveList);
    void checkShopItems(const engine::DataMap& shopItems);
    void checkShareTexts(const engine::DataMap& shareTexts);
    void checkTalkOrder(const engine::DataMap& talkOrder);
    void checkStartingLogs(const std::string& heroine, const engine::DataMap& limeLog, const engine::DataMap& eventLog);
    // One word for intimacy in every shipped text: a property list's or layout's text must not say the other.
    void checkWording(const std::string& file, const std::string& text);

private:
    struct Place;

    void checkHeroineEntries(const engine::DataMap& setting);
    void checkTitles(const std::string& heroine, const engine::DataValue& titles);
    void checkLoginGifts(const engine::DataValue& gifts);
    void checkPromotionRows(const char* key, const engine::DataValue& rows);
    void checkTalk(const std::string& heroine, const engine::DataValue& talk);
    void checkEntry(const Place& place, const engine::DataValue& entry);
    void checkQuestion(const Place& place, const engine::DataValue& entry);
    void checkEventText(const Place& place, const engine::DataValue& entry);
    void checkShownText(const Place& place, const std::string& text, const char* what);
    void checkEpisodes(const std::string& heroine, const engine::DataList& talk);
    [[nodiscard]] std::set<std::string> talkRoomFrames(const std::string& heroine) const;

    void problem(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }

    std::vector<std::string>& problems_;
    std::set<std::string> frames_;
};
