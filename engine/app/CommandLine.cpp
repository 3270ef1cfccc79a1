/*
 * Turns the program's arguments into a CommandLine by looking each one up in a table of flags.
 * Each table row holds a setter that checks the value and stores it, so parse itself knows only
 * whether a flag takes a value. The first failure ends the parse with a message in `error`, and
 * the half-filled result is dropped.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

namespace engine {
namespace {

// Beyond a day a typo is likelier than a wish.
constexpr double kMaxAfterSeconds = 24.0 * 60.0 * 60.0;

using Setter = std::function<bool(CommandLine&, std::string_view value)>;

struct Flag {
    std::string_view name;
    bool takesValue;
    // Returns false to reject the value; parse then builds the message from the flag and the
    // value.
    Setter set;
};

bool setPath(std::optional<std::filesystem::path>& target, std::string_view value) {
    if (value.empty()) return false;
    target = std::filesystem::path(value);
    return true;
}

// Accepts 0 to 86400 inclusive and leaves `target` untouched on failure.
bool setSeconds(std::optional<Duration>& target, std::string_view value) {
    double parsed = 0.0;
    const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    // from_chars stops at the first character it cannot use, so "5s" parses as 5 with `end` at the
    // "s"; comparing `end` rejects it. It also reads "inf" and "nan", hence isfinite.
    if (status != std::errc() || end != value.data() + value.size() || !std::isfinite(parsed) || parsed < 0.0 ||
        parsed > kMaxAfterSeconds) {
        return false;
    }
    target = seconds(parsed);
    return true;
}

bool setName(std::optional<std::string>& target, std::string_view value) {
    if (value.empty()) return false;
    target = std::string(value);
    return true;
}

// The switches' setters return the true they assign, which parse takes as success.
const Flag kFlags[] = {
    {"--help", false, [](CommandLine& c, std::string_view) { return c.help = true; }},
    {"--headless", false, [](CommandLine& c, std::string_view) { return c.headless = true; }},
    {"--data-dir", true, [](CommandLine& c, std::string_view v) { return setPath(c.dataDir, v); }},
    {"--res", true, [](CommandLine& c, std::string_view v) { return setPath(c.resourceRoot, v); }},
    {"--screenshot", true, [](CommandLine& c, std::string_view v) { return setPath(c.screenshot, v); }},
    {"--after", true, [](CommandLine& c, std::string_view v) { return setSeconds(c.after, v); }},
    {"--scene", true, [](CommandLine& c, std::string_view v) { return setName(c.scene, v); }},
};

}  // namespace

// A repeated flag overwrites its earlier value. --help does not cut the parse short, so a bad flag
// after it is still an error.
std::optional<CommandLine> CommandLine::parse(std::span<const char* const> args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto* flag =
            std::find_if(std::begin(kFlags), std::end(kFlags), [arg](const Flag& f) { return f.name == arg; });
        if (flag == std::end(kFlags)) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        std::string_view value;
        if (flag->takesValue) {
            if (i + 1 >= args.size()) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like: "--res --headless" sets the
            // folder to "--headless".
            value = args[++i];
        }
        if (!flag->set(line, value)) {
            error = "bad value for " + std::string(arg) + ": \"" + std::string(value) + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two flags does not matter.
    if (line.headless && line.screenshot) {
        error = "--screenshot needs a window; it cannot be used with --headless";
        return std::nullopt;
    }
    return line;
}

// Written by hand, not built from kFlags: a new flag needs a line here too.
std::string CommandLine::usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --help                 show this help and exit\n"
           "  --data-dir DIR         keep the player's files in DIR\n"
           "  --res DIR              read the game's resources from DIR/res\n"
           "  --screenshot FILE      write the frame to FILE as PNG and exit\n"
           "  --after SECONDS        when to take the screenshot (or, alone or with --headless, when to stop)\n"
           "  --headless             run without a window\n"
           "  --scene NAME           start in the named scene (for developers)\n";
}

}  // namespace engine
