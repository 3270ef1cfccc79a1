#pragma once
// Routes touches and keys to listeners. Owned by the Director; reach it through
// Director::instance().getEventDispatcher().
//
// Order for a new touch: fixed-priority listeners with a negative priority (lowest first), then
// scene-graph listeners of the running scene, topmost first (the reverse of drawing order), then
// fixed-priority listeners with a positive priority. Equal priorities keep the order of registration.
// A listener claims the touch by returning true from onTouchBegan; a claimer that swallows stops the
// walk. Moved, ended and cancelled go to the claimers in claim order.
//
// One touch at a time: a second finger that comes down while a touch is active is ignored.
// While a transition runs no touch and no key is delivered; when a scene change is applied, the
// active touch is cancelled. A claimed touch whose listener's node leaves the running scene is
// cancelled for that listener (onTouchCancelled runs as the node leaves).
// Listeners may be added or removed during dispatch: added ones hear the next event, removed ones
// hear nothing more. The dispatcher retains a listener, and the listener's node while calling it.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/InputEvent.h"
#include "engine/scene/KeyListener.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchListener.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Heard while `node` is in the running scene; removed when the node is cleaned up.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for the scene graph; a 0 given here is taken as 1.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    void removeListener(EventListener* listener);
    void removeListenersForTarget(const Node* node);
    void removeAllListeners();
    [[nodiscard]] std::size_t listenerCount() const;

    // Input from the runner; delivered by deliverQueuedEvents in the frame's input phase.
    void queueEvent(const InputEvent& event);
    [[nodiscard]] bool hasQueuedEvents() const { return !queue_.empty(); }
    // `root` is the running scene (scene-graph order is taken from it); with `blocked` (a transition
    // runs) the queued events are dropped.
    void deliverQueuedEvents(Node* root, bool blocked);
    // Cancels the active touch for every claimer (scene changes call it).
    void cancelActiveTouch();
    // Called as a node leaves the running scene: cancels the active touch for listeners bound to this node.
    void nodeLeaving(const Node* node);
    [[nodiscard]] bool hasActiveTouch() const { return activeTouch_.has_value(); }

private:
    struct Entry {
        RefPtr<EventListener> listener;
        std::uint64_t order = 0;  // registration order, for equal priorities
        bool removed = false;     // waiting for the next compaction
    };

    void deliver(Node* root, const InputEvent& event);
    void touchBegan(Node* root, const InputEvent& event);
    void touchFollowUp(const InputEvent& event);
    void key(Node* root, const InputEvent& event);
    void wheel(Node* root, const InputEvent& event);
    // Listeners of one kind in dispatch order, retained.
    template <class ListenerType>
    std::vector<RefPtr<ListenerType>> orderedListeners(Node* root) const;
    void finishTouch();
    static bool isLive(const EventListener& listener);
    // Marks the entry of `order` removed; the entries go in one sweep once half of them are removed,
    // so that a long list leaving the scene costs one pass, not one per node.
    void markRemoved(std::uint64_t order);
    void compactIfSparse();

    // In registration order (so sorted by order).
    std::vector<Entry> entries_;
    std::size_t removedCount_ = 0;
    // The orders of the scene-graph listeners of each node.
    std::unordered_multimap<const Node*, std::uint64_t> byNode_;
    std::uint64_t nextOrder_ = 0;
    std::vector<InputEvent> queue_;
    std::optional<Touch> activeTouch_;
    std::vector<RefPtr<TouchListener>> claimers_;
};

}  // namespace engine
