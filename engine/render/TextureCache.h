#pragma once
// Loads each picture once and shares it. Names are resource names resolved through FileSystem. A
// picture that is missing or unreadable gives null and one log line per name; drawing code then shows
// the grey placeholder box. purge() drops the textures nobody else holds (Director::purgeCachedData);
// trim() keeps of those only the most recently asked for, up to a number of bytes (the runner trims
// when a scene goes, so what a scene loaded leaves with it but for that bounded remainder).

#include <cstddef>
#include <cstdint>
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
    // Drops the textures that only the cache holds, the longest unasked first, until those left hold at
    // most `keptBytes`.
    void trim(std::size_t keptBytes);

    // What the cached pictures hold: how many, and the bytes of their pixels as drawn (four a pixel).
    struct Usage {
        std::size_t textures = 0;
        std::size_t bytes = 0;
    };
    [[nodiscard]] Usage usage() const;
    // Drops everything (tests, and a new loader).
    void clear() { textures_.clear(); }

    // Installs a loader (null restores the header reader) and returns the previous one.
    std::unique_ptr<TextureLoader> setLoader(std::unique_ptr<TextureLoader> loader);

private:
    TextureCache();

    struct Entry {
        RefPtr<Texture> texture;
        // When it was last asked for, in look-ups.
        std::uint64_t askedAt = 0;
    };

    std::map<std::string, Entry, std::less<>> textures_;
    std::uint64_t lookUps_ = 0;
    std::unique_ptr<TextureLoader> loader_;
};

}  // namespace engine
