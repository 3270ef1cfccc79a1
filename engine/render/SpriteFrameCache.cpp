#include "engine/render/SpriteFrameCache.h"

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

SpriteFrame* SpriteFrame::create(std::string name, Texture* texture, Rect rect) {
    auto* frame = new SpriteFrame(std::move(name), texture, rect);
    frame->autorelease();
    return frame;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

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

std::string SpriteFrameCache::textureResource(std::string_view sheetName, std::string_view texture) {
    const auto slash = sheetName.rfind('/');
    if (slash == std::string_view::npos) return std::string(texture);
    return std::string(sheetName.substr(0, slash + 1)) + std::string(texture);
}

bool SpriteFrameCache::addSheet(std::string_view sheetName) {
    if (isSheetLoaded(sheetName)) return true;
    if (!FileSystem::instance().resourceExists(sheetName)) {
        Log::error(kTag, "sprite sheet \"%.*s\" not found", static_cast<int>(sheetName.size()), sheetName.data());
        return false;
    }
    std::vector<std::string> errors;
    const SheetContents contents = readSheet(plist::readResource(sheetName), sheetName, errors);
    for (const auto& error : errors) Log::error(kTag, "%s", error.c_str());
    if (contents.frames.empty() && !errors.empty()) return false;
    Texture* texture = contents.texture.empty()
                           ? nullptr
                           : TextureCache::instance().texture(textureResource(sheetName, contents.texture));
    for (const auto& [name, rect] : contents.frames) frames_[name] = SpriteFrame::create(name, texture, rect);
    sheets_.emplace(sheetName);
    return true;
}

bool SpriteFrameCache::isSheetLoaded(std::string_view sheetName) const { return sheets_.contains(sheetName); }

bool SpriteFrameCache::removeSheet(std::string_view sheetName) {
    const auto loaded = sheets_.find(sheetName);
    if (loaded == sheets_.end()) return false;
    std::vector<std::string> errors;
    for (const auto& [name, rect] : readSheet(plist::readResource(sheetName), sheetName, errors).frames)
        frames_.erase(name);
    sheets_.erase(loaded);
    return true;
}

SpriteFrame* SpriteFrameCache::frame(std::string_view frameName) {
    if (auto found = frames_.find(frameName); found != frames_.end()) return found->second.get();
    if (ResourceWarnings::instance().firstReport(kWarningKind, frameName))
        Log::error(kTag, "sprite frame \"%.*s\" is in no loaded sheet", static_cast<int>(frameName.size()),
                   frameName.data());
    return nullptr;
}

bool SpriteFrameCache::hasFrame(std::string_view frameName) const { return frames_.contains(frameName); }

void SpriteFrameCache::addFrame(std::string_view frameName, SpriteFrame* frame) {
    frames_[std::string(frameName)] = frame;
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace engine
