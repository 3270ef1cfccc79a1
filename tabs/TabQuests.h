#pragma once
// The quests tab (scene 6 of currentScene): one row per entry of the save list's "QuestList", each
// with its text and a claim button, or the clear mark once claimed. On the first visit (and whenever
// the working list is empty) it takes the shipped quest list. A claim is written to "saveList.plist"
// first and goes into the working copy, and grants the reward, only once the file is on disk. The
// engine owns the scene; the tab keeps no state of its own beyond its tree.

#include "core/Common.h"
#include "engine/base/DataValue.h"

namespace engine {
class Button;
}

class TabQuests : public Common {
public:
    // A quest entry: claimed flag, text, reward type (loginItemType), reward count.
    static constexpr std::size_t kClaimedElement = 0;
    static constexpr std::size_t kTextElement = 1;
    static constexpr std::size_t kRewardTypeElement = 2;
    static constexpr std::size_t kRewardCountElement = 3;

    static engine::Scene* createScene();
    static TabQuests* create();

    bool init() override;
    void preloadSpriteCache() override;
    void addQuest();
    void setButton(engine::Node* cell, int id, int rewardType, int count);
    void createQuestClearPop(int rewardType, int count);
    void reloadQuest();

    // The shipped "QuestList" into the working copy and the file, when the working list is empty or
    // the tab has not taken it yet. A save list on disk that cannot be read is left as it is: the
    // list then lives in memory only, and the clear records in the file stay.
    static void takeShippedQuests();
    // Writes the working copy with quest `id` claimed; true once it is on disk (the working copy then
    // holds the flag). False, with nothing changed, when the write failed or the file on disk cannot
    // be read (its clear records would be lost).
    static bool writeClaim(int id);

protected:
    TabQuests() = default;

private:
    void claim(engine::Button* button, engine::Node* cell, int id, int rewardType, int count);
    static void markClaimed(engine::Node* cell, engine::Button* button);
};
