/*
 * Builds an empty list with the look the tabs share; callers choose its size, place and direction
 * and add the rows.
 */
#include "tabs/TabList.h"

#include "engine/ui/ListView.h"

namespace {
constexpr engine::Color3B kGrey{128, 128, 128};
constexpr std::uint8_t kTransparent = 0;
}  // namespace

engine::ListView* TabList::make(engine::Size size, engine::Vec2 anchor, engine::Vec2 position,
                                engine::ScrollDirection direction) {
    engine::ListView* list = engine::ListView::create(size);
    list->setDirection(direction);
    list->setScrollBarEnabled(false);
    list->setBounceEnabled(true);
    // With the opacity at 0 the grey stays unseen until a caller raises it.
    list->setBackgroundColor(kGrey);
    list->setBackgroundColorOpacity(kTransparent);
    list->setInnerContainerSize(size);
    list->setAnchorPoint(anchor);
    list->setPosition(position);
    return list;
}
