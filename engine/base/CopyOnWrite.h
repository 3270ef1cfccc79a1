#pragma once
// The storage of a DataMap or DataList, shared between copies until one of them changes it: copying
// a long save file (a LIME log of thousands of lines) copies one pointer, and appending a line to the
// copy copies the list of lines, not the lines. Value semantics stay: a change never shows in another
// copy. Once a mutable reference into the storage has been handed out (operator[], a mutable
// iterator), later copies copy that level at once, since the reference could change it behind their
// back.
//
// Copies may be read and dropped on other threads (the writer thread encodes a shared save file
// while the main thread goes on); only the thread that owns a copy changes it.

#include <memory>
#include <utility>

namespace engine {

template <class Storage>
class CopyOnWrite {
public:
    CopyOnWrite() = default;
    explicit CopyOnWrite(Storage items) : block_(std::make_shared<Block>(std::move(items))) {}
    CopyOnWrite(const CopyOnWrite& other) : block_(other.shareableBlock()) {}
    CopyOnWrite(CopyOnWrite&&) noexcept = default;
    CopyOnWrite& operator=(const CopyOnWrite& other) {
        if (this != &other) block_ = other.shareableBlock();
        return *this;
    }
    CopyOnWrite& operator=(CopyOnWrite&&) noexcept = default;
    ~CopyOnWrite() = default;

    [[nodiscard]] const Storage& read() const { return block_ ? block_->items : empty(); }
    // For a change made by the container itself: no reference leaves.
    Storage& change() {
        detach();
        return block_->items;
    }
    // For a mutable reference or iterator that leaves the container.
    Storage& handOut() {
        detach();
        block_->handedOut = true;
        return block_->items;
    }
    [[nodiscard]] bool sharesWith(const CopyOnWrite& other) const { return block_ == other.block_; }

private:
    struct Block {
        explicit Block(Storage from) : items(std::move(from)) {}
        Storage items;
        bool handedOut = false;
    };

    static const Storage& empty() {
        static const Storage nothing;
        return nothing;
    }

    [[nodiscard]] std::shared_ptr<Block> shareableBlock() const {
        if (block_ && block_->handedOut) return std::make_shared<Block>(block_->items);
        return block_;
    }

    void detach() {
        if (!block_) {
            block_ = std::make_shared<Block>(Storage());
        } else if (block_.use_count() > 1) {
            block_ = std::make_shared<Block>(block_->items);
        }
    }

    std::shared_ptr<Block> block_;
};

}  // namespace engine
