// PCX pictures: 8 bits per pixel with one plane (and a 256-colour palette)
// or three planes (red, green, blue).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "framework/core/rect.h"

class PcxFile {
public:
    // Reads from the stream's position; width and height stay 0 when the
    // stream holds no picture this reader can show.
    explicit PcxFile(std::FILE* stream);
    // Opens and reads the file; width and height 0 when it cannot be read.
    static PcxFile fromPath(const char* path);

    int width() const { return width_; }
    int height() const { return height_; }
    int planes() const { return header_[65]; }
    int bytesPerLine() const { return header_[66] | header_[67] << 8; }
    // Bytes from one decoded row to the next.
    int rowStep() const { return rowStep_; }
    const std::uint8_t* row(int y) const { return rows_.data() + std::size_t(y) * rowStep_; }
    const std::array<QF_Colour, 256>& palette() const { return palette_; }

private:
    std::vector<std::uint8_t> rows_;
    std::array<QF_Colour, 256> palette_{};
    std::array<std::uint8_t, 128> header_{};
    int width_ = 0;
    int height_ = 0;
    int rowStep_ = 0;
};
