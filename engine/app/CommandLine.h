#pragma once
// The game's command-line flags, read once by runApplication:
//   --help                  print the usage and exit
//   --data-dir DIR          the writable folder (default: $XDG_DATA_HOME/<game>)
//   --res DIR               the folder that holds res/ (default: beside the program, else the current folder)
//   --screenshot FILE       draw, write the frame as PNG, exit (at once, or after --after)
//   --after SECONDS         with --screenshot: when to take it; with --headless: virtual seconds to run;
//                           alone: how long the window stays open
//   --headless              no window: frames run on the headless runner
//   --scene NAME            start in the named scene instead of the application's first one; the
//                           application says which names it knows (Application::startScene)
// A flag that is unknown, lacks its value or has a bad one is an error naming it.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/base/Duration.h"

namespace engine {

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> resourceRoot;
    std::optional<std::filesystem::path> screenshot;
    std::optional<Duration> after;
    std::optional<std::string> scene;

    // Nothing, with the reason in `error`, when the flags do not parse. `args` excludes the program name.
    [[nodiscard]] static std::optional<CommandLine> parse(std::span<const char* const> args, std::string& error);
    [[nodiscard]] static std::string usage(const std::string& program);
};

}  // namespace engine
