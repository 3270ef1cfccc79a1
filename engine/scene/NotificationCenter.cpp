/*
 * Entries are taken out in two stages: removal marks an entry, and compact() erases marked ones
 * once no post is running. post() collects the matching ids first, then looks each one up again
 * before calling its handler. Posts may nest, and postDepth_ counts them.
 */
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, std::string_view name, Handler handler) {
    for (auto& observer : observers_) {
        if (!observer.removed && observer.target == target && observer.name == name) {
            // Keeps the entry's place and id, so a post in progress that has not reached it yet
            // calls the new handler.
            observer.handler = std::move(handler);
            return;
        }
    }
    observers_.push_back({target, std::string(name), std::move(handler), nextId_++});
}

void NotificationCenter::removeObserver(const void* target, std::string_view name) {
    for (auto& observer : observers_)
        if (observer.target == target && observer.name == name) observer.removed = true;
    compact();
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto& observer : observers_)
        if (observer.target == target) observer.removed = true;
    compact();
}

void NotificationCenter::post(std::string_view name, Ref* object) {
    // Ids rather than positions: handlers may add and remove observers while we walk.
    std::vector<std::uint64_t> ids;
    for (const auto& observer : observers_)
        if (!observer.removed && observer.name == name) ids.push_back(observer.id);
    ++postDepth_;
    for (std::uint64_t id : ids) {
        // An earlier handler may have grown the vector or marked this entry, so nothing but the id
        // is kept from the first walk.
        auto it = std::find_if(observers_.begin(), observers_.end(), [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end() || it->removed) continue;
        Handler handler = it->handler;  // the observer may be replaced or removed by its own handler
        handler(object);
    }
    --postDepth_;
    compact();
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::compact() {
    // In nested posts only the outermost one, back at depth 0, erases.
    if (postDepth_ > 0) return;
    std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

}  // namespace engine
