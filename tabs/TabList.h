#pragma once
// The scrolling list the items and quests tabs and the gallery show their rows in: scroll bar off,
// bounce on, a grey background at opacity 0, the inner container as large as the view. The engine
// owns the list once it is added to the scene.

#include "engine/base/Geometry.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class ListView;
}

class TabList {
public:
    static engine::ListView* make(engine::Size size, engine::Vec2 anchor, engine::Vec2 position,
                                  engine::ScrollDirection direction = engine::ScrollDirection::Vertical);
};
