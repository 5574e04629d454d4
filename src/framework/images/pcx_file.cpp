/*
 * Unpacks a run-length coded PCX picture into rows in memory and builds a DIB_Section from them.
 * The size is checked against what the file could plausibly hold before memory is taken. Width and
 * height are set only after decoding, and the DIB_Section constructor builds nothing from a
 * picture of width 0.
 */
#include "framework/images/pcx_file.h"

#include <algorithm>

#include "framework/images/dib_section.h"
#include "framework/images/record_stream.h"
#include "framework/platform/resources.h"

namespace {
// The run-length scheme repeats a byte at most 63 times for two bytes.
constexpr std::int64_t kMaxGrowth = 32;
// Extra room so that small files are not refused: 1000 bytes left allow 32000 + 65536 = 97536
// bytes of rows.
constexpr std::int64_t kSlack = 64 * 1024;
}  // namespace

PcxFile::PcxFile(std::FILE* stream) {
    if (!stream) return;
    RecordReader in(stream);
    if (in.read(header_.data(), header_.size()) < header_.size()) return;
    const int xmin = loadU16(&header_[4]);
    const int ymin = loadU16(&header_[6]);
    const int xmax = loadU16(&header_[8]);
    const int ymax = loadU16(&header_[10]);
    // The stored edges are inclusive, so 0 to 639 is 640 wide. Swapped edges give a size of 0 or
    // less, which is refused below.
    const int w = xmax - xmin + 1;
    const int h = ymax - ymin + 1;
    const int bits = header_[3];
    // One decoded row holds its planes one after another, so three planes of 100 bytes take 300.
    const int step = planes() * bytesPerLine();
    // Only byte pixels in one or three planes map onto a DIB, and every
    // decoded row must hold the picture's width.
    if (bits != 8 || (planes() != 1 && planes() != 3) || w <= 0 || h <= 0 || bytesPerLine() < w)
        return;
    const std::int64_t size = std::int64_t{step} * h;
    if (size > static_cast<std::int64_t>(DIB_Section::kMaxPixelBytes) ||
        size > in.remaining() * kMaxGrowth + kSlack)
        return;
    rows_.assign(static_cast<std::size_t>(size), 0);
    // Runs may carry over from one row into the next; what the file lacks
    // stays zero.
    std::size_t pos = 0;
    while (pos < rows_.size()) {
        std::uint8_t b;
        if (!in.read(&b, 1)) break;
        // Two set top bits mark a run: C5 07 writes 07 five times. A single byte of C0 or above
        // must therefore be stored as a run of one.
        if ((b & 0xC0) == 0xC0) {
            const std::size_t count = b & 0x3F;
            std::uint8_t value;
            if (!in.read(&value, 1)) break;
            // A run reaching past the last row is cut there; a count of 0 writes nothing but still
            // uses up its value byte.
            const std::size_t n = std::min(count, rows_.size() - pos);
            std::fill_n(rows_.begin() + static_cast<std::ptrdiff_t>(pos), n, value);
            pos += n;
        } else {
            rows_[pos++] = b;
        }
    }
    if (planes() == 1) {
        // One byte is stepped over between the pixel data and the 256 colours, which are read from
        // where decoding stopped.
        std::uint8_t marker;
        in.read(&marker, 1);
        std::uint8_t rgb[768];
        in.read(rgb, sizeof rgb);
        for (int i = 0; i < 256; ++i)
            palette_[i] = QF_Colour::rgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    }
    width_ = w;
    height_ = h;
    rowStep_ = step;
}

// The picture is fully decoded in the constructor, so the file can be closed before it is
// returned. A null path takes the same route as a file that did not open.
PcxFile PcxFile::fromPath(const char* path) {
    std::FILE* f = path ? qf::platform::openResourceFile(path) : nullptr;
    PcxFile pcx(f);
    if (f) std::fclose(f);
    return pcx;
}

DIB_Section::DIB_Section(const PcxFile& pcx) {
    if (pcx.width() == 0) return;
    const bool colour = pcx.planes() == 3;
    BITMAPINFOHEADER h;
    h.biWidth = pcx.width();
    h.biHeight = pcx.height();
    h.biBitCount = colour ? 24 : 8;
    h.biSizeImage =
        static_cast<std::uint32_t>(std::int64_t{pcx.height()} * pcx.planes() * pcx.width());
    h.biXPelsPerMeter = h.biYPelsPerMeter = 11813;
    *this = colour ? DIB_Section(h, nullptr, nullptr, 0)
                   : DIB_Section(h, nullptr, pcx.palette().data(), pcx.palette().size());
    if (!hasBitmap()) return;
    const int line = pcx.bytesPerLine();
    for (int y = 0; y < pcx.height(); ++y) {
        const std::uint8_t* src = pcx.row(y);
        std::uint8_t* out = row(y);
        if (!colour) {
            // Copies only the picture's width, since a stored line may be longer.
            std::copy(src, src + pcx.width(), out);
            continue;
        }
        for (int x = 0; x < pcx.width(); ++x) {
            // Each plane holds one colour for the whole row, red first, while the DIB wants blue,
            // green, red side by side. With lines of 100 bytes, pixel 5 takes bytes 205, 105 and 5
            // and puts them at 15, 16 and 17.
            out[3 * x] = src[2 * line + x];
            out[3 * x + 1] = src[line + x];
            out[3 * x + 2] = src[x];
        }
    }
}
