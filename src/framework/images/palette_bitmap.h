// The software bitmap of an 8-bit picture, drawn straight into a locked
// surface through a table of device pixel values.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/rect.h"
#include "framework/images/palette.h"

class QF_ddSurface;

namespace qf::frame {
struct DrawOp;
}  // namespace qf::frame

class PaletteBitmap {
public:
    // `pixels` holds `height` rows of `stride` bytes, bottom row first.
    PaletteBitmap(std::vector<std::uint8_t> pixels, int stride, int width, int height);
    ~PaletteBitmap();
    PaletteBitmap(const PaletteBitmap&) = delete;
    PaletteBitmap& operator=(const PaletteBitmap&) = delete;

    // Pixels equal to `index` are skipped while `transparent` is set.
    void setTransparent(bool transparent, std::uint8_t index);
    // The same picture drawn at `scale` (its size that many times this
    // one's), drawn instead into surfaces of that scale; into surfaces of
    // another scale this picture is enlarged. Takes the transparency set.
    void setScaled(std::unique_ptr<PaletteBitmap> scaled, int scale);
    void draw(int srcX, int srcY, int width, int height, QF_ddSurface* target, int dstX, int dstY,
              const QF_Table* table) const;
    // Tiles are cut only at the edges of the target, not at the area.
    void drawTiled(int srcX, int srcY, int tileWidth, int tileHeight, QF_ddSurface* target,
                   int dstX, int dstY, int areaWidth, int areaHeight, const QF_Table* table) const;
    // The byte at row y from the top, column x; 0 outside the picture.
    std::uint8_t pixelIndexAt(int x, int y) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    // First and last opaque column of row y from the top (0 and 0 for a
    // wholly transparent row).
    std::uint16_t firstOpaque(int y) const { return firstOpaque_[y]; }
    std::uint16_t lastOpaque(int y) const { return lastOpaque_[y]; }

private:
    // Where drawn rows go: the first target byte of the first row, and the
    // source columns drawn.
    struct Span {
        std::uint8_t* out;
        int pitch;
        std::int64_t srcX;
        std::int64_t cols;
        const QF_Table* table;
    };
    template <int Bytes>
    void drawRows(const Span& span, int firstRow, std::int64_t rows) const;
    // Each pixel of the part as a `scale` by `scale` block at the target's
    // pixel (x, y).
    void drawEnlarged(int srcX, int srcY, std::int64_t cols, std::int64_t rows, std::uint8_t* base,
                      int pitch, int bytes, std::int64_t x, std::int64_t y, int scale,
                      const QF_Table& table) const;

    const std::uint8_t* topRow(int y) const {
        return pixels_.data() + static_cast<std::size_t>(height_ - 1 - y) * stride_;
    }

    // A kept draw (draw_recorder.h) done at the end of the frame.
    static void replayDraw(const qf::frame::DrawOp& op, QF_ddSurface* target, const RECT& clip);

    std::vector<std::uint8_t> pixels_;
    // Names this picture's pixels among kept draws, as a surface's version.
    std::uint64_t serial_;
    int stride_;
    int width_;
    int height_;
    std::vector<std::uint16_t> firstOpaque_;
    std::vector<std::uint16_t> lastOpaque_;
    bool transparent_ = false;
    std::uint8_t transparentIndex_ = 0;
    std::unique_ptr<PaletteBitmap> scaled_;
    int scaledScale_ = 0;
};
