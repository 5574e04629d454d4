// The pixel block of image records: one DIB, raw, packed, or packed in
// byte planes above 8 bits per pixel.
#include <algorithm>

#include "framework/images/compression.h"
#include "framework/images/dib_section.h"
#include "framework/images/record_stream.h"

namespace {

// writeBlock opens each block with these two words and readBlock refuses other values, so changing
// either makes stored blocks unreadable.
constexpr std::uint32_t kPixelMagic = 0x39041125;
constexpr std::uint32_t kPixelVersion = 1;

// Unpacks into `out`, never past `room`; returns the bytes it yielded.
std::size_t unpackInto(QF_Compression* codec, const std::vector<std::uint8_t>& packed,
                       std::uint8_t* out, std::size_t room) {
    // `count` goes in as the space available and comes back as the codec's yield. A failed decode
    // counts as a full buffer, so the caller also takes bytes the codec left untouched.
    std::size_t count = room;
    if (codec->decode(packed.data(), packed.size(), out, &count) != 0) return room;
    return std::min(count, room);
}

// Starts from the run-length bound and doubles the buffer after each failed encode, up to six
// tries. Failure clears `*ok` and gives an empty vector; success leaves the flag alone, so one
// flag can collect the results of several planes.
std::vector<std::uint8_t> pack(QF_Compression* codec, const std::uint8_t* data, std::size_t size,
                               bool* ok) {
    std::size_t room = QF_RLE::maxEncodedSize(size) + 16;
    for (int attempt = 0; attempt < 6; ++attempt, room *= 2) {
        std::vector<std::uint8_t> out(room);
        std::size_t count = room;
        if (codec->encode(data, size, out.data(), &count) == 0) {
            out.resize(count);
            return out;
        }
    }
    *ok = false;
    return {};
}

// The three planes of a 24-bit block, each byte put where a 32-bit
// surface keeps it: rows top first, blue, green and red bytes of each
// pixel, the fourth left zero. `room` is the block's own size in memory.
std::unique_ptr<DIB_Section> planesInSurfaceLayout(RecordReader& in, QF_Compression* codec,
                                                   const BITMAPINFOHEADER& header,
                                                   std::int64_t room, std::uint64_t length) {
    const std::int64_t h = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    BITMAPINFOHEADER wide = header;
    wide.biBitCount = 32;
    wide.biCompression = BI_BITFIELDS;
    wide.biHeight = static_cast<std::int32_t>(-h);
    const std::uint32_t masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    auto dib = std::make_unique<DIB_Section>(wide, masks, nullptr, 0);
    if (!dib->hasBitmap()) return nullptr;
    const std::int64_t stride = DIB_Section::strideFor(header);
    const std::int64_t used = std::int64_t{header.biWidth} * 3;
    const std::int64_t pitch = dib->stride();
    const bool bottomUp = header.biHeight > 0;
    std::uint8_t* out = dib->pixels();
    std::vector<std::uint8_t> scratch;
    for (std::int64_t p = 0; p < 3 && !in.ranShort(); ++p) {
        const std::vector<std::uint8_t> packed = in.bytes(in.i32());
        // Only the bytes that land inside the block's memory are unpacked,
        // so every row found below is one of the picture's.
        const std::uint64_t landing = p < room ? static_cast<std::uint64_t>(room - p + 2) / 3 : 0;
        scratch.assign(static_cast<std::size_t>(std::min(length, landing)), 0);
        const std::size_t got = unpackInto(codec, packed, scratch.data(), scratch.size());
        // Byte k of plane p is byte p + 3k of the block's rows: in each row
        // one channel, the same for every pixel of that row.
        const std::int64_t count = static_cast<std::int64_t>(got);
        for (std::int64_t row = 0; row < h; ++row) {
            const std::int64_t channel = ((p - row * stride) % 3 + 3) % 3;
            const std::int64_t first = (row * stride + channel - p) / 3;
            if (first >= count) break;
            const std::int64_t n = std::min(used / 3, count - first);
            const std::int64_t y = bottomUp ? h - 1 - row : row;
            std::uint8_t* to = out + y * pitch + channel;
            const std::uint8_t* from = scratch.data() + first;
            for (std::int64_t x = 0; x < n; ++x) to[4 * x] = from[x];
        }
    }
    return dib;
}

}  // namespace

std::unique_ptr<DIB_Section> DIB_Section::readBlock(RecordReader& in, QF_Compression* codec) {
    if (in.u32() != kPixelMagic) return nullptr;
    if (in.u32() != kPixelVersion) return nullptr;
    if (in.u32() == 0) return nullptr;
    std::uint8_t raw[BITMAPINFOHEADER::kSize];
    in.read(raw, sizeof raw);
    const BITMAPINFOHEADER header = BITMAPINFOHEADER::parse(raw);
    std::uint32_t masks[3] = {0, 0, 0};
    std::vector<QF_Colour> colours;
    if (header.biBitCount > 8) {
        for (std::uint32_t& m : masks) m = in.u32();
    } else {
        const std::uint32_t count = in.u32();
        // A colour table holds at most 256 entries; more means damage.
        if (count > 256) return nullptr;
        colours.resize(count);
        for (QF_Colour& c : colours) {
            std::uint8_t e[4];
            in.read(e, sizeof e);
            c = QF_Colour{e[0], e[1], e[2], e[3]};
        }
    }
    // A block asking for more pixel memory than the rest of its stream can
    // fill, or than the stream's budget holds, is refused before anything
    // is allocated. The budget also pays for the copy a bitmap makes later:
    // a byte a pixel in software, up to 4 on a surface.
    const std::int64_t room = DIB_Section::pixelBytesFor(header);
    const std::int64_t pixels = room ? room / DIB_Section::strideFor(header) * header.biWidth : 0;
    const std::int64_t shown = header.biBitCount == 8 ? pixels : 4 * pixels;
    if (room <= 0 || room > ReadBudget::forSize(in.remaining()).left || !in.spend(room + shown)) {
        return nullptr;
    }
    const std::uint64_t rows = in.u32();
    const std::uint64_t stride = in.u32();
    const std::uint64_t rawSize = rows * stride;
    std::uint64_t planes = 0, length = 0;
    if (codec && header.biBitCount > 8) {
        planes = in.u32();
        length = in.u32();
    }
    const bool usualMasks = (masks[0] == 0 && masks[1] == 0 && masks[2] == 0) ||
                            (masks[0] == 0xFF0000 && masks[1] == 0x00FF00 && masks[2] == 0x0000FF);
    if (in.pixels() == RecordReader::Pixels::SurfaceLayout && codec && header.biBitCount == 24 &&
        planes == 3 && usualMasks)
        return planesInSurfaceLayout(in, codec, header, room, length);
    auto dib = std::make_unique<DIB_Section>(header, masks, colours.data(), colours.size());
    if (!dib->hasBitmap()) return nullptr;
    if (in.pixels() == RecordReader::Pixels::Skipped) return dib;
    std::uint8_t* memory = dib->pixels();
    if (!codec) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(rawSize, room));
        in.read(memory, n);
        in.skip(static_cast<std::int64_t>(std::min<std::uint64_t>(rawSize - n, INT64_MAX / 2)));
    } else if (header.biBitCount <= 8) {
        const std::uint32_t unpacked = in.u32();
        const std::int32_t packedSize = in.i32();
        const std::vector<std::uint8_t> packed = in.bytes(packedSize);
        unpackInto(codec, packed, memory, std::min<std::uint64_t>(unpacked, room));
    } else {
        std::vector<std::uint8_t> scratch;
        for (std::uint64_t p = 0; p < planes && !in.ranShort(); ++p) {
            const std::vector<std::uint8_t> packed = in.bytes(in.i32());
            // Only the bytes that land inside the pixel memory are unpacked.
            const std::uint64_t landing =
                p < static_cast<std::uint64_t>(room) ? (room - p + planes - 1) / planes : 0;
            scratch.assign(static_cast<std::size_t>(std::min(length, landing)), 0);
            const std::size_t got = unpackInto(codec, packed, scratch.data(), scratch.size());
            for (std::size_t k = 0; k < got; ++k) memory[p + k * planes] = scratch[k];
        }
    }
    return dib;
}

// writeBlock stores size / planes bytes per plane and so leaves out the last size % planes bytes,
// which matters only if they are more than row padding. At 24 bits, two rows of one pixel with
// stride 4 make 8 bytes; 8 % 3 = 2 exceeds the one padding byte, so part of the last pixel would
// be lost.
bool DIB_Section::planesDropPixels() const {
    const int bits = bitsPerPixel();
    if (bits <= 8) return false;
    const std::size_t planes = static_cast<std::size_t>(bits / 8);
    const std::size_t padding =
        static_cast<std::size_t>(stride_) - static_cast<std::size_t>(width()) * planes;
    return pixels_.size() % planes > padding;
}

// False means that packing or a write failed, by which time part of the block may already be in
// the stream.
bool DIB_Section::writeBlock(RecordWriter& out, QF_Compression* codec) const {
    out.u32(kPixelMagic);
    out.u32(kPixelVersion);
    out.u32(hasBitmap() ? 1 : 0);
    if (!hasBitmap()) return out.ok();
    std::uint8_t raw[BITMAPINFOHEADER::kSize];
    header_.serialise(raw);
    out.write(raw, sizeof raw);
    const int bits = bitsPerPixel();
    if (bits > 8) {
        for (std::uint32_t m : masks_) out.u32(m);
    } else {
        out.u32(static_cast<std::uint32_t>(colours_.size()));
        for (const QF_Colour& c : colours_) {
            const std::uint8_t e[4] = {c.blue, c.green, c.red, c.reserved};
            out.write(e, sizeof e);
        }
    }
    out.u32(static_cast<std::uint32_t>(height()));
    out.u32(static_cast<std::uint32_t>(stride_));
    bool ok = true;
    if (!codec) {
        out.write(pixels_.data(), pixels_.size());
    } else if (bits <= 8) {
        const std::vector<std::uint8_t> packed = pack(codec, pixels_.data(), pixels_.size(), &ok);
        out.u32(static_cast<std::uint32_t>(pixels_.size()));
        out.i32(static_cast<std::int32_t>(packed.size()));
        out.write(packed.data(), packed.size());
    } else {
        const std::size_t planes = static_cast<std::size_t>(bits / 8);
        const std::size_t length = pixels_.size() / planes;
        out.u32(static_cast<std::uint32_t>(planes));
        out.u32(static_cast<std::uint32_t>(length));
        std::vector<std::uint8_t> plane(length);
        for (std::size_t p = 0; p < planes; ++p) {
            // With 3 planes, plane 0 gathers bytes 0, 3, 6 and so on; readBlock spreads them out
            // again with the same index.
            for (std::size_t k = 0; k < length; ++k) plane[k] = pixels_[p + k * planes];
            const std::vector<std::uint8_t> packed = pack(codec, plane.data(), length, &ok);
            out.i32(static_cast<std::int32_t>(packed.size()));
            out.write(packed.data(), packed.size());
        }
    }
    return ok && out.ok();
}
