#pragma once
// The frames of every loaded sprite sheet, by frame name. A sheet is our own property list:
//   {"texture": "file.png", "frames": {name: {"rect": [x, y, w, h]}}}
// with the texture named relative to the sheet's folder. A missing or damaged sheet logs the file (and
// the frame) and adds what it can; asking for a frame nobody loaded gives null and logs once per name.
// The cache owns its frames; sprites hold RefPtrs to the frames they show.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DataValue.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads a sheet resource once; false when the file is missing or holds no frame list.
    bool addSheet(std::string_view sheetName);
    [[nodiscard]] bool isSheetLoaded(std::string_view sheetName) const;
    // Forgets a loaded sheet and the frames it declares; sprites showing them keep their pictures.
    // False (and nothing changes) when the sheet is not loaded.
    bool removeSheet(std::string_view sheetName);
    // The frame, or null and one log line per name when no loaded sheet has it.
    [[nodiscard]] SpriteFrame* frame(std::string_view frameName);
    // Without logging, for code that has another way to go.
    [[nodiscard]] bool hasFrame(std::string_view frameName) const;
    void addFrame(std::string_view frameName, SpriteFrame* frame);
    void removeAll();

    // The frame names a sheet's data declares, checked against the sheet schema; problems go to `errors`
    // (each naming the sheet and the frame). Shared with the resource checker.
    struct SheetContents {
        std::string texture;
        std::map<std::string, Rect> frames;
    };
    [[nodiscard]] static SheetContents readSheet(const DataMap& data, std::string_view sheetName,
                                                 std::vector<std::string>& errors);
    // The texture resource of a sheet: its "texture" taken relative to the sheet's folder.
    [[nodiscard]] static std::string textureResource(std::string_view sheetName, std::string_view texture);

private:
    SpriteFrameCache() = default;

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    std::set<std::string, std::less<>> sheets_;
};

}  // namespace engine
