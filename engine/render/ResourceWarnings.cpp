/*
 * Keeps a set of reported kind and name pairs, where a successful insertion means a first report.
 */
#include "engine/render/ResourceWarnings.h"

namespace engine {

ResourceWarnings& ResourceWarnings::instance() {
    static ResourceWarnings warnings;
    return warnings;
}

bool ResourceWarnings::firstReport(std::string_view kind, std::string_view name) {
    std::string key(kind);
    // The separator keeps pairs such as ("ab", "c") and ("a", "bc") from sharing a key.
    key += '\n';
    key += name;
    return reported_.insert(std::move(key)).second;
}

}  // namespace engine
