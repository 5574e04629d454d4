// BMP files: the file header, a BITMAPINFOHEADER (or a later, longer
// version of it), the colour table or channel masks, and uncompressed rows.
#include <algorithm>

#include "framework/images/dib_section.h"
#include "framework/images/record_stream.h"

std::unique_ptr<DIB_Section> DIB_Section::fromBmp(std::FILE* stream) {
    auto none = std::make_unique<DIB_Section>();
    if (!stream) return none;
    RecordReader in(stream);
    const std::int64_t start = in.tell();
    std::uint8_t fileHeader[14];
    if (in.read(fileHeader, sizeof fileHeader) < sizeof fileHeader || fileHeader[0] != 'B' ||
        fileHeader[1] != 'M')
        return none;
    const std::uint32_t pixelOffset = loadU32(fileHeader + 10);
    std::uint8_t raw[BITMAPINFOHEADER::kSize];
    if (in.read(raw, sizeof raw) < sizeof raw) return none;
    BITMAPINFOHEADER header = BITMAPINFOHEADER::parse(raw);
    if (header.biSize < BITMAPINFOHEADER::kSize || header.biSize > 1024 || header.biPlanes != 1)
        return none;
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) return none;
    std::uint32_t masks[3] = {0, 0, 0};
    if (header.biCompression == BI_BITFIELDS) {
        // The masks follow a plain header and are part of a longer one.
        for (std::uint32_t& m : masks) m = in.u32();
    }
    in.seek(start + 14 + header.biSize +
            (header.biCompression == BI_BITFIELDS && header.biSize == BITMAPINFOHEADER::kSize ? 12
                                                                                              : 0));
    std::vector<QF_Colour> colours;
    if (header.biBitCount <= 8) {
        const std::uint32_t full = 1u << header.biBitCount;
        const std::uint32_t count = header.biClrUsed ? header.biClrUsed : full;
        if (count > 256) return none;
        colours.resize(count);
        for (QF_Colour& c : colours) {
            std::uint8_t e[4];
            in.read(e, sizeof e);
            c = QF_Colour{e[0], e[1], e[2], 0};
        }
    }
    // A file too short for its rows is refused before anything is made; the
    // size is known to fit once the header's sides and depth are accepted.
    const std::int64_t bytes = DIB_Section::pixelBytesFor(header);
    in.seek(start + pixelOffset);
    if (bytes <= 0 || bytes > in.remaining()) return none;
    auto dib = std::make_unique<DIB_Section>(header, masks, colours.data(), colours.size());
    if (!dib->hasBitmap()) return none;
    if (in.read(dib->pixels(), dib->pixelBytes()) < dib->pixelBytes()) return none;
    return dib;
}
