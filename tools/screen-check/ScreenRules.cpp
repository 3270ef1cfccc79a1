#include "tools/screen-check/ScreenRules.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/io/FileSystem.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/testing/NodeQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Label;
using engine::Node;
using engine::Rect;
using engine::Vec2;

constexpr std::string_view kBitmapFontSuffix = ".fnt";
constexpr float kSeeThrough = 255.f;
constexpr std::string_view kEngineNamespace = "engine::";
// Siblings alike that make a tiled background.
constexpr int kTileCount = 4;

// One node as it draws: where it is on screen, what clips it, and whether it takes part in a popup.
struct Drawn {
    Node* node = nullptr;
    std::string path;
    Rect world;
    std::optional<Rect> clip;  // the view of the nearest clipping container, if any
    bool moving = false;       // it or an ancestor runs an action
    bool draws = false;
};

bool hasArea(const Rect& rect) { return rect.size.width > 0.f && rect.size.height > 0.f; }

bool inside(const Rect& inner, const Rect& outer) {
    const float t = ScreenRules::kTolerance;
    return inner.minX() >= outer.minX() - t && inner.maxX() <= outer.maxX() + t && inner.minY() >= outer.minY() - t &&
           inner.maxY() <= outer.maxY() + t;
}

std::string describe(const Rect& rect) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f) to (%.0f, %.0f)", rect.minX(), rect.minY(), rect.maxX(),
                  rect.maxY());
    return text;
}

// The rectangle a label's glyphs cover, in its own space (not its box, which may be larger).
std::optional<Rect> inkOf(const Label& label) {
    const auto& glyphs = label.getTextLayout().getGlyphs();
    if (glyphs.empty()) return std::nullopt;
    const float lineHeight = label.getLineHeight();
    float minX = glyphs.front().origin.x, maxX = minX, minY = glyphs.front().origin.y, maxY = minY;
    for (const auto& glyph : glyphs) {
        minX = std::min(minX, glyph.origin.x);
        maxX = std::max(maxX, glyph.origin.x + glyph.advance);
        minY = std::min(minY, glyph.origin.y);
        maxY = std::max(maxY, glyph.origin.y + lineHeight);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool drawsSomething(const Node& node) {
    if (const auto* label = dynamic_cast<const Label*>(&node)) return label->getGlyphCount() > 0;
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node))
        return panel->hasBackgroundColor() && panel->getBackgroundColorOpacity() > 0;
    return dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::DrawNode*>(&node) ||
           dynamic_cast<const engine::ProgressTimer*>(&node) || dynamic_cast<const engine::ParticleSystem*>(&node) ||
           dynamic_cast<const engine::LoadingBar*>(&node);
}

std::optional<Rect> clipOf(const Node& node) {
    if (const auto* scroll = dynamic_cast<const engine::ScrollView*>(&node)) return scroll->getWorldViewRect();
    if (const auto* panel = dynamic_cast<const engine::Panel*>(&node); panel && panel->isClippingEnabled())
        return panel->getNodeToWorldTransform().apply({{}, panel->getContentSize()});
    return std::nullopt;
}

std::optional<Rect> intersection(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float minX = std::max(a->minX(), b.minX()), maxX = std::min(a->maxX(), b.maxX());
    const float minY = std::max(a->minY(), b.minY()), maxY = std::min(a->maxY(), b.maxY());
    return Rect(minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY));
}

// A node's name, or for an unnamed one its class without the engine's namespace.
std::string nameOf(const Node& node) {
    if (!node.getName().empty()) return node.getName();
    std::string name = engine::testing::className(node);
    if (name.starts_with(kEngineNamespace)) name.erase(0, kEngineNamespace.size());
    return name;
}

// Segment names: the node's name, or its class; a repeated one gets its place among the siblings.
std::string segmentOf(const Node& node, const std::vector<engine::RefPtr<Node>>& siblings, std::size_t index) {
    std::string name = nameOf(node);
    int same = 0;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        const Node& other = *siblings[i];
        const std::string otherName = nameOf(other);
        if (otherName == name && i != index) ++same;
    }
    if (same > 0) name += "#" + std::to_string(index);
    return name;
}

// The path of a node from the root of its tree.
std::string pathOf(Node& node) {
    Node* parent = node.getParent();
    if (!parent) return nameOf(node);
    const std::vector<engine::RefPtr<Node>> siblings = parent->getChildrenInDrawOrder();
    const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &node; });
    return pathOf(*parent) + "/" + segmentOf(node, siblings, static_cast<std::size_t>(at - siblings.begin()));
}

bool movesWithAncestors(const Node& node) {
    for (const Node* up = &node; up; up = up->getParent()) {
        if (up->getNumberOfRunningActions() > 0) return true;
    }
    return false;
}

// Every shown node in drawing order (a node after its negative-z children, before the rest); raised
// nodes (a global z above 0) are left in `raised` for after the rest, as they draw.
void collect(Node& node, const std::string& path, std::optional<Rect> clip, bool moving, bool raisedRoot,
             std::vector<Node*>& raised, std::vector<Drawn>& out) {
    if (node.getGlobalZOrder() > 0 && !raisedRoot) {
        raised.push_back(&node);
        return;
    }
    // A node of opacity 0 draws nothing but still takes touches, so it stays in the list.
    if (!node.isVisible()) return;
    moving = moving || node.getNumberOfRunningActions() > 0;
    const Rect world = node.getNodeToWorldTransform().apply({{}, node.getContentSize()});
    Drawn self{&node, path, world, clip, moving, node.getDisplayedOpacity() > 0 && drawsSomething(node)};
    if (const auto* label = dynamic_cast<const Label*>(&node)) {
        if (const auto ink = inkOf(*label)) self.world = node.getNodeToWorldTransform().apply(*ink);
    }
    const std::optional<Rect> own = clipOf(node);
    const std::optional<Rect> childClip = own ? intersection(clip, *own) : clip;
    // A copy: the tree does not change here, but the list is sorted in place when asked for.
    const std::vector<engine::RefPtr<Node>> children = node.getChildrenInDrawOrder();
    std::size_t i = 0;
    const auto visitChild = [&](std::size_t index) {
        Node& child = *children[index];
        collect(child, path + "/" + segmentOf(child, children, index), childClip, moving, false, raised, out);
    };
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visitChild(i);
    out.push_back(self);
    for (; i < children.size(); ++i) visitChild(i);
}

// The whole tree as it draws: the rest, then the raised nodes by global z (stable), which leave
// their ancestors' clipping behind and draw only when their ancestors are shown.
std::vector<Drawn> collectScene(Node& scene) {
    std::vector<Drawn> out;
    std::vector<Node*> raised;
    collect(scene, nameOf(scene), std::nullopt, false, true, raised, out);
    for (std::size_t done = 0; done < raised.size(); ++done) {
        std::stable_sort(raised.begin() + static_cast<std::ptrdiff_t>(done), raised.end(),
                         [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
        Node& node = *raised[done];
        if (!engine::testing::isShown(node)) continue;
        collect(node, pathOf(node), std::nullopt, movesWithAncestors(node), true, raised, out);
    }
    return out;
}

bool isAncestor(const Node* ancestor, const Node* node) {
    for (const Node* at = node; at; at = at->getParent()) {
        if (at == ancestor) return true;
    }
    return false;
}

class Checker {
public:
    Checker(std::vector<Drawn> drawn, const Rect& visible) : drawn_(std::move(drawn)), visible_(visible) {
        for (std::size_t i = 0; i < drawn_.size(); ++i) index_[drawn_[i].node] = i;
    }

    std::vector<ScreenFinding> run() {
        for (const Drawn& each : drawn_) {
            if (const auto* label = dynamic_cast<const Label*>(each.node)) {
                checkTextBox(each, *label);
                checkTextPanel(each);
                checkFont(each, *label);
            }
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(each.node); sprite && sprite->isPlaceholder())
                add("missing-picture", each, "a grey stand-in of " + describe(each.world));
            checkCut(each);
        }
        checkCovers();
        return std::move(findings_);
    }

private:
    void add(const char* rule, const Drawn& at, std::string detail) {
        findings_.push_back({rule, at.path, std::move(detail)});
    }

    void checkTextBox(const Drawn& at, const Label& label) {
        const engine::Size box = label.getDimensions();
        const auto ink = inkOf(label);
        if (!ink) return;
        const float t = ScreenRules::kTolerance;
        const bool wide = box.width > 0.f && (ink->minX() < -t || ink->maxX() > box.width + t);
        const bool tall = box.height > 0.f && (ink->minY() < -t || ink->maxY() > box.height + t);
        if (wide || tall) {
            char text[160];
            std::snprintf(text, sizeof text, "\"%s\" takes %.0f x %.0f in a box of %.0f x %.0f",
                          label.getString().c_str(), ink->size.width, ink->size.height, box.width, box.height);
            add("text-overflow", at, text);
        }
    }

    // What a label sits on: the last picture or panel drawn before it under its centre, short of the
    // screen-wide ones (a background is the screen, which the cut-off rule looks after).
    const Drawn* holderOf(std::size_t label) const {
        const engine::Rect& text = drawn_[label].world;
        const Vec2 centre(text.minX() + text.size.width / 2.f, text.minY() + text.size.height / 2.f);
        for (std::size_t i = label; i-- > 0;) {
            const Drawn& candidate = drawn_[i];
            if (!candidate.draws || dynamic_cast<const Label*>(candidate.node) || !hasArea(candidate.world) ||
                !candidate.world.contains(centre))
                continue;
            return inside(visible_, candidate.world) ? nullptr : &candidate;
        }
        return nullptr;
    }

    void checkTextPanel(const Drawn& at) {
        if (!at.draws || at.moving) return;
        const Drawn* holder = holderOf(index_.at(at.node));
        if (!holder || inside(at.world, holder->world)) return;
        add("text-outside-panel", at,
            "text at " + describe(at.world) + " leaves " + holder->path + " at " + describe(holder->world));
    }

    void checkFont(const Drawn& at, const Label& label) {
        if (label.getKind() != Label::Kind::VectorFont || label.getGlyphCount() == 0) return;
        const std::string& file = label.getFontFace().file;
        if (file.empty()) return;  // the system font, by design
        if (file.ends_with(kBitmapFontSuffix))
            add("font-fallback", at, "draws with the bitmap-font descriptor \"" + file + "\" as its font file");
        else if (!engine::FileSystem::instance().resourceExists(file))
            add("font-fallback", at, "its font \"" + file + "\" is not in the resources");
    }

    void checkCut(const Drawn& at) {
        if (!at.draws || at.moving || at.clip || !hasArea(at.world) || isTile(*at.node)) return;
        if (!at.world.intersects(visible_) || inside(at.world, visible_)) return;
        const float t = ScreenRules::kTolerance;
        // Text never spans the screen by design; a background does.
        const bool text = dynamic_cast<const Label*>(at.node) != nullptr;
        const bool spansWidth =
            !text && at.world.minX() <= visible_.minX() + t && at.world.maxX() >= visible_.maxX() - t;
        const bool spansHeight =
            !text && at.world.minY() <= visible_.minY() + t && at.world.maxY() >= visible_.maxY() - t;
        const bool cutSideways = at.world.minX() < visible_.minX() - t || at.world.maxX() > visible_.maxX() + t;
        const bool cutUpDown = at.world.minY() < visible_.minY() - t || at.world.maxY() > visible_.maxY() + t;
        if ((cutSideways && !spansWidth) || (cutUpDown && !spansHeight))
            add("cut-off", at, "at " + describe(at.world) + ", the screen is " + describe(visible_));
    }

    // A tile of a tiled background: one of several siblings with its picture and size. The tiles at
    // the edges are meant to run over them.
    static bool isTile(const Node& node) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
        if (!sprite || !node.getParent()) return false;
        int alike = 0;
        for (const auto& sibling : node.getParent()->getChildren()) {
            const auto* other = dynamic_cast<const engine::Sprite*>(sibling.get());
            if (other && other->getSpriteFrame() == sprite->getSpriteFrame() &&
                other->getContentSize() == sprite->getContentSize())
                ++alike;
        }
        return alike >= kTileCount;
    }

    [[nodiscard]] bool isCover(const Drawn& at) const {
        const auto* panel = dynamic_cast<const engine::Panel*>(at.node);
        if (!panel || !at.draws || !panel->isTouchEnabled() || !inside(visible_, at.world)) return false;
        const float opacity =
            static_cast<float>(panel->getBackgroundColorOpacity()) * panel->getDisplayedOpacity() / kSeeThrough;
        return opacity < kSeeThrough;
    }

    void checkCovers() {
        for (std::size_t i = 0; i < drawn_.size(); ++i) {
            const Drawn& cover = drawn_[i];
            if (!isCover(cover)) continue;
            // The popup is the cover's own layout: its parent, unless that is the scene's layer.
            const Node* parent = cover.node->getParent();
            const bool ownLayout = parent && parent->getParent() && parent->getParent()->getParent();
            const Node* popup = ownLayout ? parent : cover.node;
            for (std::size_t j = i + 1; j < drawn_.size(); ++j) {
                const Drawn& above = drawn_[j];
                if (!above.draws || isAncestor(popup, above.node) || !above.world.intersects(visible_)) continue;
                add("above-cover", above, "draws above the cover " + cover.path);
            }
            checkWayOut(cover, *popup);
        }
    }

    // A way out is anything in the popup that answers a tap, on screen: a button, or a cover or an
    // invisible panel that closes the popup wherever it is tapped.
    void checkWayOut(const Drawn& cover, const Node& popup) {
        for (const Drawn& each : drawn_) {
            const auto* widget = dynamic_cast<const engine::Widget*>(each.node);
            if (widget && isAncestor(&popup, widget) && widget->hasTouchCallbacks() && widget->isEnabled() &&
                widget->isTouchEnabled() && visible_.contains(widget->getWorldCenter()))
                return;
        }
        add("no-way-out", cover, "nothing in its popup on screen answers a tap");
    }

    std::vector<Drawn> drawn_;
    std::map<const Node*, std::size_t> index_;
    Rect visible_;
    std::vector<ScreenFinding> findings_;
};

}  // namespace

std::vector<ScreenFinding> ScreenRules::check(Node& scene, const Rect& visible) {
    return Checker(collectScene(scene), visible).run();
}
