#pragma once
// The talk order, "limeOrder.plist": root key "limeOrder", the characterIds of the heroines with the
// most recent line first. The talks tab lists its rows in this order.

#include <vector>

#include "core/SaveFile.h"

class LimeOrder : public SaveFile {
public:
    static constexpr const char* kFileName = "limeOrder.plist";
    static constexpr const char* kOrderKey = "limeOrder";

    static LimeOrder loadWorking();
    static LimeOrder loadResource();
    static LimeOrder fromMap(engine::DataMap root);

    // Empty (logged) when the file has no order list.
    [[nodiscard]] std::vector<int> order() const;
    // Puts characterId first and drops every other occurrence of it, keeping the others in order.
    // False when that leaves the order as it was.
    bool moveToFront(int characterId);

private:
    using SaveFile::SaveFile;
};
