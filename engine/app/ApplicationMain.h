#pragma once
// The game's main() calls runApplication with its Application: it reads the command line (see
// CommandLine.h), points FileSystem at the resources and the writable folder, and runs the
// application in a window (DesktopRunner) or, with --headless, on the headless runner. Problems that
// stop the start (a bad flag, no res/ folder, a data folder that cannot be made, no display, no
// OpenGL) are one line on stderr and a non-zero exit status.

namespace engine {

class Application;

[[nodiscard]] int runApplication(Application& application, int argc, char** argv);

}  // namespace engine
