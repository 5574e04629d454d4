// What changed between the picture last shown and the next one, found tile
// by tile, so that only those parts are copied and sent to the window.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/blit_ops.h"
#include "framework/core/rect.h"
#include "framework/platform/types.h"

namespace qf::frame {

// Tiles are a cache line or more wide and a few rows high: small enough
// that a turning piece frame stays one cell, large enough that comparing
// and listing them costs little.
constexpr int kTileWidth = 32;
constexpr int kTileHeight = 16;

// The tiles of a width by height picture, each marked or not.
class TileMask {
public:
    TileMask() = default;
    TileMask(int width, int height);
    void clear();
    void markAll();
    // Marks every tile `r` reaches (the part on the picture).
    void mark(const RECT& r);
    void mark(int column, int row) {
        marks_[static_cast<std::size_t>(row) * columns_ + column] = 1;
    }
    bool marked(int column, int row) const {
        return marks_[static_cast<std::size_t>(row) * columns_ + column] != 0;
    }
    int count() const;
    int tiles() const { return columns_ * rows_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The marked tiles as rectangles that never overlap: neighbouring
    // tiles of a band joined, then bands of equal columns joined
    // downwards. `out` is emptied first.
    void rectangles(std::vector<platform::FrameRect>* out) const;

private:
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> marks_;
};

// Compares `next` with `shown` (both width by height pixels), copies every
// tile that differs into `shown`, and lists them in `changed` as
// TileMask::rectangles does. Only tiles marked in `within` are looked at,
// every tile when it is null. `changed` is emptied first.
void copyChanged(pixels::Span shown, pixels::ConstSpan next, int width, int height,
                 int bytesPerPixel, std::vector<platform::FrameRect>* changed,
                 const TileMask* within = nullptr);

// Whether frames are presented in part; on unless VELMORA_PARTIAL_PRESENT=0.
// Tests switch it to compare both paths.
bool partialPresent();
void setPartialPresent(bool enabled);

}  // namespace qf::frame
