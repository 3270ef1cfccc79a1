#pragma once
// Remembers which missing resources were already reported, so that a missing picture, frame or font
// that is asked for every frame logs one line, not sixty a second. One process-wide set; tests clear it.

#include <set>
#include <string>
#include <string_view>

namespace engine {

class ResourceWarnings {
public:
    static ResourceWarnings& instance();

    // True the first time a (kind, name) pair is seen; the caller logs only then.
    [[nodiscard]] bool firstReport(std::string_view kind, std::string_view name);
    void clear() { reported_.clear(); }

private:
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
