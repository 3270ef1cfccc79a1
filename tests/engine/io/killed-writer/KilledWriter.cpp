// The programs the kill tests start and kill with SIGKILL at a moment of their choosing; each works on
// one save file over and over until it is killed. Programs of their own, not forks of the test,
// because a fork of a threaded process cannot start threads under ThreadSanitizer.
// Usage: killed-writer replace FILE LINES   a writer thread replaces FILE with a log of LINES lines
//        killed-writer recover FILE         FILE is damaged (its backup kept) and read back, which
//                                           recovers it from the backup

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "engine/io/FileSystem.h"
#include "engine/io/FileWriter.h"
#include "engine/io/PropertyList.h"
#include "tests/engine/io/WriterContent.h"

namespace {

constexpr int kUsageError = 2;
constexpr auto kPause = std::chrono::milliseconds(1);
constexpr std::string_view kDamage = "a damaged save file";

[[noreturn]] void replaceForEver(const std::string& file, int lines) {
    engine::FileWriter writer;
    for (int number = 0;; ++number) {
        writer.submit(file, engine::test::writerContent(number, lines), static_cast<std::uint64_t>(number));
        std::this_thread::sleep_for(kPause);
    }
}

[[noreturn]] void recoverForEver(const std::string& file) {
    engine::FileSystem& files = engine::FileSystem::instance();
    for (;;) {
        // The damage replaces the file and leaves its backup as it was.
        if (files.writeFileAtomically(file, kDamage)) (void)engine::plist::readSaveFile(file);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "replace" && argc == 4) replaceForEver(argv[2], std::atoi(argv[3]));
    if (mode == "recover" && argc == 3) recoverForEver(argv[2]);
    return kUsageError;
}
