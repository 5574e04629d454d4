// The pixel store of every image: a device-independent bitmap in memory.
// Rows are padded to a multiple of 4 bytes and stored bottom row first when
// the header's height is positive.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/pixel_buffer.h"
#include "framework/core/rect.h"

class QF_Compression;
class QF_ddSurface;
class QF_PaletteI;
class PaletteBitmap;
class PcxFile;
class RecordReader;
class RecordWriter;

enum : std::uint32_t { BI_RGB = 0, BI_BITFIELDS = 3 };

struct BITMAPINFOHEADER {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;  // positive: bottom row first
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = BI_RGB;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;

    static constexpr std::size_t kSize = 40;
    static BITMAPINFOHEADER parse(const std::uint8_t* bytes);
    void serialise(std::uint8_t* bytes) const;
};

class DIB_Section {
public:
    // Pictures larger than this are refused: 4096 by 4096 at 32 bits, and
    // as many pixels at any depth (the display copy takes up to 4 bytes each).
    static constexpr std::size_t kMaxPixelBytes = std::size_t{64} << 20;
    static constexpr std::int64_t kMaxPixels = std::int64_t{16} << 20;

    // The pixel memory a header asks for; 0 when it cannot be made.
    static std::int64_t pixelBytesFor(const BITMAPINFOHEADER& header);
    // Bytes per row, padded to 4.
    static std::int64_t strideFor(const BITMAPINFOHEADER& header) {
        return (std::int64_t{header.biWidth} * header.biBitCount + 31) / 32 * 4;
    }

    // A section without bitmap.
    DIB_Section() = default;
    // A bitmap of the header's size and depth with zeroed pixels, or one
    // without bitmap when the header cannot be made (size, depth, more than
    // 256 colours). `masks` (red, green, blue) matter above 8 bits.
    DIB_Section(const BITMAPINFOHEADER& header, const std::uint32_t* masks,
                const QF_Colour* colours, std::size_t colourCount);
    explicit DIB_Section(const PcxFile& pcx);

    // A BMP file's picture; a section without bitmap when it is not one.
    static std::unique_ptr<DIB_Section> fromBmp(std::FILE* stream);
    // The pixel block of an image record; null when the image has no pixels.
    static std::unique_ptr<DIB_Section> readBlock(RecordReader& in, QF_Compression* codec);
    // True when byte planes would lose picture bytes: the bytes past the
    // last whole plane position are more than the last row's padding.
    bool planesDropPixels() const;
    // Writes the pixel block, packed with `codec` when it is not null.
    bool writeBlock(RecordWriter& out, QF_Compression* codec) const;

    bool hasBitmap() const { return !pixels_.empty(); }
    int width() const { return hasBitmap() ? header_.biWidth : 0; }
    int height() const;
    int bitsPerPixel() const { return hasBitmap() ? header_.biBitCount : 0; }
    int stride() const { return stride_; }
    bool bottomUp() const { return header_.biHeight > 0; }
    const BITMAPINFOHEADER& header() const { return header_; }
    const std::vector<QF_Colour>& colourTable() const { return colours_; }
    std::uint32_t mask(int channel) const { return masks_[channel]; }

    std::uint8_t* pixels() { return pixels_.data(); }
    const std::uint8_t* pixels() const { return pixels_.data(); }
    std::size_t pixelBytes() const { return pixels_.size(); }
    // Row y counted from the top of the picture.
    const std::uint8_t* row(int y) const;
    std::uint8_t* row(int y) { return const_cast<std::uint8_t*>(std::as_const(*this).row(y)); }
    QF_Colour colourAt(int x, int y) const;

    // Copies the picture into the surface at (x, y), converting every pixel
    // to the surface's format; cut to the surface.
    void copyToSurface(QF_ddSurface* surface, int x, int y) const;
    // Fills the whole surface with the picture, of its size: a picture in
    // the surface's own layout (RecordReader::Pixels) hands it
    // its pixels, which this one is then without; any other is copied.
    void moveToSurface(QF_ddSurface* surface);
    // A software bitmap on a bottom-row-first copy of the pixels (8 bits).
    std::unique_ptr<PaletteBitmap> makePaletteBitmap() const;
    // The 256-entry colour table as a stored palette; 8 bits only.
    std::unique_ptr<QF_PaletteI> makePalette() const;

private:
    BITMAPINFOHEADER header_;
    std::uint32_t masks_[3] = {0, 0, 0};
    std::vector<QF_Colour> colours_;
    int stride_ = 0;
    qf::pixels::PixelBuffer pixels_;
};
