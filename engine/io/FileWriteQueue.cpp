#include "engine/io/FileWriteQueue.h"

#include <algorithm>

#include "engine/io/PropertyList.h"

namespace engine {

FileWriteQueue& FileWriteQueue::instance() {
    static FileWriteQueue queue;
    return queue;
}

bool FileWriteQueue::write(const std::filesystem::path& path, DataMap root) {
    if (!holding_) return writeNow(path, std::move(root));
    std::string key = path.string();
    const auto [slot, added] = pending_.insert_or_assign(std::move(key), std::move(root));
    if (added) order_.push_back(slot->first);
    return true;
}

bool FileWriteQueue::writeNow(const std::filesystem::path& path, DataMap root) {
    // This content supersedes whatever is pending for the path, or an earlier failed sync left.
    const std::string key = path.string();
    if (pending_.erase(key) != 0) std::erase(order_, key);
    return plist::writeFile(root, path);
}

const DataMap* FileWriteQueue::pending(const std::filesystem::path& path) const {
    if (pending_.empty()) return nullptr;
    const auto found = pending_.find(path.string());
    return found == pending_.end() ? nullptr : &found->second;
}

bool FileWriteQueue::sync() {
    holding_ = false;
    std::vector<std::string> failed;
    for (const std::string& path : order_) {
        const auto entry = pending_.find(path);
        if (plist::writeFile(entry->second, path)) {
            ++fileWrites_;
            pending_.erase(entry);
        } else {
            failed.push_back(path);
        }
    }
    order_ = std::move(failed);
    return order_.empty();
}

}  // namespace engine
