#pragma once
// Builds node trees from layout files (the JSON format of README.md). Files are parsed and checked once
// and kept (a list may build the same cell many times); each load builds a fresh tree. A broken file
// gives null and error lines naming the file and the node; a missing picture or frame still builds
// (grey placeholder, logged once). The caller owns the returned (autoreleased) root.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/layout/LayoutDocument.h"
#include "engine/scene/Node.h"

namespace engine {

class LayoutLoader {
public:
    // The tree of a layout resource ("res/LimeTalk.csb"), or null.
    [[nodiscard]] static Node* load(std::string_view name);
    // The tree of layout text, as if read from the file `name` (tests and tools).
    [[nodiscard]] static Node* loadFromText(std::string_view text, std::string_view name);
    // The checked document of a layout resource, or null (errors logged).
    [[nodiscard]] static std::shared_ptr<const LayoutDocument> document(std::string_view name);
    [[nodiscard]] static Node* build(const LayoutDocument& document);
    static void clearCache();
};

}  // namespace engine
