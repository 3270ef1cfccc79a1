/*
 * Swaps the log sink for one that copies each line into a vector and puts the previous sink back
 * on destruction, so nested recorders must end in reverse order.
 */
#include "engine/testing/LogRecorder.h"

#include <algorithm>

namespace engine::testing {

LogRecorder::LogRecorder() {
    previous_ = Log::setSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogRecorder::~LogRecorder() { Log::setSink(std::move(previous_)); }

bool LogRecorder::contains(std::string_view text, LogLevel atLeast) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level >= atLeast && line.text.find(text) != std::string::npos;
    });
}

}  // namespace engine::testing
