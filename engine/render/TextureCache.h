#pragma once
// Loads each picture once and shares it. Names are resource names resolved through FileSystem. A
// picture that is missing or unreadable gives null and one log line per name; drawing code then shows
// the grey placeholder box. purge() drops the textures nobody else holds (Director::purgeCachedData).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoader.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // The texture of a picture resource, or null (logged once) when it cannot be loaded.
    [[nodiscard]] Texture* texture(std::string_view name);
    [[nodiscard]] bool contains(std::string_view name) const;
    // Drops every cached texture that only the cache holds.
    void purge();
    // Drops everything (tests, and a new loader).
    void clear() { textures_.clear(); }

    // Installs a loader (null restores the header reader) and returns the previous one.
    std::unique_ptr<TextureLoader> setLoader(std::unique_ptr<TextureLoader> loader);

private:
    TextureCache();

    std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
    std::unique_ptr<TextureLoader> loader_;
};

}  // namespace engine
