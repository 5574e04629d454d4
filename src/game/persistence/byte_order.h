// Little-endian fields of the stored binary values, independent of the
// machine's own byte order.
#pragma once

#include <cstdint>
#include <cstring>

namespace velmora {

// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
inline std::uint32_t loadU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline std::int32_t loadI32(const std::uint8_t* p) { return static_cast<std::int32_t>(loadU32(p)); }

// The bits are copied with memcpy because reading them through a cast pointer would break the
// aliasing rules.
inline float loadF32(const std::uint8_t* p) {
    const std::uint32_t bits = loadU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Each conversion keeps the low eight bits, so 0x12345678 is stored as 78 56 34 12.
inline void storeU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

inline void storeI32(std::uint8_t* p, std::int32_t v) {
    storeU32(p, static_cast<std::uint32_t>(v));
}

inline void storeF32(std::uint8_t* p, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    storeU32(p, bits);
}

}  // namespace velmora
