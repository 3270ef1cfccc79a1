/*
 * Builds up SDL video, a hidden window, a GL context, the text metrics and the picture loader, in
 * that order, and takes them down in Impl's destructor. Each piece is stored in Impl once it
 * exists, so an early return from open() releases what was made so far. The metrics, the texture
 * cache and the context flag are shared by the whole process, so two of these objects would
 * replace each other's settings.
 */
#include "engine/app/GlOffscreen.h"

#include <SDL.h>

#include <cmath>

#include "engine/app/FontLibrary.h"
#include "engine/app/GlContextLife.h"
#include "engine/app/GlFontMetrics.h"
#include "engine/app/SdlImageTextureLoader.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr int kGlMajor = 2;
constexpr int kGlMinor = 1;

}  // namespace

struct GlOffscreen::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    // Borrowed: the object itself is handed to FontMetrics::install(). Null means open() stopped
    // before that.
    GlFontMetrics* fonts = nullptr;

    ~Impl() {
        // What lives in the context goes before it.
        if (fonts) FontMetrics::install(nullptr);
        TextureCache::instance().setLoader(nullptr);
        TextureCache::instance().clear();
        // The cache is emptied while the flag is still set, so GL objects released by it can make
        // their delete calls. Those destroyed later find the flag down and skip them.
        GlContextLife::set(false);
        if (glContext) SDL_GL_DeleteContext(glContext);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<GlOffscreen> GlOffscreen::open(Size largest, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Sizes are rounded up, so a frame 100.2 pixels wide gets 101.
    impl->window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    static_cast<int>(std::ceil(largest.width)),
                                    static_cast<int>(std::ceil(largest.height)), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->glContext = SDL_GL_CreateContext(impl->window);
    if (!impl->glContext) {
        error = std::string("no OpenGL 2.1: ") + SDL_GetError();
        return nullptr;
    }
    // SDL_GL_CreateContext also makes the context current, so GL calls work from here on.
    GlContextLife::set(true);
    auto fonts = FontLibrary::create();
    if (!fonts) {
        error = "no Japanese font found (install fonts-noto-cjk)";
        return nullptr;
    }
    auto metrics = std::make_unique<GlFontMetrics>(std::move(fonts));
    // Taken before the move below empties `metrics`.
    impl->fonts = metrics.get();
    FontMetrics::install(std::move(metrics));
    TextureCache::instance().clear();
    TextureCache::instance().setLoader(std::make_unique<SdlImageTextureLoader>());
    return std::unique_ptr<GlOffscreen>(new GlOffscreen(std::move(impl)));
}

GlOffscreen::GlOffscreen(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

GlOffscreen::~GlOffscreen() = default;

std::unique_ptr<GlRenderContext> GlOffscreen::makeContext(Size pixels, float pixelsPerPoint) {
    auto context = GlRenderContext::create();
    if (!context) return nullptr;
    const int width = static_cast<int>(std::lround(pixels.width));
    const int height = static_cast<int>(std::lround(pixels.height));
    context->setViewportPixels(width, height);
    context->setContentArea(0, 0, width, height);
    // The metrics are shared, so this scale also applies to text drawn by backends made earlier.
    impl_->fonts->setPixelsPerPoint(pixelsPerPoint);
    impl_->fonts->beginFrame();
    return context;
}

}  // namespace engine
