#pragma once
// The runner of the desktop game: an SDL2 window with an OpenGL 2.1 context, the GL backend, FreeType
// text, SDL2_image pictures and SDL2_mixer sound. The window is portrait and resizable; the design
// width fills its width and the visible height follows its aspect. The mouse and touch screens give
// touches, the mouse wheel scrolls the list under the pointer, Escape and Backspace give the back
// key, typed text goes to the focused edit box (TextInput), and minimising and restoring the window
// are the application's background and foreground; closing it ends the run. Frames are paced at the Director's
// animation interval (60 per second) and drawn only on change (see Director): while nothing animates, the runner sleeps
// until the next input, posted work (MainQueue wakes it) or due timer, and a frame that the loop chose to wait for
// advances the game by the whole wait.
//
// With a screenshot file the window has exactly the design size in pixels, frames advance by a fixed
// step, and after the given time the frame is written as PNG and the run ends. The runner owns the
// window, the GL context and what lives in it; SDL and GL types stay in the .cpp.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Runner.h"
#include "engine/base/Duration.h"

namespace engine {

class DesktopRunner final : public Runner {
public:
    struct Options {
        std::optional<std::filesystem::path> screenshot;
        // Ends the run after this much time (with a screenshot: writes it then).
        std::optional<Duration> stopAfter;
    };

    // Null, with one line saying why in `error`, when there is no display, window or usable OpenGL.
    [[nodiscard]] static std::unique_ptr<DesktopRunner> open(const Options& options, std::string& error);
    ~DesktopRunner() override;

    // Launches the application and runs until the window closes or the time is up; the exit status.
    [[nodiscard]] int run(Application& application);

    // The parts of run(), for programs that drive frames themselves (the benchmark): start makes the
    // view and launches; step runs one frame of dt (events, the frame, the swap or the screenshot),
    // unpaced, and says false when the run is over.
    [[nodiscard]] bool start(Application& application);
    [[nodiscard]] bool step(Duration dt);

private:
    struct Impl;
    explicit DesktopRunner(std::unique_ptr<Impl> impl);

    void handleEvents();
    void syncFrameSize();
    void updateTextInput();
    [[nodiscard]] bool finishFrame(Duration elapsed);
    // Sleeps as long as the frame loop may after a frame that started at `frameStart` (seconds of the
    // steady clock); the wait it chose.
    Duration waitForWork(double frameStart);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
