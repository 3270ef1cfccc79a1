#pragma once
// Tagged log lines. Formats are the code's own fixed printf formats, never texts from data: pass data
// texts as "%s" arguments. Tests replace the sink to assert on the line a bad input produces.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void debug(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void info(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void warning(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void error(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Replaces the sink (stderr by default) and returns the previous one; an empty sink restores stderr.
    static Sink setSink(Sink sink);
    // Lines below this level are dropped before formatting.
    static void setMinimumLevel(LogLevel level);
};

}  // namespace engine
