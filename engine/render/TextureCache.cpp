#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/ResourceWarnings.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr const char* kTag = "TextureCache";
constexpr std::string_view kWarningKind = "texture";

}  // namespace

Texture* Texture::create(std::string name, std::filesystem::path path, Size pixelSize) {
    auto* texture = new Texture(std::move(name), std::move(path), pixelSize);
    texture->autorelease();
    return texture;
}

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
    Director::addPurgeHandler([] { TextureCache::instance().purge(); });
}

Texture* TextureCache::texture(std::string_view name) {
    if (auto found = textures_.find(name); found != textures_.end()) return found->second.get();
    const auto path = FileSystem::instance().resolveResource(name);
    if (!path) {
        if (ResourceWarnings::instance().firstReport(kWarningKind, name))
            Log::error(kTag, "picture \"%.*s\" not found", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    RefPtr<Texture> texture = Texture::create(std::string(name), *path, {});
    if (!loader_->load(*path, *texture)) {
        if (ResourceWarnings::instance().firstReport(kWarningKind, name))
            Log::error(kTag, "picture \"%.*s\" cannot be read", static_cast<int>(name.size()), name.data());
        return nullptr;
    }
    textures_.emplace(std::string(name), texture);
    return texture.get();
}

bool TextureCache::contains(std::string_view name) const { return textures_.contains(name); }

void TextureCache::purge() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

std::unique_ptr<TextureLoader> TextureCache::setLoader(std::unique_ptr<TextureLoader> loader) {
    if (!loader) loader = std::make_unique<ImageHeaderLoader>();
    clear();
    return std::exchange(loader_, std::move(loader));
}

}  // namespace engine
