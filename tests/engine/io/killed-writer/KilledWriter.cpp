// A program that replaces one long save file through a writer of its own, over and over, until it is
// killed: FileWriterTest starts it and kills it in the middle of a write. A program of its own, not a
// fork of the test, because a fork of a threaded process cannot start threads under ThreadSanitizer.
// Usage: killed-writer FILE LINES

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/io/FileWriter.h"
#include "tests/engine/io/WriterContent.h"

namespace {

constexpr int kUsageError = 2;
constexpr auto kPause = std::chrono::milliseconds(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return kUsageError;
    const std::string file = argv[1];
    const int lines = std::atoi(argv[2]);
    engine::FileWriter writer;
    for (int number = 0;; ++number) {
        writer.submit(file, engine::test::writerContent(number, lines), static_cast<std::uint64_t>(number));
        std::this_thread::sleep_for(kPause);
    }
}
