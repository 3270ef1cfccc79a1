/*
 * Keeps loaded pictures in a map by resource name and hands out raw pointers to them. A look-up
 * that misses resolves the path, lets the installed loader fill a new texture and stores it only
 * on success. The look-up counter serves as a clock: each hit or load stamps its entry, and trim
 * uses the stamps to decide what is oldest. A reference count of 1 means that only the map holds a
 * texture, which is the condition for purge and trim to drop it.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/ResourceWarnings.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr const char* kTag = "TextureCache";
constexpr std::string_view kWarningKind = "texture";
constexpr std::size_t kBytesPerPixel = 4;

// The sides become integers before they are multiplied, so the product isn't rounded as a float. A
// 256 by 128 picture counts as 131072 bytes.
std::size_t bytesOf(const Texture& texture) {
    const Size size = texture.getSize();
    return static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * kBytesPerPixel;
}

}  // namespace

Texture* Texture::create(std::string name, std::filesystem::path path, Size pixelSize) {
    auto* texture = new Texture(std::move(name), std::move(path), pixelSize);
    texture->autorelease();
    return texture;
}

// The texture's size is set only when the header could be read; on failure the texture is left as
// it was.
bool ImageHeaderLoader::load(const std::filesystem::path& path, Texture& texture) {
    const auto bytes = FileSystem::instance().readFile(path);
    if (!bytes) return false;
    const auto size = ImageHeader::readSize(*bytes);
    if (!size) return false;
    texture.setSize(*size);
    return true;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() : loader_(std::make_unique<ImageHeaderLoader>()) {
    // Registered when instance() first builds the cache; the handler looks the cache up again when
    // it runs.
    Director::addPurgeHandler([] { TextureCache::instance().purge(); });
}

Texture* TextureCache::texture(std::string_view name) {
    ++lookUps_;
    if (auto found = textures_.find(name); found != textures_.end()) {
        found->second.askedAt = lookUps_;
        return found->second.texture.get();
    }
    const auto path = FileSystem::instance().resolveResource(name);
    if (!path) {
        if (ResourceWarnings::instance().firstReport(kWarningKind, name))
            Log::error(kTag, "picture \"%.*s\" not found", static_cast<int>(name.size()), name.data());
        // A failure isn't stored, so the next request for the name tries the file again, though it
        // isn't logged again.
        return nullptr;
    }
    RefPtr<Texture> texture = Texture::create(std::string(name), *path, {});
    if (!loader_->load(*path, *texture)) {
        if (ResourceWarnings::instance().firstReport(kWarningKind, name))
            Log::error(kTag, "picture \"%.*s\" cannot be read", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    textures_.emplace(std::string(name), Entry{texture, lookUps_});
    // The caller gets no reference of its own. It must retain the texture to keep it through a
    // later purge or trim.
    return texture.get();
}

bool TextureCache::contains(std::string_view name) const { return textures_.contains(name); }

void TextureCache::purge() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.texture->referenceCount() == 1; });
}

void TextureCache::trim(std::size_t keptBytes) {
    std::vector<std::map<std::string, Entry, std::less<>>::iterator> unused;
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second.texture->referenceCount() == 1) unused.push_back(it);
    std::sort(unused.begin(), unused.end(),
              [](const auto& a, const auto& b) { return a->second.askedAt > b->second.askedAt; });
    // Runs from the newest to the oldest and keeps adding up, dropped textures included, so
    // everything after the first one over the limit goes too. With a limit of 100 and sizes 60,
    // 30, 20 and 5, the first two stay. Textures in use are neither counted nor dropped. Erasing
    // from a map leaves the other iterators valid.
    std::size_t kept = 0;
    for (const auto& it : unused) {
        kept += bytesOf(*it->second.texture);
        if (kept > keptBytes) textures_.erase(it);
    }
}

TextureCache::Usage TextureCache::usage() const {
    Usage usage;
    for (const auto& [name, entry] : textures_) {
        ++usage.textures;
        usage.bytes += bytesOf(*entry.texture);
    }
    return usage;
}

std::unique_ptr<TextureLoader> TextureCache::setLoader(std::unique_ptr<TextureLoader> loader) {
    if (!loader) loader = std::make_unique<ImageHeaderLoader>();
    // Entries filled by the old loader must not be served under the new one. Textures held
    // elsewhere live on, but the next look-up loads a new one.
    clear();
    return std::exchange(loader_, std::move(loader));
}

}  // namespace engine
