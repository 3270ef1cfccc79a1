#include "engine/app/DesktopRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string_view>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/FontLibrary.h"
#include "engine/app/FramePresenter.h"
#include "engine/app/GlContextLife.h"
#include "engine/app/GlFontMetrics.h"
#include "engine/app/GlRenderContext.h"
#include "engine/app/Screenshot.h"
#include "engine/app/SdlImageTextureLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MainQueue.h"
#include "engine/scene/View.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {

constexpr const char* kTag = "DesktopRunner";
constexpr const char* kDefaultTitle = "Mivane";
constexpr const char* kWindowIcon = "res/icon.png";
constexpr int kGlMajor = 2;
constexpr int kGlMinor = 1;
constexpr int kVsyncRefreshRate = 60;
// The default window takes this share of the usable screen height, so the title bar and panels fit.
constexpr float kScreenShare = 0.9f;
// A frame that took longer than planned (a stall, a breakpoint) advances the game by at most this much
// beyond the plan.
constexpr Duration kMaxFrameStep = seconds(0.25);
// An idle loop still looks round this often, in case something changes that nobody announced.
constexpr Duration kMaxIdleWait = seconds(1.0);
constexpr double kMillisecondsPerSecond = 1000.0;
constexpr std::string_view kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};
constexpr const char* kNoDisplay = "no display (set DISPLAY or WAYLAND_DISPLAY)";
// One of these must be set for SDL to find a display (SDL_VIDEODRIVER names one, e.g. a console's).
constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
constexpr int kMouseTouchId = 0;
// How far one notch of the mouse wheel moves a list, in design points.
constexpr float kWheelNotchPoints = 60.f;
constexpr int kFirstFingerTouchId = 1;

using Clock = std::chrono::steady_clock;

double secondsNow() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

struct KeyMapping {
    SDL_Keycode sdl;
    KeyCode key;
};
constexpr KeyMapping kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Back},  {SDLK_BACKSPACE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back},
    {SDLK_RETURN, KeyCode::Enter}, {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_SPACE, KeyCode::Space},
};

KeyCode keyCodeOf(SDL_Keycode sdl) {
    const auto* found =
        std::find_if(std::begin(kKeys), std::end(kKeys), [sdl](const KeyMapping& m) { return m.sdl == sdl; });
    return found != std::end(kKeys) ? found->key : KeyCode::None;
}

bool anyDisplayVariable() {
    return std::any_of(std::begin(kDisplayVariables), std::end(kDisplayVariables), [](const char* name) {
        const char* value = std::getenv(name);
        return value && value[0] != '\0';
    });
}

bool isReturn(SDL_Keycode sdl) { return sdl == SDLK_RETURN || sdl == SDLK_KP_ENTER; }

// The largest portrait window of exactly the design's aspect that fits the screen: a whole number of
// the aspect's smallest steps (40 x 71 for 640 x 1136), so the visible height is the design height
// to the point and the game picks its tall-screen pictures.
Size defaultWindowSize() {
    SDL_Rect usable{};
    const Size design = Application::kDesignSize;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) return design;
    const int width = static_cast<int>(design.width);
    const int height = static_cast<int>(design.height);
    const int common = std::gcd(width, height);
    const int stepWidth = width / common;
    const int stepHeight = height / common;
    const float fits = std::min(design.height, std::floor(static_cast<float>(usable.h) * kScreenShare));
    const int steps = std::max(1, static_cast<int>(fits) / stepHeight);
    return {static_cast<float>(steps * stepWidth), static_cast<float>(steps * stepHeight)};
}

}  // namespace

struct DesktopRunner::Impl {
    Options options;
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    GlRenderContext* gl = nullptr;
    GlFontMetrics* fonts = nullptr;
    std::optional<FramePresenter> presenter;
    bool vsync = false;
    // The last step drew a frame (and so swaps and keeps the frame pace).
    bool drew = false;
    Uint32 wakeEvent = 0;
    // The drawable size of the last frame (none before the first).
    std::optional<Size> shownPixels;
    bool quit = false;
    int exitStatus = EXIT_SUCCESS;
    Duration elapsed;
    bool background = false;
    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;
    int nextFingerId = kFirstFingerTouchId;

    ~Impl() {
        if (glContext) SDL_GL_DeleteContext(glContext);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Window coordinates (points of the window system) to design points.
    Vec2 toDesign(const View& view, float windowX, float windowY) const {
        int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
        SDL_GetWindowSize(window, &windowW, &windowH);
        SDL_GL_GetDrawableSize(window, &pixelW, &pixelH);
        const float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.f;
        const float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.f;
        return view.windowToDesign({windowX * sx, windowY * sy});
    }
};

std::unique_ptr<DesktopRunner> DesktopRunner::open(const Options& options, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // Without them SDL probes every driver (some print their own complaints) and ends on one that
    // shows nothing, so the answer is the same, in one line.
    if (!options.screenshot && !anyDisplayVariable()) {
        error = kNoDisplay;
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL falls back to drivers that show nothing; a player would get an invisible window. They do
    // draw, so a screenshot may use them.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!options.screenshot &&
        std::find(std::begin(kInvisibleDrivers), std::end(kInvisibleDrivers), driver) != std::end(kInvisibleDrivers)) {
        error = kNoDisplay;
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    const Size size = options.screenshot ? Application::kDesignSize : defaultWindowSize();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (options.screenshot ? 0 : SDL_WINDOW_ALLOW_HIGHDPI);
    impl->window = SDL_CreateWindow(kDefaultTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    static_cast<int>(size.width), static_cast<int>(size.height), flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // The game's own icon on the window, when the resources hold one.
    if (const auto icon = FileSystem::instance().resolveResource(kWindowIcon)) {
        if (SDL_Surface* picture = IMG_Load(icon->string().c_str())) {
            SDL_SetWindowIcon(impl->window, picture);
            SDL_FreeSurface(picture);
        }
    }
    impl->glContext = SDL_GL_CreateContext(impl->window);
    if (!impl->glContext) {
        error = std::string("no OpenGL 2.1: ") + SDL_GetError();
        return nullptr;
    }
    GlContextLife::set(true);
    impl->presenter.emplace([window = impl->window] { SDL_GL_SwapWindow(window); });
    auto glContext = GlRenderContext::create();
    if (!glContext) {
        error = "the OpenGL driver cannot run the renderer (see the log above)";
        return nullptr;
    }
    auto fonts = FontLibrary::create();
    if (!fonts) {
        error = "no Japanese font found (install fonts-noto-cjk)";
        return nullptr;
    }
    SDL_DisplayMode mode{};
    impl->vsync = !options.screenshot && impl->presenter->waitsForDisplay() &&
                  SDL_GetWindowDisplayMode(impl->window, &mode) == 0 && mode.refresh_rate == kVsyncRefreshRate &&
                  SDL_GL_SetSwapInterval(1) == 0;
    if (!impl->vsync) SDL_GL_SetSwapInterval(0);
    // SDL starts with text input on; it opens only while an edit box has focus.
    SDL_StopTextInput();
    // Work posted by another thread ends the idle wait; the event itself carries nothing.
    impl->wakeEvent = SDL_RegisterEvents(1);
    if (impl->wakeEvent != static_cast<Uint32>(-1)) {
        MainQueue::instance().setWakeHandler([type = impl->wakeEvent] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    }

    impl->gl = glContext.get();
    auto metrics = std::make_unique<GlFontMetrics>(std::move(fonts));
    impl->fonts = metrics.get();
    FontMetrics::install(std::move(metrics));
    TextureCache::instance().clear();
    TextureCache::instance().setLoader(std::make_unique<SdlImageTextureLoader>());
    AudioEngine::instance().setBackend(SdlAudioBackend::open());

    const bool screenshot = options.screenshot.has_value();
    auto runner = std::unique_ptr<DesktopRunner>(new DesktopRunner(std::move(impl)));
    runner->setRenderContext(std::move(glContext));
    // A screenshot reads the frame it just drew.
    runner->director().setDrawOnChange(!screenshot);
    return runner;
}

DesktopRunner::DesktopRunner(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DesktopRunner::~DesktopRunner() {
    MainQueue::instance().setWakeHandler(nullptr);
    // What lives in the GL context and the audio device goes before them.
    AudioEngine::instance().setBackend(nullptr);
    setRenderContext(nullptr);
    FontMetrics::install(nullptr);
    TextureCache::instance().setLoader(nullptr);
    TextureCache::instance().clear();
    GlContextLife::set(false);
}

bool DesktopRunner::start(Application& application) {
    // The view matches the window before the game lays out its first scene; a game that makes its
    // own view gets the window's size at the first frame.
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(impl_->window, &width, &height);
    auto view = std::make_unique<View>(kDefaultTitle, Size(static_cast<float>(width), static_cast<float>(height)));
    view->setDesignResolution(Application::kDesignSize, ResolutionPolicy::FixedWidth);
    director().setView(std::move(view));
    if (!launch(application)) {
        Log::error(kTag, "the application did not start");
        return false;
    }
    if (const View* shown = director().getView(); shown && !shown->getTitle().empty()) {
        SDL_SetWindowTitle(impl_->window, shown->getTitle().c_str());
    }
    return true;
}

bool DesktopRunner::step(Duration dt) {
    handleEvents();
    if (impl_->quit) return false;
    updateTextInput();
    syncFrameSize();
    impl_->fonts->beginFrame();
    impl_->gl->setBufferAge(impl_->presenter->bufferAge());
    // A stopped frame loop (a video plays) runs no frame, so there is nothing new to show.
    impl_->drew = runFrame(dt) && director().wasLastFrameDrawn();
    impl_->elapsed += dt;
    return !finishFrame(impl_->elapsed);
}

int DesktopRunner::run(Application& application) {
    if (!start(application)) return EXIT_FAILURE;
    double frameStart = secondsNow();
    Duration planned;
    while (true) {
        const double now = secondsNow();
        // A screenshot shows the same moment however fast the machine draws.
        const Duration dt = impl_->options.screenshot ? director().getAnimationInterval()
                                                      : std::min(seconds(now - frameStart), planned + kMaxFrameStep);
        frameStart = now;
        if (!step(dt)) break;
        planned = waitForWork(frameStart);
    }
    terminate();
    return impl_->exitStatus;
}

Duration DesktopRunner::waitForWork(double frameStart) {
    const Duration interval = director().getAnimationInterval();
    if (impl_->drew) {
        // The swap waits for the display when it can; otherwise the loop keeps the pace itself.
        if (!impl_->vsync) {
            std::this_thread::sleep_for(
                std::chrono::duration<double>(frameStart + interval.asSeconds() - secondsNow()));
        }
        return {};
    }
    const Duration wait = std::clamp(director().timeUntilWork().value_or(kMaxIdleWait), interval, kMaxIdleWait);
    const double left = frameStart + wait.asSeconds() - secondsNow();
    // Rounded up: waking a little after a timer is due fires it; a little before would cost a frame.
    const int milliseconds = static_cast<int>(std::ceil(left * kMillisecondsPerSecond));
    if (milliseconds > 0) SDL_WaitEventTimeout(nullptr, milliseconds);
    return wait;
}

// Writes the screenshot or swaps the buffers (after a frame that drew); true when the run is over.
bool DesktopRunner::finishFrame(Duration elapsed) {
    const auto& options = impl_->options;
    const bool timeUp = options.stopAfter && elapsed >= *options.stopAfter;
    if (options.screenshot && (timeUp || !options.stopAfter)) {
        const bool written = Screenshot::writePng(*options.screenshot, impl_->gl->pixelWidth(),
                                                  impl_->gl->pixelHeight(), impl_->gl->readPixels());
        if (written) Log::info(kTag, "screenshot written to %s", options.screenshot->c_str());
        impl_->exitStatus = written ? EXIT_SUCCESS : EXIT_FAILURE;
        impl_->options.screenshot.reset();
        return true;
    }
    if (impl_->drew) {
        const GlRenderContext::PixelRect& drawn = impl_->gl->lastFrameArea();
        impl_->presenter->present(drawn.x, drawn.y, drawn.width, drawn.height);
    }
    return timeUp;
}

void DesktopRunner::syncFrameSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(impl_->window, &width, &height);
    const Size drawable(static_cast<float>(width), static_cast<float>(height));
    // The scenes are laid out for the visible size of the first frame; a window resized after it
    // shows them whole, scaled, with bars, instead of cutting or stretching what is shown.
    const bool resized = impl_->shownPixels && !(*impl_->shownPixels == drawable);
    impl_->shownPixels = drawable;
    impl_->gl->setViewportPixels(width, height);
    View* view = director().getView();
    if (!view) return;
    if (resized && view->getPolicy() != ResolutionPolicy::ShowAll) view->keepVisibleSize();
    if (!(view->getFrameSize() == drawable)) {
        view->setFrameSize(drawable);
        director().requestRedraw();
    }
    const Rect content = view->getContentPixels();
    impl_->gl->setContentArea(
        static_cast<int>(std::lround(content.minX())), static_cast<int>(std::lround(content.minY())),
        static_cast<int>(std::lround(content.size.width)), static_cast<int>(std::lround(content.size.height)));
    impl_->fonts->setPixelsPerPoint(view->getScale());
}

void DesktopRunner::updateTextInput() {
    const bool wanted = TextInput::instance().isActive();
    if (wanted != static_cast<bool>(SDL_IsTextInputActive())) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

void DesktopRunner::handleEvents() {
    const View* view = director().getView();
    TextInput& input = TextInput::instance();
    const auto touch = [this](InputEvent::Type type, Vec2 at, int id) { queueInput(InputEvent::touch(type, at, id)); };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                impl_->quit = true;
                // Closed before the screenshot was taken: the run did not do what it was asked.
                if (impl_->options.screenshot) impl_->exitStatus = EXIT_FAILURE;
                break;
            case SDL_WINDOWEVENT:
                // Uncovered, resized or shown again: the window's pixels are not ours any more.
                director().requestRedraw();
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !impl_->background) {
                    impl_->background = true;
                    enterBackground();
                } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
                            event.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
                           impl_->background) {
                    // A window minimised from maximised may come back as "maximised" only.
                    impl_->background = false;
                    enterForeground();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (!view || event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
                // A release without its press (pressed outside the window) is no touch.
                if ((event.type == SDL_MOUSEBUTTONDOWN) == impl_->mouseDown) break;
                impl_->mouseDown = event.type == SDL_MOUSEBUTTONDOWN;
                touch(impl_->mouseDown ? InputEvent::Type::TouchBegan : InputEvent::Type::TouchEnded,
                      impl_->toDesign(*view, static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                      kMouseTouchId);
                break;
            case SDL_MOUSEMOTION:
                if (!view || !impl_->mouseDown || event.motion.which == SDL_TOUCH_MOUSEID) break;
                touch(InputEvent::Type::TouchMoved,
                      impl_->toDesign(*view, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                      kMouseTouchId);
                break;
            case SDL_MOUSEWHEEL: {
                if (!view || event.wheel.which == SDL_TOUCH_MOUSEID) break;
                // A notch away from the player shows what lies above, as dragging down does.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                queueInput(InputEvent::wheel(impl_->toDesign(*view, static_cast<float>(x), static_cast<float>(y)),
                                             Vec2(-static_cast<float>(event.wheel.x) * kWheelNotchPoints * flip,
                                                  -static_cast<float>(event.wheel.y) * kWheelNotchPoints * flip)));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!view) break;
                int windowW = 0, windowH = 0;
                SDL_GetWindowSize(impl_->window, &windowW, &windowH);
                const Vec2 at = impl_->toDesign(*view, event.tfinger.x * static_cast<float>(windowW),
                                                event.tfinger.y * static_cast<float>(windowH));
                auto& fingers = impl_->fingers;
                if (event.type == SDL_FINGERDOWN) fingers[event.tfinger.fingerId] = impl_->nextFingerId++;
                const auto known = fingers.find(event.tfinger.fingerId);
                if (known == fingers.end()) break;
                const int id = known->second;
                if (event.type == SDL_FINGERUP) fingers.erase(known);
                touch(event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchBegan
                      : event.type == SDL_FINGERUP ? InputEvent::Type::TouchEnded
                                                   : InputEvent::Type::TouchMoved,
                      at, id);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const SDL_Keycode sym = event.key.keysym.sym;
                const bool down = event.type == SDL_KEYDOWN;
                if (input.isActive() && sym != SDLK_ESCAPE) {
                    // While an edit box has focus, editing keys edit; Escape still means back.
                    if (!down) break;
                    if (sym == SDLK_BACKSPACE)
                        input.deleteBackward();
                    else if (isReturn(sym))
                        input.returnPressed();
                    else if (sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                        char* pasted = SDL_GetClipboardText();
                        input.insertText(pasted);
                        SDL_free(pasted);
                    }
                    break;
                }
                const KeyCode key = keyCodeOf(sym);
                if (key == KeyCode::None || event.key.repeat) break;
                queueInput(
                    InputEvent::keyEvent(down ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased, key));
                break;
            }
            case SDL_TEXTINPUT:
                input.insertText(event.text.text);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
