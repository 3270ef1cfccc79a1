#pragma once
// A scroll view whose children are items laid out one after another, top to bottom (vertical) or left
// to right (horizontal), with a margin between them. The inner container is as long as the items (at
// least the view); the layout is brought up to date at once on every change, so jumpToBottom() right
// after adding an item shows that item. An insertion into a vertical list longer than its view moves
// only the items above the new one (the others keep their place from the bottom), so a list built
// newest first near its top costs one placement per item; any other change lays every item out. The
// layout takes each item's size as it was when the item was placed: after an item changed its size,
// call refreshView(). The list retains its items through the inner container.

#include <deque>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class ListView : public ScrollView {
public:
    static ListView* create(Size viewSize = {});

    void pushBackCustomItem(Node* item);
    // An index past the end appends.
    void insertCustomItem(Node* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeItem(Node* item);
    void removeAllItems();
    [[nodiscard]] std::vector<Node*> getItems() const;
    // Like getItems(): counts and indexes skip items removed behind the list's back.
    [[nodiscard]] std::size_t getItemCount() const { return getItems().size(); }
    [[nodiscard]] Node* getItem(std::size_t index) const;
    // The index of an item, or getItems().size() when it is none of them.
    [[nodiscard]] std::size_t getIndex(const Node* item) const;
    void setItemsMargin(float margin);
    [[nodiscard]] float getItemsMargin() const { return margin_; }
    // Lays the items out again (after an item changed its size).
    void refreshView();

protected:
    ListView() = default;
    void onViewResized() override { refreshView(); }
    void visitContent(RenderContext& context, const Transform& innerWorld, const Rect& viewInInner) override;

private:
    // Items that were removed from the list behind its back (removeFromParent) are dropped; true when
    // there were any.
    bool dropDetachedItems();
    // Places the item just inserted at `index` without moving the items below it; false when the list
    // needs a whole layout instead (horizontal, or not longer than its view).
    bool placeInserted(std::size_t index);

    // A deque: a log read newest first inserts each line near the front.
    std::deque<RefPtr<Node>> items_;
    float margin_ = 0.f;
    // The items' length with their margins at the last layout.
    float length_ = 0.f;
};

}  // namespace engine
