/*
 * Turns queued input into calls on registered listeners. Events wait in the queue until the frame
 * hands them out one by one. A new touch, a key or a wheel event builds a fresh ordered list from
 * the entries and the node tree, while later touch events go only to the claimers recorded when
 * the touch began. Handlers may change the registrations at any moment, so the loops walk retained
 * copies and check each listener again just before calling it.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Priority 0 marks the scene graph; fixed listeners are moved off it.
constexpr int kSceneGraphPriority = 0;
constexpr int kNearestFixedPriority = 1;

}  // namespace

EventDispatcher::~EventDispatcher() { removeAllListeners(); }

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    // The flag sits on the listener itself, so a listener has at most one live entry, at a node or
    // at a fixed priority. Removal clears it, after which the listener can be registered again.
    if (listener->registered_) {
        Log::warning("Input", "a listener was registered twice; keeping the first registration");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = kSceneGraphPriority;
    listener->registered_ = true;
    // Both containers must store the same number, since byNode_ finds an entry only through it;
    // the counter therefore advances in the second statement.
    byNode_.emplace(node, nextOrder_);
    entries_.push_back({listener, nextOrder_++});
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (listener->registered_) {
        Log::warning("Input", "a listener was registered twice; keeping the first registration");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority == kSceneGraphPriority ? kNearestFixedPriority : priority;
    listener->registered_ = true;
    entries_.push_back({listener, nextOrder_++});
}

void EventDispatcher::removeListener(EventListener* listener) {
    for (Entry& entry : entries_) {
        // A listener registered again after a removal may still have its old, marked entry here,
        // so marked entries are passed over. Marking does not move entries, which keeps this loop
        // valid; the sweep waits until it ends.
        if (entry.removed || entry.listener.get() != listener) continue;
        // Empty for a fixed listener: its node is null, and no null node is ever put in byNode_.
        auto [first, last] = byNode_.equal_range(listener->node_);
        for (auto it = first; it != last; ++it) {
            if (it->second == entry.order) {
                byNode_.erase(it);
                break;
            }
        }
        markRemoved(entry.order);
    }
    compactIfSparse();
}

void EventDispatcher::removeListenersForTarget(const Node* node) {
    if (!node) return;
    auto [first, last] = byNode_.equal_range(node);
    if (first == last) return;
    for (auto it = first; it != last; ++it) markRemoved(it->second);
    byNode_.erase(first, last);
    compactIfSparse();
}

void EventDispatcher::markRemoved(std::uint64_t order) {
    // Binary search works because order numbers only grow and the sweep keeps the sequence. An
    // order that was already swept or marked is ignored, so removedCount_ counts each entry once.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                                     [](const Entry& entry, std::uint64_t wanted) { return entry.order < wanted; });
    if (it == entries_.end() || it->order != order || it->removed) return;
    it->removed = true;
    it->listener->registered_ = false;
    ++removedCount_;
}

void EventDispatcher::compactIfSparse() {
    // With 10 entries, four removals leave them in place (8 < 10) and the fifth sweeps. Until then
    // a marked entry still retains its listener.
    if (removedCount_ * 2 < entries_.size()) return;
    std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    removedCount_ = 0;
}

void EventDispatcher::removeAllListeners() {
    // Clearing the flag matters beyond the list: a dispatch in progress holds its own copy of the
    // listeners and skips those no longer registered.
    for (auto& entry : entries_)
        if (!entry.removed) entry.listener->registered_ = false;
    entries_.clear();
    removedCount_ = 0;
    byNode_.clear();
    claimers_.clear();
    activeTouch_.reset();
}

std::size_t EventDispatcher::listenerCount() const { return entries_.size() - removedCount_; }

void EventDispatcher::queueEvent(const InputEvent& event) { queue_.push_back(event); }

void EventDispatcher::deliverQueuedEvents(Node* root, bool blocked) {
    std::vector<InputEvent> batch;
    // Taking the whole queue first means that an event queued by a handler waits for the next call
    // instead of growing the vector being walked.
    batch.swap(queue_);
    if (blocked) return;
    for (const InputEvent& event : batch) deliver(root, event);
}

void EventDispatcher::deliver(Node* root, const InputEvent& event) {
    // Hold the tree for the whole event: a handler may replace or empty it.
    const RefPtr<Node> hold(root);
    switch (event.type) {
        case InputEvent::Type::TouchBegan:
            touchBegan(root, event);
            break;
        case InputEvent::Type::TouchMoved:
        case InputEvent::Type::TouchEnded:
        case InputEvent::Type::TouchCancelled:
            touchFollowUp(event);
            break;
        case InputEvent::Type::KeyPressed:
        case InputEvent::Type::KeyReleased:
            key(root, event);
            break;
        case InputEvent::Type::Wheel:
            wheel(root, event);
            break;
    }
}

bool EventDispatcher::isLive(const EventListener& listener) {
    return listener.registered_ && listener.enabled_ && (!listener.node_ || listener.node_->isRunning());
}

// Splits the matching entries into fixed and scene-graph ones, sorts each group and joins them.
// The entry pointers are used only within this call; the result retains the listeners, so handlers
// may add or remove entries while the caller walks it.
template <class ListenerType>
std::vector<RefPtr<ListenerType>> EventDispatcher::orderedListeners(Node* root) const {
    std::vector<const Entry*> fixed;
    std::unordered_multimap<const Node*, const Entry*> byNode;
    for (const Entry& entry : entries_) {
        if (entry.removed || !dynamic_cast<ListenerType*>(entry.listener.get())) continue;
        if (entry.listener->node_)
            byNode.emplace(entry.listener->node_, &entry);
        else
            fixed.push_back(&entry);
    }
    std::stable_sort(fixed.begin(), fixed.end(), [](const Entry* a, const Entry* b) {
        return a->listener->fixedPriority_ != b->listener->fixedPriority_
                   ? a->listener->fixedPriority_ < b->listener->fixedPriority_
                   : a->order < b->order;
    });

    // Scene-graph listeners in drawing order, then reversed: the topmost first.
    std::vector<const Entry*> graph;
    auto collect = [&](const Node* node) {
        auto [first, last] = byNode.equal_range(node);
        // Most nodes of a big tree listen to nothing: no list to sort for them.
        if (first == last) return;
        std::vector<const Entry*> own;
        for (auto it = first; it != last; ++it) own.push_back(it->second);
        // Newest first here, because the whole list is reversed below: orders 3 and 7 on one node
        // are collected as 7, 3 and come out as 3, 7.
        std::sort(own.begin(), own.end(), [](const Entry* a, const Entry* b) { return a->order > b->order; });
        graph.insert(graph.end(), own.begin(), own.end());
    };
    if (root && !byNode.empty()) Node::walkInDrawOrder(*root, [&](Node& node) { collect(&node); });
    std::reverse(graph.begin(), graph.end());

    std::vector<RefPtr<ListenerType>> ordered;
    auto append = [&](const Entry* entry) { ordered.emplace_back(static_cast<ListenerType*>(entry->listener.get())); };
    // Splits the sorted fixed list around the scene graph: priorities -5, -1 and 2 give -5, -1,
    // then the nodes' listeners, then 2. No fixed listener has 0, so none falls between.
    auto firstPositive = std::find_if(fixed.begin(), fixed.end(),
                                      [](const Entry* e) { return e->listener->fixedPriority_ > kSceneGraphPriority; });
    std::for_each(fixed.begin(), firstPositive, append);
    std::for_each(graph.begin(), graph.end(), append);
    std::for_each(firstPositive, fixed.end(), append);
    return ordered;
}

void EventDispatcher::touchBegan(Node* root, const InputEvent& event) {
    if (activeTouch_) return;  // one touch at a time
    const Touch touch(event.touchId, event.location);
    // Set before any handler runs, so that a handler which cancels the touch clears it; the check
    // below then records no claim for a touch that is already over.
    activeTouch_ = touch;
    claimers_.clear();
    for (const auto& listener : orderedListeners<TouchListener>(root)) {
        if (!isLive(*listener) || !listener->onTouchBegan) continue;
        const RefPtr<Node> node(listener->node_);
        if (!listener->onTouchBegan(touch)) continue;
        // A listener whose node left during its own began holds no claim, but still swallows.
        if (isLive(*listener) && activeTouch_) claimers_.push_back(listener);
        if (listener->isSwallowTouches()) break;
    }
    // An unclaimed touch is forgotten at once, so another finger can start a new one while this
    // one is still down.
    if (claimers_.empty()) finishTouch();
}

void EventDispatcher::touchFollowUp(const InputEvent& event) {
    if (!activeTouch_ || activeTouch_->getId() != event.touchId) return;
    // A cancelled touch keeps its last known location; the one in the event is not used.
    if (event.type != InputEvent::Type::TouchCancelled) activeTouch_->moveTo(event.location);
    const Touch touch = *activeTouch_;
    const std::vector<RefPtr<TouchListener>> claimers = claimers_;
    // The touch ends before the handlers run, hence the copies above. A handler that triggers
    // cancelActiveTouch then finds nothing active, and no claimer hears both an end and a cancel.
    if (event.type != InputEvent::Type::TouchMoved) finishTouch();
    for (const auto& listener : claimers) {
        // Unlike isLive, this ignores the enabled flag: a listener disabled after claiming still
        // hears how its touch goes on and ends.
        if (!listener->registered_ || (listener->node_ && !listener->node_->isRunning())) continue;
        const RefPtr<Node> node(listener->node_);
        const auto& handler = event.type == InputEvent::Type::TouchMoved   ? listener->onTouchMoved
                              : event.type == InputEvent::Type::TouchEnded ? listener->onTouchEnded
                                                                           : listener->onTouchCancelled;
        if (handler) {
            const auto call = handler;  // the handler may replace itself
            call(touch);
        }
    }
}

void EventDispatcher::cancelActiveTouch() {
    if (!activeTouch_) return;
    touchFollowUp(
        InputEvent::touch(InputEvent::Type::TouchCancelled, activeTouch_->getLocation(), activeTouch_->getId()));
}

void EventDispatcher::nodeLeaving(const Node* node) {
    if (!activeTouch_) return;
    std::vector<RefPtr<TouchListener>> leaving;
    // Claims are taken out before any callback runs, so a handler can change claimers_ without
    // disturbing this walk. The touch stays active even when its last claimer goes, and other
    // fingers are ignored until it ends or is cancelled.
    std::erase_if(claimers_, [&](const RefPtr<TouchListener>& listener) {
        if (listener->node_ != node) return false;
        leaving.push_back(listener);
        return true;
    });
    const Touch touch = *activeTouch_;
    for (const auto& listener : leaving) {
        if (listener->registered_ && listener->onTouchCancelled) {
            const auto call = listener->onTouchCancelled;
            call(touch);
        }
    }
}

void EventDispatcher::key(Node* root, const InputEvent& event) {
    for (const auto& listener : orderedListeners<KeyListener>(root)) {
        if (!isLive(*listener)) continue;
        const RefPtr<Node> node(listener->node_);
        // A copy, so the handler may replace itself while running. Keys have no claim: every live
        // listener hears them.
        const auto handler =
            event.type == InputEvent::Type::KeyPressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(event.key);
    }
}

void EventDispatcher::wheel(Node* root, const InputEvent& event) {
    for (const auto& listener : orderedListeners<TouchListener>(root)) {
        if (!isLive(*listener) || !listener->onWheel) continue;
        const RefPtr<Node> node(listener->node_);
        // The first listener that returns true takes the wheel event and ends the walk.
        if (listener->onWheel(event.location, event.distance)) return;
    }
}

void EventDispatcher::finishTouch() {
    activeTouch_.reset();
    claimers_.clear();
}

}  // namespace engine
