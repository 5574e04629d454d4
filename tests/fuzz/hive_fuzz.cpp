// The hive parser on arbitrary text: it must not crash, and whatever it
// keeps must be written back in a form that reads again to the same tree.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/persistence/hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const velmora::HiveParse parsed = velmora::parseHive(text);
    const std::string written = parsed.hive.serialize();
    const velmora::HiveParse again = velmora::parseHive(written);
    if (!again.clean || again.hive.serialize() != written) std::abort();
    return 0;
}
