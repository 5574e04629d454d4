// Appending little-endian numbers to a byte buffer, as RIFF and BMP files
// store them.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

inline void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

}  // namespace assetgen
