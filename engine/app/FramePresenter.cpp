/*
 * Picks a way to show frames once, in the constructor, and follows it in every later call. The GLX
 * functions are found by name at run time through SDL, and a special way is taken only when both
 * its function and its extension are present. Callers ask bufferAge() before drawing a frame and
 * call present() after it, since the age describes the buffer about to be drawn into.
 */
#include "engine/app/FramePresenter.h"

#include <SDL.h>

#include <string_view>
#include <utility>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "FramePresenter";
constexpr std::string_view kBufferAge = "GLX_EXT_buffer_age";
constexpr std::string_view kCopySubBuffer = "GLX_MESA_copy_sub_buffer";
constexpr int kBackBufferAgeAttribute = 0x20F4;  // GLX_BACK_BUFFER_AGE_EXT
constexpr int kDefaultScreen = 0;
// A buffer that is only ever copied from keeps what was drawn into it.
constexpr int kKeptBufferAge = 1;

// A name in a space-separated extension list.
bool listed(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view rest(list);
    while (!rest.empty()) {
        const auto end = rest.find(' ');
        // Whole names are compared, because a substring search would also accept a longer name
        // containing this one. For the last name `end` is npos, and substr then takes all that is
        // left.
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

template <class Function>
Function lookUp(const char* name) {
    // Under GLX a non-null address does not prove support, which is why the extension list is
    // checked as well.
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

}  // namespace

FramePresenter::FramePresenter(std::function<void()> swap) : swap_(std::move(swap)) {
    using QueryExtensions = const char* (*)(void* display, int screen);
    const auto queryExtensions = lookUp<QueryExtensions>("glXQueryExtensionsString");
    currentDisplay_ = lookUp<CurrentDisplay>("glXGetCurrentDisplay");
    currentDrawable_ = lookUp<CurrentDrawable>("glXGetCurrentDrawable");
    queryDrawable_ = lookUp<QueryDrawable>("glXQueryDrawable");
    copySubBuffer_ = lookUp<CopySubBuffer>("glXCopySubBufferMESA");
    // Not GLX (EGL, Wayland) or no current context: a plain swap. An attribute or call that GLX does not
    // offer raises an X error, so only what the extension list names is used.
    void* display = queryExtensions && currentDisplay_ && currentDrawable_ ? currentDisplay_() : nullptr;
    const char* extensions = display ? queryExtensions(display, kDefaultScreen) : nullptr;
    // A reported age is preferred to copying; if neither fits, way_ keeps its default, Swap.
    if (queryDrawable_ && listed(extensions, kBufferAge)) {
        way_ = Way::SwapWithAge;
    } else if (copySubBuffer_ && listed(extensions, kCopySubBuffer)) {
        way_ = Way::CopyArea;
    }
    constexpr const char* kWays[] = {"a plain swap (every frame drawn whole)", "a swap of buffers of known age",
                                     "a copy of the drawn area"};
    Log::info(kTag, "frames are shown by %s", kWays[static_cast<int>(way_)]);
}

int FramePresenter::bufferAge() const {
    switch (way_) {
        case Way::Swap:
            return 0;
        case Way::CopyArea:
            return kKeptBufferAge;
        case Way::SwapWithAge:
            break;
    }
    void* display = currentDisplay_();
    const unsigned long drawable = currentDrawable_();
    if (!display || drawable == 0) return 0;
    // Zero stands for unknown contents, which makes the caller draw the whole frame.
    unsigned int age = 0;
    queryDrawable_(display, drawable, kBackBufferAgeAttribute, &age);
    return static_cast<int>(age);
}

void FramePresenter::present(int x, int y, int width, int height) {
    // Both swapping ways show the entire buffer, so the area matters only to the copy.
    if (way_ != Way::CopyArea) {
        swap_();
        return;
    }
    void* display = currentDisplay_();
    const unsigned long drawable = currentDrawable_();
    if (display && drawable != 0) copySubBuffer_(display, drawable, x, y, width, height);
}

}  // namespace engine
