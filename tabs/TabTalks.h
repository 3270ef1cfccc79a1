#pragma once
// The talks tab (scene 4 of currentScene): one row per unlocked heroine who has written in LIME, the
// most recently active first, each with her last line and unread count; after the fourth heroine's row
// the cross-promotion row. A tap opens her talk room. The list is built again within half a second
// of the LIME engine posting a line ("limeIsNewMessage"). The engine owns the scene; the layer owns
// its tree, and listView borrows the list in it.

#include <string>

#include "core/Common.h"

class TabTalks : public Common {
public:
    // The poll of "limeIsNewMessage": every 0.5 s, first after 0.1 s.
    static constexpr const char* kNewMessagePollTimer = "pollNewMessage";
    static constexpr double kNewMessagePollSeconds = 0.5;
    static constexpr double kNewMessagePollDelay = 0.1;
    // The list's depth and tag in the tab.
    static constexpr int kListDepth = 5;
    static constexpr int kListTag = 2000;

    static engine::Scene* createScene();
    static TabTalks* create();

    bool init() override;
    // The talk room's balloons sheet and the quests' sheet, each once.
    void preloadSpriteCache() override;

    // Builds the list: title row, the heroines' rows in the talk order, the cross-promotion row.
    void addTalkMember();
    // Builds and appends the row of one heroine; position is her place among the unlocked heroines in
    // the talk order (a separator follows every row but the last).
    void loadTalkMemberCell(const std::string& displayName, int characterId, int position);
    // Rebuilds the list when a line was posted since the last look.
    void pollNewMessage(float dt);

protected:
    TabTalks() = default;
};
