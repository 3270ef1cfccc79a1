#pragma once
// Finding and describing nodes for tests. Paths are node names joined by "/". Each step looks for
// the nearest descendant with that name (direct children first, then breadth-first below), so
// unnamed wrappers (the scene's layer, a layout root) need not be spelled out: "Popup/btnClose"
// is the btnClose nearest below the nearest Popup.

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace engine::testing {

struct NodeLookup {
    Node* node = nullptr;
    std::string error;  // why the path did not resolve, with the children where it stopped
};

[[nodiscard]] NodeLookup lookUpNode(Node* root, std::string_view path);
// The demangled class name ("engine::Sprite", "LimeTalk").
[[nodiscard]] std::string className(const Node& node);
// One line: class, name, tag, position, size, visibility, opacity, text.
[[nodiscard]] std::string describeNode(const Node& node);
// The subtree as indented lines, children in drawing order.
[[nodiscard]] std::string dumpTree(const Node& root);
// Visible itself and through every ancestor.
[[nodiscard]] bool isShown(const Node& node);
// The centre of the node's content rectangle in world points.
[[nodiscard]] Vec2 worldCentre(const Node& node);
// The axis-aligned rectangle around the node's content in world points.
[[nodiscard]] Rect worldRect(const Node& node);
// Whether inner lies wholly inside outer (edges may touch).
[[nodiscard]] bool encloses(const Rect& outer, const Rect& inner);

}  // namespace engine::testing
