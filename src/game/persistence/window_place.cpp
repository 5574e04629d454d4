/*
 * Stores the window's place as four integers and reads it back through a range check. The caller's
 * record changes only when the type, the size and the range have all passed.
 */
#include "game/persistence/window_place.h"

#include "game/persistence/byte_order.h"
#include "game/persistence/game_key.h"
#include "game/persistence/hive.h"

namespace velmora {

namespace {

constexpr std::int32_t kLargest = 32768;  // wider than any display made

// 640 by 480 itself passes, and so does a width of 32768, but an x of -32768 does not. Negative
// positions are allowed down to -32767.
bool sensible(const WindowPlaceRecord& r) {
    return r.width >= 640 && r.height >= 480 && r.width <= kLargest && r.height <= kLargest &&
           r.x > -kLargest && r.x < kLargest && r.y > -kLargest && r.y < kLargest;
}

}  // namespace

bool readWindowPlace(WindowPlaceRecord& record, const CSettingsStore& store) {
    std::uint8_t b[kWindowPlaceSize];
    std::size_t size = 0;
    std::uint32_t type = 0;
    if (openGameKey(store, false)->query("Window", b, sizeof b, &type, &size) != QueryResult::Ok ||
        size != sizeof b || type != kRegBinary) {
        return false;
    }
    const WindowPlaceRecord read{loadI32(b), loadI32(b + 4), loadI32(b + 8), loadI32(b + 12)};
    if (!sensible(read)) return false;
    record = read;
    return true;
}

bool writeWindowPlace(const WindowPlaceRecord& record, const CSettingsStore& store) {
    std::uint8_t b[kWindowPlaceSize];
    // The cast keeps the bit pattern, so -5 is stored as 0xFFFFFFFB and reads back as -5.
    storeU32(b, static_cast<std::uint32_t>(record.x));
    storeU32(b + 4, static_cast<std::uint32_t>(record.y));
    storeU32(b + 8, static_cast<std::uint32_t>(record.width));
    storeU32(b + 12, static_cast<std::uint32_t>(record.height));
    return openGameKey(store)->set("Window", kRegBinary, b, sizeof b);
}

}  // namespace velmora
