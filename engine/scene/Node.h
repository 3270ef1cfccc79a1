#pragma once
// The scene-graph node. A parent retains its children; the scheduler and the action manager retain a
// node while they call it, so a node may remove itself or an ancestor from inside its own callbacks.
// removeFromParent() (with cleanup, the default) stops the node's actions, timers and timelines, and
// those of its whole subtree, and cancels their pending callbacks.
//
// Timers and actions of a node that is not in the running scene are paused; their delays count from
// onEnter. Hooks run in the order onEnter, onEntered (entry transition finished), onExitStart (exit
// transition starts), onExit; a subclass may override any of them without calling the base: the
// engine marks the node and its children itself (see enterTree and the others) around the hooks.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Duration.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class RenderContext;
class Scene;

using TimerCallback = std::function<void(float dt)>;

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    static Node* create();
    virtual bool init() { return true; }

    // --- tree -------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, std::string_view name);
    // With cleanup the child's actions, timers and timelines stop with it.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    [[nodiscard]] Node* getParent() const { return parent_; }
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    // The children in the order they draw: negative z first, equal z in order of arrival.
    [[nodiscard]] const std::vector<RefPtr<Node>>& getChildrenInDrawOrder() {
        sortChildrenIfNeeded();
        return children_;
    }
    [[nodiscard]] std::size_t getChildrenCount() const { return children_.size(); }
    // Direct children only; the first match in arrival order.
    // Virtual so that containers with an inner node (scroll and list views) find their content too.
    [[nodiscard]] virtual Node* getChildByName(std::string_view name) const;
    [[nodiscard]] virtual Node* getChildByTag(int tag) const;
    // Follows a path of child names, "a/b/c"; null when any step is missing.
    [[nodiscard]] Node* findNode(std::string_view path) const;
    template <class T>
    [[nodiscard]] T* findAs(std::string_view path) const {
        return dynamic_cast<T*>(findNode(path));
    }
    // The scene this node is in (null when detached).
    [[nodiscard]] Scene* getScene() const;

    // --- properties -------------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    [[nodiscard]] Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Fraction of the content size; values outside 0..1 are allowed.
    void setAnchorPoint(Vec2 anchor);
    [[nodiscard]] Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    [[nodiscard]] Size getContentSize() const { return contentSize_; }
    void setScale(float scale) {
        setScaleX(scale);
        setScaleY(scale);
    }
    void setScaleX(float scale);
    void setScaleY(float scale);
    // The x scale (the scale of a node scaled evenly).
    [[nodiscard]] float getScale() const { return scaleX_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);  // clockwise, like the layout editor
    [[nodiscard]] float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const { return visible_; }
    // Opacity and colour cascade: what a node shows is its own value times its ancestors'.
    virtual void setOpacity(std::uint8_t opacity);
    [[nodiscard]] std::uint8_t getOpacity() const { return opacity_; }
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color);
    [[nodiscard]] Color3B getColor() const { return color_; }
    [[nodiscard]] Color3B getDisplayedColor() const;
    void setFlippedX(bool flipped);
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    // Negative z draws behind the parent; equal z draw in order of arrival.
    void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return localZOrder_; }
    // A node with a global z above 0 is raised: in its scene it draws, with its subtree, after
    // everything that is not raised, and takes touches before it; raised nodes go by global z, then by
    // their place in the tree. A popup is raised so that its cover hides and blocks the whole scene,
    // wherever the popup was added and whatever the local z of what lies beneath. A raised node leaves
    // its ancestors' clipping behind.
    void setGlobalZOrder(int z);
    [[nodiscard]] int getGlobalZOrder() const { return globalZOrder_; }
    // Calls `each` for every node of the tree in the order they draw (hidden ones too): raised
    // subtrees after the rest, as above. The dispatcher walks touch listeners so; checks use it too.
    static void walkInDrawOrder(Node& root, const std::function<void(Node&)>& each);
    void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setName(std::string_view name) { name_ = name; }
    [[nodiscard]] const std::string& getName() const { return name_; }

    // --- geometry ---------------------------------------------------------------------------
    // Local to parent: translate(position) * rotate * scale * translate(-anchor * contentSize).
    [[nodiscard]] Transform getNodeToParentTransform() const;
    [[nodiscard]] Transform getNodeToWorldTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space.
    [[nodiscard]] Rect getBoundingBox() const;
    // Whether a world point falls on the node: by default inside its content rectangle (never for a
    // node without area). Widgets
    // with other shapes override it; touch handling and the test kit's taps both ask it.
    [[nodiscard]] virtual bool hitTest(Vec2 worldPoint) const;
    // Whether a touch on this node would reach its handler; widgets answer enabled && touch-enabled.
    [[nodiscard]] virtual bool isInteractive() const { return true; }
    // The text the node shows (labels, text widgets, button titles); empty for others. The test kit
    // and the tree dump read it.
    [[nodiscard]] virtual std::string getDisplayedText() const { return {}; }

    // --- life cycle -------------------------------------------------------------------------
    // Hooks only: the base versions do nothing, so an override need not call them. A node's
    // onEnter, onEntered and onExitStart run after its children's; its onExit before theirs.
    virtual void onEnter() {}
    virtual void onEntered() {}
    virtual void onExitStart() {}
    virtual void onExit() {}
    [[nodiscard]] bool isRunning() const { return running_; }
    // onEntered has run and onExitStart has not: the node is fully shown.
    [[nodiscard]] bool hasEntered() const { return entered_; }
    // Stops actions, timers and timelines of this node (not of its children).
    virtual void cleanup();

    // --- timers (see Scheduler.h) -----------------------------------------------------------
    // First run `delay` after the node starts running, then every `interval`; `repeat` counts the
    // runs after the first. Scheduling a key that is already scheduled changes only its interval.
    void schedule(std::string_view key, TimerCallback callback, Duration interval, unsigned repeat = kRepeatForever,
                  Duration delay = {});
    void scheduleOnce(std::string_view key, TimerCallback callback, Duration delay);
    void unschedule(std::string_view key);
    void unscheduleAll();
    [[nodiscard]] bool isScheduled(std::string_view key) const;

    // --- actions (see Action.h) -------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] std::size_t getNumberOfRunningActions() const;

    // --- drawing ----------------------------------------------------------------------------
    // Draws this node and its children: children with negative z first, then the node, then the rest.
    // Invisible nodes are skipped with their subtree. Containers that clip (list views) override it.
    virtual void visit(RenderContext& context, const Transform& parentTransform);
    // What the node itself draws; a plain node draws nothing.
    virtual void draw(RenderContext& context, const Transform& worldTransform);
    // Asks for the next frame to be drawn whole (see Director: frames are drawn only on change).
    static void requestRedraw();
    // Where this node and its subtree drew in the context's last frame (world design points); none
    // when it drew nothing there (hidden, culled, not in the scene).
    [[nodiscard]] std::optional<Rect> drawnBoundsIn(const RenderContext& context) const;

protected:
    // Draws the tree below `root` with its raised nodes last (what a scene's visit does).
    static void visitRaisingLast(Node& root, RenderContext& context, const Transform& parentTransform);

    Node() = default;
    ~Node() override;

    void sortChildrenIfNeeded();
    // Asks for a redraw of what this node and its subtree cover, before and after the change, when
    // the node is on screen: in the running scene with it and every ancestor visible. The node's
    // setters call it when a value really changes; a subclass calls it whenever what its draw() shows
    // changes by other means. A hidden node's animation costs no frame.
    void redrawIfShown();

    // Records, for drawing only what changed, what this node draws while it lives: Node::visit opens
    // one; a visit override that draws outside Node::visit (after it, say) opens its own around all.
    class DrawnBoundsScope {
    public:
        DrawnBoundsScope(RenderContext& context, Node& node);
        ~DrawnBoundsScope();
        DrawnBoundsScope(const DrawnBoundsScope&) = delete;
        DrawnBoundsScope& operator=(const DrawnBoundsScope&) = delete;

    private:
        RenderContext& context_;
        Node& node_;
        Rect outer_;
    };
    // Sets a drawn property, asking for a redraw only when the value changes.
    template <class T>
    void changeDrawn(T& field, const T& value) {
        if (field == value) return;
        field = value;
        redrawIfShown();
    }

private:
    friend class Director;  // cleans up retired scenes, measures what changed

    void setParent(Node* parent) { parent_ = parent; }
    // In the running scene with every ancestor visible (the node's own flag aside).
    [[nodiscard]] bool ancestorsShown() const;
    // Shown itself too: what it draws is on screen.
    [[nodiscard]] bool isShown() const { return visible_ && ancestorsShown(); }
    void detachChild(std::size_t index, bool cleanup);
    [[nodiscard]] std::optional<std::size_t> indexOfChild(const Node* child) const;
    // cleanup() of this node and its whole subtree.
    void cleanupTree();
    // The life cycle of this node and its subtree: the marks, timers, actions and touches, and the hooks.
    void enterTree();
    void enteredTree();
    void exitStartTree();
    void exitTree();
    // Runs a step on a snapshot of the children that are still children when their turn comes.
    void forEachChild(void (Node::*step)());

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool childrenNeedSort_ = false;
    unsigned arrivalCounter_ = 0;
    unsigned arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool flippedX_ = false;
    int localZOrder_ = 0;
    int globalZOrder_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    bool running_ = false;
    bool entered_ = false;
    // What the last visit drew, and in which frame of its context (0: none yet).
    Rect drawnBounds_;
    std::uint64_t drawnFrame_ = 0;
};

}  // namespace engine
