#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {

namespace {

// The item's extent in the inner container, scale included.
Size itemSize(const Node& item) {
    const Size size = item.getContentSize();
    return Size(size.width * item.getScaleX(), size.height * item.getScaleY());
}

}  // namespace

ListView* ListView::create(Size viewSize) {
    auto* list = new ListView();
    list->autorelease();
    list->init();
    list->setContentSize(viewSize);
    return list;
}

void ListView::pushBackCustomItem(Node* item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(Node* item, std::size_t index) {
    if (!item) return;
    const bool dropped = dropDetachedItems();
    index = std::min(index, items_.size());
    getInnerContainer()->addChild(item);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Node>(item));
    if (dropped || !placeInserted(index)) refreshView();
}

bool ListView::placeInserted(std::size_t index) {
    const Size view = getContentSize();
    // The inner container was last sized by a layout (not by hand) to the items' length.
    const bool asLong = getInnerContainerSize().height == length_;
    if (getDirection() == ScrollDirection::Horizontal || length_ < view.height || !asLong) return false;
    // The list is longer than its view, so its inner container is as long as the items: it grows by
    // the new item and its margin, the items below keep their place and those above move up with the top.
    Node& item = *items_[index];
    const Size size = itemSize(item);
    const float added = size.height + (items_.size() > 1 ? margin_ : 0.f);
    length_ += added;
    setInnerContainerSize(Size(view.width, length_));
    for (std::size_t above = 0; above < index; ++above) {
        Node& moved = *items_[above];
        moved.setPositionY(moved.getPosition().y + added);
    }
    // Its top edge: the next item's top plus the margin and its own height, or its height at the bottom.
    float top = size.height;
    if (index + 1 < items_.size()) {
        const Node& below = *items_[index + 1];
        top += below.getPosition().y + (1.f - below.getAnchorPoint().y) * itemSize(below).height + margin_;
    }
    const Vec2 anchor = item.getAnchorPoint();
    item.setPosition(anchor.x * size.width, top - (1.f - anchor.y) * size.height);
    return true;
}

void ListView::removeItem(std::size_t index) {
    dropDetachedItems();
    if (index >= items_.size()) return;
    const RefPtr<Node> item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    getInnerContainer()->removeChild(item.get());
    refreshView();
}

void ListView::removeItem(Node* item) { removeItem(getIndex(item)); }

void ListView::removeAllItems() {
    const auto items = std::move(items_);
    items_.clear();
    Node* inner = getInnerContainer();
    // When it holds nothing but the items, the container lets go of its children last first (each at
    // once); otherwise each item is looked for among the other children.
    const bool onlyItems = items.size() == inner->getChildrenCount() &&
                           std::all_of(items.begin(), items.end(),
                                       [inner](const RefPtr<Node>& item) { return item->getParent() == inner; });
    if (onlyItems) {
        inner->removeAllChildren();
    } else {
        for (const auto& item : items) inner->removeChild(item.get());
    }
    refreshView();
}

std::vector<Node*> ListView::getItems() const {
    std::vector<Node*> items;
    for (const auto& item : items_)
        if (item->getParent() == getInnerContainer()) items.push_back(item.get());
    return items;
}

Node* ListView::getItem(std::size_t index) const {
    const auto items = getItems();
    return index < items.size() ? items[index] : nullptr;
}

std::size_t ListView::getIndex(const Node* item) const {
    const auto items = getItems();
    return static_cast<std::size_t>(std::find(items.begin(), items.end(), item) - items.begin());
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    refreshView();
}

bool ListView::dropDetachedItems() {
    // Each item is a child of the inner container, so equal counts mean none has left it.
    if (items_.size() == getInnerContainer()->getChildrenCount()) return false;
    return std::erase_if(items_,
                         [this](const RefPtr<Node>& item) { return item->getParent() != getInnerContainer(); }) > 0;
}

void ListView::refreshView() {
    if (!getInnerContainer()) return;
    dropDetachedItems();
    const bool vertical = getDirection() != ScrollDirection::Horizontal;
    float length = 0.f;
    for (const auto& item : items_) length += vertical ? itemSize(*item).height : itemSize(*item).width;
    if (items_.size() > 1) length += margin_ * static_cast<float>(items_.size() - 1);
    length_ = length;
    const Size view = getContentSize();
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
    const Size inner = getInnerContainerSize();
    float cursor = vertical ? inner.height : 0.f;
    for (const auto& item : items_) {
        const Size size = itemSize(*item);
        const Vec2 anchor = item->getAnchorPoint();
        if (vertical) {
            item->setPosition(anchor.x * size.width, cursor - (1.f - anchor.y) * size.height);
            cursor -= size.height + margin_;
        } else {
            item->setPosition(cursor + anchor.x * size.width, inner.height - (1.f - anchor.y) * size.height);
            cursor += size.width + margin_;
        }
    }
}

void ListView::visitContent(RenderContext& context, const Transform& innerWorld, const Rect& viewInInner) {
    if (items_.size() != getInnerContainer()->getChildrenCount()) {
        ScrollView::visitContent(context, innerWorld, viewInInner);
        return;
    }
    // Items are laid out in order, so the visible ones are one run found by bisection.
    auto first = items_.begin();
    auto last = items_.end();
    if (getDirection() != ScrollDirection::Horizontal) {
        first = std::partition_point(items_.begin(), items_.end(), [&](const RefPtr<Node>& item) {
            return item->getBoundingBox().minY() > viewInInner.maxY();
        });
        last = std::partition_point(first, items_.end(), [&](const RefPtr<Node>& item) {
            return item->getBoundingBox().maxY() >= viewInInner.minY();
        });
    } else {
        first = std::partition_point(items_.begin(), items_.end(), [&](const RefPtr<Node>& item) {
            return item->getBoundingBox().maxX() < viewInInner.minX();
        });
        last = std::partition_point(first, items_.end(), [&](const RefPtr<Node>& item) {
            return item->getBoundingBox().minX() <= viewInInner.maxX();
        });
    }
    for (auto it = first; it != last; ++it) (*it)->visit(context, innerWorld);
}

}  // namespace engine
