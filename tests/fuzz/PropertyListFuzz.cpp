// libFuzzer target for the property-list reader: any bytes must read without a crash, and whatever
// reads must survive our own write and read back unchanged (else a save could be lost on rewrite).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setSink([](const engine::LogLine&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::DataMap first = engine::plist::parse(bytes, "fuzz");
    // Compared as text, so that a NaN (never equal to itself) still compares.
    const std::string written = engine::plist::toXml(first);
    const std::string rewritten = engine::plist::toXml(engine::plist::parse(written, "fuzz-rewrite"));
    if (written != rewritten) std::abort();
    return 0;
}
