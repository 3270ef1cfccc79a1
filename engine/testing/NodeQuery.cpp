/*
 * Resolves slash-separated name paths to nodes and turns nodes into text or world geometry for
 * test checks. A look-up walks the path one name at a time, each search starting below the node
 * found before, and a miss returns an error that embeds the class names and tree dump built by the
 * describing functions. Nothing here changes the tree or keeps state, and the returned pointers
 * are borrowed from it.
 */
#include "engine/testing/NodeQuery.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace engine::testing {

namespace {

constexpr char kSeparator = '/';
constexpr int kIndentWidth = 2;
constexpr std::uint8_t kOpaque = 255;

// Breadth-first: direct children before grandchildren, so the nearest match wins.
Node* nearestDescendant(Node* from, std::string_view name) {
    // Only the children are queued at first, so the starting node never matches its own name.
    // Among equal names at the same depth, the one queued first wins.
    std::deque<Node*> queue;
    for (const auto& child : from->getChildren()) queue.push_back(child.get());
    while (!queue.empty()) {
        Node* node = queue.front();
        queue.pop_front();
        if (node->getName() == name) return node;
        for (const auto& child : node->getChildren()) queue.push_back(child.get());
    }
    return nullptr;
}

std::string childNames(const Node& node) {
    std::string names;
    for (const auto& child : node.getChildren()) {
        if (!names.empty()) names += ", ";
        names += child->getName().empty() ? "(unnamed " + className(*child) + ")" : "\"" + child->getName() + "\"";
    }
    return names.empty() ? "no children" : names;
}

void dumpInto(std::ostringstream& out, const Node& node, int depth) {
    out << std::string(static_cast<std::size_t>(depth * kIndentWidth), ' ') << describeNode(node) << '\n';
    std::vector<const Node*> ordered;
    for (const auto& child : node.getChildren()) ordered.push_back(child.get());
    // The stable sort keeps siblings with equal z order in child order, so z values 1, 0, 0 print
    // as second, third, first.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (const Node* child : ordered) dumpInto(out, *child, depth + 1);
}

}  // namespace

// Each step commits to the nearest match and never backtracks: for "Popup/btnClose", if the
// nearest Popup has no btnClose, the look-up fails even when another Popup has one. On failure the
// node is null and the error is filled; on success the error is empty.
NodeLookup lookUpNode(Node* root, std::string_view path) {
    if (!root) return {nullptr, "no running scene"};
    if (path.empty()) return {nullptr, "empty node path"};
    Node* node = root;
    std::string walked;
    while (!path.empty()) {
        const auto cut = path.find(kSeparator);
        const std::string_view step = path.substr(0, cut);
        // An empty step, as from a leading or doubled slash, matches the nearest unnamed
        // descendant.
        Node* next = nearestDescendant(node, step);
        if (!next) {
            std::ostringstream why;
            why << "no node \"" << step << "\" below " << (walked.empty() ? "the scene" : "\"" + walked + "\"")
                << " (its children: " << childNames(*node) << ")\n"
                << dumpTree(*node);
            return {nullptr, why.str()};
        }
        walked += walked.empty() ? std::string(step) : kSeparator + std::string(step);
        node = next;
        // With "a/b" the cut is 1 and "b" remains. After a trailing slash the rest is empty, so
        // the loop ends and "a/" resolves like "a".
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    return {node, {}};
}

std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns a buffer from malloc, hence the free deleter. If it fails, the raw
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Test-local classes read better without their anonymous namespace.
    constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    // Repeats because the marker can occur more than once, for example in nested scopes or
    // template arguments.
    for (auto at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous))
        name.erase(at, kAnonymous.size());
    return name;
}

std::string describeNode(const Node& node) {
    std::ostringstream out;
    out << className(node);
    if (!node.getName().empty()) out << " \"" << node.getName() << '"';
    if (node.getTag() != Node::kNoTag) out << " tag=" << node.getTag();
    const Vec2 position = node.getPosition();
    const Size size = node.getContentSize();
    out << " at (" << position.x << ", " << position.y << ") size " << size.width << "x" << size.height;
    if (node.getLocalZOrder() != 0) out << " z=" << node.getLocalZOrder();
    if (!node.isVisible()) out << " hidden";
    // The cast makes the opacity print as a number, since a byte-sized integer would be streamed
    // as a character.
    if (node.getOpacity() != kOpaque) out << " opacity=" << static_cast<int>(node.getOpacity());
    if (!node.isInteractive()) out << " disabled";
    if (const std::string text = node.getDisplayedText(); !text.empty()) out << " text=\"" << text << '"';
    return out.str();
}

std::string dumpTree(const Node& root) {
    std::ostringstream out;
    dumpInto(out, root, 0);
    return out.str();
}

// Looks only at visibility flags: a node with zero opacity or outside the window still counts as
// shown.
bool isShown(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Vec2 worldCentre(const Node& node) {
    const Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2.f, size.height / 2.f});
}

Rect worldRect(const Node& node) {
    const Size size = node.getContentSize();
    // All four corners are needed because under rotation any of them can be the extreme one. A 10
    // by 10 square turned by 45 degrees gives a box about 14.1 on each side.
    const Vec2 corners[] = {node.convertToWorldSpace({0.f, 0.f}), node.convertToWorldSpace({size.width, 0.f}),
                            node.convertToWorldSpace({0.f, size.height}),
                            node.convertToWorldSpace({size.width, size.height})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low, Size(high.x - low.x, high.y - low.y)};
}

bool encloses(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

}  // namespace engine::testing
