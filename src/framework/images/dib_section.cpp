/*
 * Holds a picture's pixels in memory and converts them for display surfaces, software bitmaps and
 * palettes. The constructor accepts or refuses a header through pixelBytesFor, and an empty pixel
 * buffer is the sign of a section without bitmap that the other methods test. Pixels are reached
 * through row(), which hides whether the rows are stored bottom or top first. Depths up to 8 bits
 * go through the colour table, 16 and 32 bits through the channel masks.
 */
#include "framework/images/dib_section.h"

#include <algorithm>
#include <cstring>

#include "framework/core/dd_surface.h"
#include "framework/core/pixel_format.h"
#include "framework/images/palette.h"
#include "framework/images/palette_bitmap.h"
#include "framework/images/record_stream.h"

namespace {

// The glyph strips are long and low: a font drawn at 4x is over 35000
// pixels wide. The pixel count stays bounded on its own.
constexpr int kMaxSide = 65536;

// The pixel switches below rely on this list: their default branches take whatever is left to be
// 16 or 32 bits.
bool supportedDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

// Reads 40 bytes at fixed offsets and checks none of the values; pixelBytesFor judges size and
// depth later.
BITMAPINFOHEADER BITMAPINFOHEADER::parse(const std::uint8_t* b) {
    BITMAPINFOHEADER h;
    h.biSize = loadU32(b);
    h.biWidth = static_cast<std::int32_t>(loadU32(b + 4));
    h.biHeight = static_cast<std::int32_t>(loadU32(b + 8));
    h.biPlanes = loadU16(b + 12);
    h.biBitCount = loadU16(b + 14);
    h.biCompression = loadU32(b + 16);
    h.biSizeImage = loadU32(b + 20);
    h.biXPelsPerMeter = static_cast<std::int32_t>(loadU32(b + 24));
    h.biYPelsPerMeter = static_cast<std::int32_t>(loadU32(b + 28));
    h.biClrUsed = loadU32(b + 32);
    h.biClrImportant = loadU32(b + 36);
    return h;
}

void BITMAPINFOHEADER::serialise(std::uint8_t* b) const {
    storeU32(b, biSize);
    storeU32(b + 4, static_cast<std::uint32_t>(biWidth));
    storeU32(b + 8, static_cast<std::uint32_t>(biHeight));
    b[12] = static_cast<std::uint8_t>(biPlanes);
    b[13] = static_cast<std::uint8_t>(biPlanes >> 8);
    b[14] = static_cast<std::uint8_t>(biBitCount);
    b[15] = static_cast<std::uint8_t>(biBitCount >> 8);
    storeU32(b + 16, biCompression);
    storeU32(b + 20, biSizeImage);
    storeU32(b + 24, static_cast<std::uint32_t>(biXPelsPerMeter));
    storeU32(b + 28, static_cast<std::uint32_t>(biYPelsPerMeter));
    storeU32(b + 32, biClrUsed);
    storeU32(b + 36, biClrImportant);
}

std::int64_t DIB_Section::pixelBytesFor(const BITMAPINFOHEADER& header) {
    const int bits = header.biBitCount;
    const std::int64_t w = header.biWidth;
    // The height is widened before it is negated, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t h = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    if (!supportedDepth(bits) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        w * h > kMaxPixels)
        return 0;
    // A 24-bit picture of 5 by 3 has 120 bits a row, padded to 16 bytes, so 48 bytes in all.
    const std::int64_t bytes = strideFor(header) * h;
    return bytes > static_cast<std::int64_t>(kMaxPixelBytes) ? 0 : bytes;
}

DIB_Section::DIB_Section(const BITMAPINFOHEADER& header, const std::uint32_t* masks,
                         const QF_Colour* colours, std::size_t colourCount)
    : header_(header) {
    const int bits = header.biBitCount;
    const std::int64_t h = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    // A refused header stays readable through header(), but with no pixels width(), height() and
    // bitsPerPixel() all return 0.
    if (pixelBytesFor(header) == 0 || colourCount > 256 || (colourCount && !colours)) return;
    const std::int64_t stride = strideFor(header);
    if (bits > 8) {
        // Channels without masks take the depth's usual layout.
        const bool given = masks && masks[0] && masks[1] && masks[2];
        // One zero mask is enough to discard all three, so given and default channels never mix.
        if (given) {
            std::copy(masks, masks + 3, masks_);
        } else if (bits == 16) {
            masks_[0] = 0x7C00, masks_[1] = 0x03E0, masks_[2] = 0x001F;
        } else {
            masks_[0] = 0xFF0000, masks_[1] = 0x00FF00, masks_[2] = 0x0000FF;
        }
    } else {
        // The table may be shorter than the depth allows; indexes past its end read as a default
        // colour.
        colours_.assign(colours, colours + colourCount);
    }
    stride_ = static_cast<int>(stride);
    pixels_ = qf::pixels::PixelBuffer(static_cast<std::size_t>(stride * h));
}

int DIB_Section::height() const {
    if (!hasBitmap()) return 0;
    // Negating in 32 bits cannot overflow here, since a header with a bitmap has passed the
    // kMaxSide limit.
    return header_.biHeight < 0 ? -header_.biHeight : header_.biHeight;
}

const std::uint8_t* DIB_Section::row(int y) const {
    const int h = height();
    if (y < 0 || y >= h) return nullptr;
    // With three rows stored bottom up, row 0 of the picture is memory row 2.
    const int memoryRow = bottomUp() ? h - 1 - y : y;
    return pixels_.data() + static_cast<std::size_t>(memoryRow) * stride_;
}

QF_Colour DIB_Section::colourAt(int x, int y) const {
    const std::uint8_t* r = row(y);
    if (!r || x < 0 || x >= width()) return QF_Colour{};
    auto fromTable = [&](unsigned index) {
        return index < colours_.size() ? colours_[index] : QF_Colour{};
    };
    switch (bitsPerPixel()) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            return fromTable((r[x >> 3] >> (7 - (x & 7))) & 1u);
        case 4:
            // Even columns are in the high half of the byte, odd ones in the low half.
            return fromTable((r[x >> 1] >> ((x & 1) ? 0 : 4)) & 15u);
        case 8:
            return fromTable(r[x]);
        case 24:
            return QF_Colour{r[3 * x], r[3 * x + 1], r[3 * x + 2], 0};
        default:
            break;
    }
    const std::uint32_t p = bitsPerPixel() == 16 ? loadU16(r + 2 * x) : loadU32(r + 4 * x);
    const QF_PixelFormat layout{bitsPerPixel(), masks_[0], masks_[1], masks_[2]};
    return qf::pixels::toColour(layout, p);
}

void DIB_Section::copyToSurface(QF_ddSurface* surface, int x, int y) const {
    if (!surface || !hasBitmap()) return;
    const QF_PixelFormat& format = surface->getPixelFormat();
    const int bpp = format.bytesPerPixel();
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width(), surface->getPixelWidth());
    const int y1 = std::min(y + height(), surface->getPixelHeight());
    // Leaving before the lock means that no unlock is owed; once the lock has succeeded, every
    // path reaches the unlock at the end.
    if (x0 >= x1 || y0 >= y1) return;
    int pitch = 0;
    std::uint8_t* base = surface->lock(&pitch);
    if (!base) return;
    // The surface's pixel for each colour is worked out once per picture:
    // per colour of the table, or by one maker for true-colour pixels.
    const qf::pixels::PixelMaker toPixel(format);
    const int depth = bitsPerPixel();
    std::uint32_t table[256];
    if (depth <= 8) {
        // All 256 entries are filled, even for a short colour table, so any index a pixel byte can
        // hold finds a defined value.
        for (unsigned i = 0; i < 256; ++i)
            table[i] = toPixel(i < colours_.size() ? colours_[i] : QF_Colour{});
    }
    for (int ty = y0; ty < y1; ++ty) {
        std::uint8_t* out =
            base + static_cast<std::size_t>(ty) * pitch + static_cast<std::size_t>(x0) * bpp;
        const std::uint8_t* r = row(ty - y);
        for (int tx = x0; tx < x1; ++tx, out += bpp) {
            // At x = -3, surface column 0 shows picture column 3; the clipping above keeps sx
            // within the picture.
            const int sx = tx - x;
            std::uint32_t pixel = 0;
            switch (depth) {
                case 1:
                    pixel = table[(r[sx >> 3] >> (7 - (sx & 7))) & 1u];
                    break;
                case 4:
                    pixel = table[(r[sx >> 1] >> ((sx & 1) ? 0 : 4)) & 15u];
                    break;
                case 8:
                    pixel = table[r[sx]];
                    break;
                case 24:
                    pixel = toPixel(QF_Colour{r[3 * sx], r[3 * sx + 1], r[3 * sx + 2], 0});
                    break;
                default:
                    // Pixels of 16 and 32 bits are first turned into a colour by the section's own
                    // masks, then into the surface's format.
                    pixel = toPixel(colourAt(sx, ty - y));
                    break;
            }
            qf::pixels::writePixel(out, bpp, pixel);
        }
    }
    surface->unlock();
}

void DIB_Section::moveToSurface(QF_ddSurface* surface) {
    if (!surface || !hasBitmap()) return;
    const QF_PixelFormat& format = surface->getPixelFormat();
    const QF_PixelFormat layout{bitsPerPixel(), masks_[0], masks_[1], masks_[2]};
    // adoptPixels comes last so that the buffer is offered only once depth, row order, format,
    // size and pitch all match. If it declines, the pixels are copied instead.
    if (bitsPerPixel() == 32 && !bottomUp() && format == layout &&
        width() == surface->getPixelWidth() && height() == surface->getPixelHeight() &&
        stride_ == surface->getPitch() && surface->adoptPixels(pixels_)) {
        // The empty buffer makes hasBitmap() false, so a second call does nothing. After a plain
        // copy the section keeps its pixels.
        pixels_ = qf::pixels::PixelBuffer();
        return;
    }
    copyToSurface(surface, 0, 0);
}

std::unique_ptr<PaletteBitmap> DIB_Section::makePaletteBitmap() const {
    const int h = height();
    std::vector<std::uint8_t> copy(pixels_.size());
    // Software bitmaps expect the bottom row first whatever the DIB's order.
    for (int y = 0; y < h; ++y) {
        // Row 0 of three goes to row 2 of the copy. Whole strides are copied, padding included, so
        // the bitmap can keep the same stride.
        std::memcpy(copy.data() + static_cast<std::size_t>(h - 1 - y) * stride_, row(y),
                    static_cast<std::size_t>(stride_));
    }
    return std::make_unique<PaletteBitmap>(std::move(copy), stride_, width(), h);
}

std::unique_ptr<QF_PaletteI> DIB_Section::makePalette() const {
    // This also covers a section without bitmap, whose depth reads as 0.
    if (bitsPerPixel() != 8) return nullptr;
    // Entries beyond the picture's own colours stay zero.
    QF_Table table{};
    for (std::size_t i = 0; i < colours_.size() && i < 256; ++i) table[i] = colourWord(colours_[i]);
    return std::make_unique<QF_PaletteI>(PaletteMgr::storeTable(table));
}
