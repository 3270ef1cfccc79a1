#pragma once
// The frames of every loaded sprite sheet, by frame name. A sheet is our own property list:
//   {"texture": "file.png", "frames": {name: {"rect": [x, y, w, h]}}}
// with the texture named relative to the sheet's folder. A missing or damaged sheet logs the file (and
// the frame) and adds what it can; asking for a frame nobody loaded gives null and logs once per name.
// The cache owns its frames; sprites hold RefPtrs to the frames they show.
//
// A scene loads the sheets it draws from when it is made; when a scene goes, releaseUnusedSheets()
// lets go of each sheet that nobody has asked for (loaded or checked) since the scene before went and
// whose frames no sprite shows, so their pictures can leave the texture cache. Loading it again is a
// look-up in that cache while the picture is still there.

#include <cstdint>
#include <map>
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
    // Forgets the sheets asked for only before the last call, none of whose frames is shown; the count.
    std::size_t releaseUnusedSheets();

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

    struct Sheet {
        std::vector<std::string> frames;
        // The release round in which the sheet was last asked for.
        mutable std::uint64_t askedIn = 0;
    };
    void forget(std::map<std::string, Sheet, std::less<>>::iterator sheet);

    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
    std::map<std::string, Sheet, std::less<>> sheets_;
    std::uint64_t round_ = 0;
};

}  // namespace engine
