#pragma once
// Collects log lines while alive (restoring the previous sink after), for asserting on the line a
// bad input produces.

#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
    // True when a line of at least that level contains the text.
    [[nodiscard]] bool contains(std::string_view text, LogLevel atLeast = LogLevel::Debug) const;
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace engine::testing
