/*
 * Formats printf-style messages into a LogLine and passes it to the current sink. The four level
 * functions all lead to emit(), which filters by level, formats, takes the sink under the lock and
 * calls it after unlocking. The sink and the minimum level live in one process-wide state, created
 * on first use.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// One letter per level, indexed by LogLevel.
constexpr char kLevelLetters[] = {'D', 'I', 'W', 'E'};

void writeToStderr(const LogLine& line) {
    std::fprintf(stderr, "[%c] %s: %s\n", kLevelLetters[static_cast<int>(line.level)], line.tag.c_str(),
                 line.text.c_str());
}

// The HTTP worker and the audio thread may log too, so the sink is swapped under a lock and called
// outside it (a sink may log again without deadlocking).
struct LogState {
    std::mutex mutex;
    std::shared_ptr<const Log::Sink> sink = std::make_shared<const Log::Sink>(writeToStderr);
    std::atomic<LogLevel> minimumLevel = LogLevel::Debug;
};

LogState& state() {
    static LogState logState;
    return logState;
}

std::string formatArguments(const char* format, va_list args) {
    va_list measure;
    // Measuring uses up a va_list, so it works on a copy and leaves args for the real formatting.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    // The extra byte is for the terminating zero, which lands on the string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

void emit(LogLevel level, const char* tag, const char* format, va_list args) {
    LogState& s = state();
    if (level < s.minimumLevel.load()) return;
    LogLine line{level, tag ? tag : "", formatArguments(format, args)};
    std::shared_ptr<const Log::Sink> sink;
    {
        std::lock_guard lock(s.mutex);
        // Holding a share keeps the sink alive through the call even if setSink() replaces it
        // meanwhile.
        sink = s.sink;
    }
    (*sink)(line);
}

}  // namespace

#define MIVANE_LOG_LEVEL_FUNCTION(name, level)                 \
    void Log::name(const char* tag, const char* format, ...) { \
        va_list args;                                          \
        va_start(args, format);                                \
        emit(level, tag, format, args);                        \
        va_end(args);                                          \
    }

MIVANE_LOG_LEVEL_FUNCTION(debug, LogLevel::Debug)
MIVANE_LOG_LEVEL_FUNCTION(info, LogLevel::Info)
MIVANE_LOG_LEVEL_FUNCTION(warning, LogLevel::Warning)
MIVANE_LOG_LEVEL_FUNCTION(error, LogLevel::Error)

#undef MIVANE_LOG_LEVEL_FUNCTION

Log::Sink Log::setSink(Sink sink) {
    auto replacement = std::make_shared<const Sink>(sink ? std::move(sink) : Sink(writeToStderr));
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, replacement);
    // Returns a copy, since another thread may still be calling the old sink.
    return *replacement;
}

void Log::setMinimumLevel(LogLevel level) { state().minimumLevel.store(level); }

}  // namespace engine
