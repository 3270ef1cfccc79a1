#pragma once
// One row of the talks list: a heroine's icon, name, last line and unread count over a white touch
// area. The cell is a layout widget that owns its children through the tree; the fields borrow them
// for the tab that fills and wires the row (TabTalks::loadTalkMemberCell).

#include "engine/ui/Panel.h"

namespace engine {
class Button;
class Label;
class Sprite;
class Text;
}  // namespace engine

class TalksCell : public engine::Panel {
public:
    static TalksCell* create();

    engine::Sprite* talkerIcon = nullptr;
    engine::Button* rowButton = nullptr;
    engine::Sprite* unreadBadge = nullptr;
    engine::Text* unreadText = nullptr;
    engine::Label* talkerNameLabel = nullptr;
    engine::Label* lastMessageLabel = nullptr;

protected:
    TalksCell() = default;
};
