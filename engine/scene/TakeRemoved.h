#pragma once
// Clean-up helper for the scheduler's and action manager's entry lists. Dropping an entry may free
// the last holder of a node whose destructor unschedules or stops its actions, and so compacts the
// same list again; the removed entries are therefore moved out first and freed by the caller once
// the list is whole.

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace engine::detail {

template <class List>
[[nodiscard]] List takeRemoved(List& list) {
    // Most calls (a node's clean-up) find nothing removed: then no partition and no buffer for it.
    if (std::none_of(list.begin(), list.end(), [](const auto& e) { return e->removed; })) return {};
    const auto removed = std::stable_partition(list.begin(), list.end(), [](const auto& e) { return !e->removed; });
    List taken(std::make_move_iterator(removed), std::make_move_iterator(list.end()));
    list.erase(removed, list.end());
    return taken;
}

}  // namespace engine::detail
