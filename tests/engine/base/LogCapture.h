#pragma once
// Test helper: collects every log line while in scope, so a test can assert on the line a bad input
// produces. Restores the previous sink when it goes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine::test {

class LogCapture {
public:
    LogCapture() : previous_(Log::setSink([this](const LogLine& line) { lines_.push_back(line); })) {}
    ~LogCapture() { Log::setSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line of this level has every fragment in its text.
    [[nodiscard]] bool has(LogLevel level, std::initializer_list<std::string_view> fragments) const {
        for (const LogLine& line : lines_) {
            if (line.level != level) continue;
            bool all = true;
            for (std::string_view fragment : fragments) all = all && line.text.find(fragment) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    // Everything captured, one line each, for failure messages.
    [[nodiscard]] std::string dump() const {
        std::string out;
        for (const LogLine& line : lines_) out += line.tag + ": " + line.text + "\n";
        return out;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

}  // namespace engine::test
