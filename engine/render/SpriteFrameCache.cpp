/*
 * Loads sprite sheets into one map of frames by name and remembers for each sheet which names it
 * brought in. Data is checked first, and only the valid frames become SpriteFrame objects sharing
 * the sheet's texture. Every load or loaded-check stamps the sheet with the current round. The
 * release step compares that stamp and the frames' reference counts to decide what can go, then
 * starts a new round.
 */
#include "engine/render/SpriteFrameCache.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/render/ResourceWarnings.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";
constexpr std::string_view kWarningKind = "frame";
constexpr std::size_t kRectValues = 4;

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

// The result is autoreleased, so a caller that wants to keep it must hold a reference, as the
// cache does with its RefPtr.
SpriteFrame* SpriteFrame::create(std::string name, Texture* texture, Rect rect) {
    auto* frame = new SpriteFrame(std::move(name), texture, rect);
    frame->autorelease();
    return frame;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

// Problems are collected rather than stopping the read: a bad texture entry still lets the frames
// through, and a bad frame is left out while its neighbours are kept. Only a missing frame
// dictionary ends it early.
SpriteFrameCache::SheetContents SpriteFrameCache::readSheet(const DataMap& data, std::string_view sheetName,
                                                            std::vector<std::string>& errors) {
    SheetContents contents;
    const DataValue& texture = data.get("texture");
    if (!texture.isString() || texture.asString().empty())
        errors.push_back(inQuotes(sheetName) + ": \"texture\" must name a picture");
    else
        contents.texture = texture.asString();
    const DataValue& frames = data.get("frames");
    if (!frames.isMap()) {
        errors.push_back(inQuotes(sheetName) + ": \"frames\" must be a dictionary");
        return contents;
    }
    for (const auto& [name, entry] : frames.asMap()) {
        const DataValue& rect = entry.get("rect");
        // The size is tested first, so the loop below reads exactly four entries and stops at the
        // first bad one.
        bool valid = rect.isList() && rect.asList().size() == kRectValues;
        for (std::size_t i = 0; valid && i < kRectValues; ++i)
            valid = rect.at(i).isNumber() && rect.at(i).asFloat() >= 0;
        if (!valid) {
            errors.push_back(inQuotes(sheetName) + ": frame " + inQuotes(name) +
                             ": \"rect\" must be [x, y, width, height] of numbers not below 0");
            continue;
        }
        contents.frames.emplace(
            name, Rect(static_cast<float>(rect.at(0).asFloat()), static_cast<float>(rect.at(1).asFloat()),
                       static_cast<float>(rect.at(2).asFloat()), static_cast<float>(rect.at(3).asFloat())));
    }
    return contents;
}

// "ui/menu.plist" with "menu.png" gives "ui/menu.png"; a sheet name without a slash gives the
// texture name unchanged.
std::string SpriteFrameCache::textureResource(std::string_view sheetName, std::string_view texture) {
    const auto slash = sheetName.rfind('/');
    if (slash == std::string_view::npos) return std::string(texture);
    return std::string(sheetName.substr(0, slash + 1)) + std::string(texture);
}

bool SpriteFrameCache::addSheet(std::string_view sheetName) {
    // This check also stamps the sheet, so adding a loaded sheet again protects it in the coming
    // release.
    if (isSheetLoaded(sheetName)) return true;
    if (!FileSystem::instance().resourceExists(sheetName)) {
        Log::error(kTag, "sprite sheet \"%.*s\" not found", static_cast<int>(sheetName.size()), sheetName.data());
        return false;
    }
    std::vector<std::string> errors;
    const SheetContents contents = readSheet(plist::readResource(sheetName), sheetName, errors);
    for (const auto& error : errors) Log::error(kTag, "%s", error.c_str());
    // Fails only when nothing usable was found and something was wrong. An empty but valid frame
    // dictionary counts as loaded, and so does a sheet with some good frames.
    if (contents.frames.empty() && !errors.empty()) return false;
    // A null texture does not stop the load: the frames are still made with their sizes and draw
    // as placeholders.
    Texture* texture = contents.texture.empty()
                           ? nullptr
                           : TextureCache::instance().texture(textureResource(sheetName, contents.texture));
    Sheet sheet{{}, round_};
    for (const auto& [name, rect] : contents.frames) {
        // A name already present is replaced, so the sheet loaded last wins.
        frames_[name] = SpriteFrame::create(name, texture, rect);
        sheet.frames.push_back(name);
    }
    sheets_.emplace(sheetName, std::move(sheet));
    return true;
}

bool SpriteFrameCache::isSheetLoaded(std::string_view sheetName) const {
    const auto loaded = sheets_.find(sheetName);
    if (loaded == sheets_.end()) return false;
    // Asking counts as use, which is why the stamp is mutable and changes in a const method.
    loaded->second.askedIn = round_;
    return true;
}

bool SpriteFrameCache::removeSheet(std::string_view sheetName) {
    const auto loaded = sheets_.find(sheetName);
    if (loaded == sheets_.end()) return false;
    forget(loaded);
    return true;
}

void SpriteFrameCache::forget(std::map<std::string, Sheet, std::less<>>::iterator sheet) {
    // Goes first because the list of names lives in the sheet erased below. Dropping the cache's
    // reference does not destroy a frame that a sprite still holds.
    for (const auto& name : sheet->second.frames) frames_.erase(name);
    sheets_.erase(sheet);
}

// A sheet loaded in round 0 survives the first call, since 0 < 0 is false, and the round becomes
// 1. If nobody asks for it before the second call, 0 < 1 holds and it goes unless a frame is in
// use; a check in between stamps it 1 and keeps it.
std::size_t SpriteFrameCache::releaseUnusedSheets() {
    std::size_t released = 0;
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        // Taken before forget() erases the entry, which makes its iterator invalid but not the
        // others.
        const auto next = std::next(sheet);
        const bool shown =
            std::any_of(sheet->second.frames.begin(), sheet->second.frames.end(), [this](const auto& name) {
                const auto frame = frames_.find(name);
                // The cache itself holds one reference, so a higher count means that something
                // else holds the frame.
                return frame != frames_.end() && frame->second->referenceCount() > 1;
            });
        if (sheet->second.askedIn < round_ && !shown) {
            forget(sheet);
            ++released;
        }
        sheet = next;
    }
    // Must follow the loop, so that sheets asked for since the last call are still stamped with
    // the current round when compared.
    ++round_;
    return released;
}

// The pointer is borrowed from the cache; a caller that keeps it past a release or removal needs
// its own reference.
SpriteFrame* SpriteFrameCache::frame(std::string_view frameName) {
    if (auto found = frames_.find(frameName); found != frames_.end()) return found->second.get();
    if (ResourceWarnings::instance().firstReport(kWarningKind, frameName))
        Log::error(kTag, "sprite frame \"%.*s\" is in no loaded sheet", static_cast<int>(frameName.size()),
                   frameName.data());
    return nullptr;
}

bool SpriteFrameCache::hasFrame(std::string_view frameName) const { return frames_.contains(frameName); }

// The name is added to no sheet's list, so the frame stays until removeAll() unless a sheet uses
// the same name or it is added again.
void SpriteFrameCache::addFrame(std::string_view frameName, SpriteFrame* frame) {
    frames_[std::string(frameName)] = frame;
}

// The round keeps counting, which does no harm because sheets loaded later are stamped with its
// current value.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine
