#pragma once
// A cheap look at how deeply a property list's containers nest, taken before libplist parses it:
// libplist recurses once per level and overflows the stack on a crafted file tens of thousands of
// levels deep. Used by PropertyList only.

#include <cstddef>
#include <string_view>

namespace engine::plist {

// False when some chain of dictionaries and arrays is deeper than `limit` (or a binary list refers
// back to itself). The XML count is an upper bound; a binary list too broken to walk passes, and
// libplist rejects it.
[[nodiscard]] bool nestsWithin(std::string_view bytes, std::size_t limit);

}  // namespace engine::plist
