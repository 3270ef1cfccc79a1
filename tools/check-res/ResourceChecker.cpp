/*
 * Walks the resource folder once, sends each file to a check chosen by its extension, and holds
 * the layouts back until the sheets have been read. A sheet that passes as far as its picture is
 * added to the engine's shared sprite frame cache, where the layout check then looks up frames.
 * Parsed layouts are kept by resource name for checkNames, so checkAll must run before it. The
 * engine's file system and log sink are process-wide; the first stays pointed at this folder, the
 * second is borrowed only while a file is parsed.
 */
#include "ResourceChecker.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/PropertyList.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/SpriteFrameCache.h"

namespace fs = std::filesystem;
using engine::LayoutReference;

namespace {

constexpr const char* kLayoutExtension = ".csb";
constexpr const char* kPropertyListExtension = ".plist";
constexpr const char* kFontExtension = ".fnt";
constexpr char kAnimationMark = '@';
constexpr char kCommentMark = '#';

// Collects the error lines the engine logs while a file is read (a damaged property list).
class LogCapture {
public:
    // While this object lives its sink stands in for the previous one, so lines below Error level
    // are dropped, not passed on.
    LogCapture()
        : previous_(engine::Log::setSink([this](const engine::LogLine& line) {
              if (line.level == engine::LogLevel::Error) lines_.push_back(line.text);
          })) {}
    ~LogCapture() { engine::Log::setSink(previous_); }
    // The sink holds a pointer to this object, and a copy would restore the previous sink a second
    // time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

private:
    // Must stay declared before previous_: members are built in this order, and the sink installed
    // while previous_ is initialized writes to this list.
    std::vector<std::string> lines_;
    engine::Log::Sink previous_;
};

std::string kindName(LayoutReference::Kind kind) {
    switch (kind) {
        case LayoutReference::Kind::Frame:
            return "sprite frame";
        case LayoutReference::Kind::File:
            return "picture";
        case LayoutReference::Kind::Font:
            return "font";
        case LayoutReference::Kind::BitmapFont:
            return "bitmap font";
        case LayoutReference::Kind::Particle:
            return "particle file";
        case LayoutReference::Kind::Sheet:
            return "sprite sheet";
    }
    return "file";
}

}  // namespace

ResourceChecker::ResourceChecker(const fs::path& resFolder)
    : resFolder_(fs::absolute(resFolder).lexically_normal()), root_(resFolder_.parent_path()) {
    // A folder given with a trailing slash has an empty last part: "/game/res/" would make
    // "/game/res" the root. Dropping the slash gives the folder "/game/res" and the root "/game",
    // so that names start with "res/".
    if (resFolder_.filename().empty()) {
        resFolder_ = resFolder_.parent_path();
        root_ = resFolder_.parent_path();
    }
    auto& files = engine::FileSystem::instance();
    files.setResourceRoot(root_);
    files.addSearchPath(resFolder_.filename().string());
}

// With the root "/game", "/game/res/a.plist" becomes "res/a.plist", with forward slashes on every
// platform. This form is used in problems and as the key of layouts_.
std::string ResourceChecker::resourceName(const fs::path& file) const {
    return file.lexically_relative(root_).generic_string();
}

void ResourceChecker::checkAll() {
    // The directory iterator below would throw on a missing folder.
    if (!fs::is_directory(resFolder_)) {
        problem(resFolder_.string() + ": not a folder");
        return;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(resFolder_))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Sorted so that problems come in the same order on every file system.
    std::sort(files.begin(), files.end());
    // Sheets first, so that layouts can be checked against every frame.
    for (const auto& file : files) {
        // Compared as written: a file ending in ".PLIST" is not checked.
        const std::string extension = file.extension().string();
        if (extension == kPropertyListExtension)
            checkPropertyList(file);
        else if (extension == kFontExtension)
            checkFont(file);
        else if (extension == kLayoutExtension)
            layoutFiles_.push_back(file);
    }
    for (const auto& file : layoutFiles_) checkLayout(file);
}

// The content decides the kind: "emissionRate" makes it a particle list, "frames" or "texture" a
// sheet. For any other list, parsing without an error is enough.
void ResourceChecker::checkPropertyList(const fs::path& file) {
    ++propertyLists_;
    const std::string name = resourceName(file);
    engine::DataMap data;
    {
        // The block ends the capture before the next checks, so what the engine logs there goes to
        // the usual sink again.
        LogCapture capture;
        data = engine::plist::readFile(file);
        for (const auto& line : capture.lines()) problem(name + ": " + line);
    }
    // A particle list names its texture as a resource of its own, not as a sheet's picture.
    if (data.contains("emissionRate")) {
        const std::string texture = data.get("texture").asString();
        if (!texture.empty() && !engine::FileSystem::instance().readResource(texture))
            problem(name + ": particle texture \"" + texture + "\" not found");
        return;
    }
    // One of the two keys is enough, so a sheet that lacks the other still reaches the sheet check
    // and does not pass as plain data.
    if (data.contains("frames") || data.contains("texture")) checkSheet(name, data);
}

void ResourceChecker::checkSheet(const std::string& name, const engine::DataMap& data) {
    ++sheets_;
    std::vector<std::string> errors;
    const auto contents = engine::SpriteFrameCache::readSheet(data, name, errors);
    for (auto& error : errors) problem(std::move(error));
    // Without a picture name there is nothing to measure the frames against; the sheet is not
    // added to the cache either.
    if (contents.texture.empty()) return;
    const std::string texture = engine::SpriteFrameCache::textureResource(name, contents.texture);
    const auto bytes = engine::FileSystem::instance().readResource(texture);
    if (!bytes) {
        problem(name + ": picture \"" + texture + "\" not found");
        return;
    }
    const auto size = engine::ImageHeader::readSize(*bytes);
    if (!size) {
        problem(name + ": picture \"" + texture + "\" is no PNG or JPEG");
        return;
    }
    // A frame may touch the picture's edge: in a picture 128 wide, a right edge of 128 passes and
    // 129 is reported.
    for (const auto& [frame, rect] : contents.frames)
        if (rect.maxX() > size->width || rect.maxY() > size->height)
            problem(name + ": frame \"" + frame + "\" reaches outside its picture");
    // Makes the frames known to checkReferences. A sheet that returned early above is not added,
    // so layouts that use its frames are reported as well, unless another sheet has them.
    engine::SpriteFrameCache::instance().addSheet(name);
}

void ResourceChecker::checkFont(const fs::path& file) {
    const std::string name = resourceName(file);
    std::vector<std::string> errors;
    engine::DataMap data;
    {
        LogCapture capture;
        data = engine::plist::readFile(file);
        for (const auto& line : capture.lines()) problem(name + ": " + line);
    }
    const auto font = engine::BitmapFont::read(data, name, errors);
    for (auto& error : errors) problem(std::move(error));
    if (!font.getFace().file.empty() && !engine::FileSystem::instance().resourceExists(font.getFace().file))
        problem(name + ": font file \"" + font.getFace().file + "\" not found");
}

void ResourceChecker::checkLayout(const fs::path& file) {
    const std::string name = resourceName(file);
    const auto bytes = engine::FileSystem::instance().readFile(file);
    std::vector<std::string> errors;
    auto document = bytes ? engine::LayoutDocument::parse(*bytes, name, errors) : std::nullopt;
    for (auto& error : errors) problem(std::move(error));
    if (!document) return;
    // Has to come before the move into layouts_, which leaves the document empty-handed.
    checkReferences(*document);
    layouts_[name] = std::make_shared<engine::LayoutDocument>(std::move(*document));
}

// Frames are looked up in the cache filled by checkSheet, every other kind as a file. The problem
// gives the node's path, so that the place can be found in the layout.
void ResourceChecker::checkReferences(const engine::LayoutDocument& document) {
    auto& files = engine::FileSystem::instance();
    for (const auto& reference : document.references()) {
        const bool found = reference.kind == LayoutReference::Kind::Frame
                               ? engine::SpriteFrameCache::instance().hasFrame(reference.name)
                               : files.resourceExists(reference.name);
        if (!found)
            problem(document.getFileName() + ": node \"" + reference.nodePath + "\": " + kindName(reference.kind) +
                    " \"" + reference.name + "\" not found");
    }
}

// A layout that failed to parse is not in layouts_, so its line gives one problem and its names
// are skipped.
void ResourceChecker::checkNames(const std::string& namesText, const std::string& namesFile) {
    std::istringstream lines(namesText);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so that the number matches the names
        // file.
        ++lineNumber;
        if (const auto comment = line.find(kCommentMark); comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        std::string layout;
        if (!(words >> layout)) continue;
        const std::string place = namesFile + ":" + std::to_string(lineNumber) + ": ";
        const auto found = layouts_.find(layout);
        if (found == layouts_.end()) {
            problem(place + "layout \"" + layout + "\" is missing or broken");
            continue;
        }
        std::string name;
        while (words >> name) {
            // front() is valid here because reading a word yields at least one character. "@open"
            // asks for the animation "open"; a word without the mark is a node name or path.
            if (name.front() == kAnimationMark) {
                const std::string animation = name.substr(1);
                if (!found->second->getAnimations().contains(animation))
                    problem(place + layout + ": animation \"" + animation + "\" not found");
            } else if (!found->second->hasNode(name)) {
                problem(place + layout + ": node \"" + name + "\" not found");
            }
        }
    }
}
