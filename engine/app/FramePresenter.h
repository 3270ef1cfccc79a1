#pragma once
// How a drawn frame reaches the window, and what the back buffer keeps for the next one: a frame may
// draw only what changed only over pixels whose age is known. Three ways, the best the window system
// offers: a swap whose buffers report their age (GLX_EXT_buffer_age); a copy of the frame's drawn
// area to the window, which leaves the back buffer as it is, so its age is always one
// (GLX_MESA_copy_sub_buffer, as Mesa's software renderers offer); or a plain swap, after which the
// buffer's pixels are unknown and every frame is drawn whole. Main thread, with the runner's GL
// context current; X types stay in the .cpp, SDL's swap comes in as a function.

#include <functional>

namespace engine {

class FramePresenter {
public:
    // Looks up the window system's functions once.
    explicit FramePresenter(std::function<void()> swap);

    // How many frames old the back buffer's pixels are for the next frame: 0 when unknown.
    [[nodiscard]] int bufferAge() const;
    // Shows the frame just drawn, which drew the given area of the window (pixels, origin lower left).
    void present(int x, int y, int width, int height);
    // Whether present() waits for the display (a swap with the swap interval set) or returns at once.
    [[nodiscard]] bool waitsForDisplay() const { return way_ != Way::CopyArea; }

private:
    enum class Way { Swap, SwapWithAge, CopyArea };
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryDrawable = void (*)(void* display, unsigned long drawable, int attribute, unsigned int* value);
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);

    std::function<void()> swap_;
    Way way_ = Way::Swap;
    CurrentDisplay currentDisplay_ = nullptr;
    CurrentDrawable currentDrawable_ = nullptr;
    QueryDrawable queryDrawable_ = nullptr;
    CopySubBuffer copySubBuffer_ = nullptr;
};

}  // namespace engine
