#include "tools/assetgen/packing.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "framework/images/compression.h"
#include "framework/images/deflate_codec.h"

namespace assetgen {

namespace {

// The bytes `image` takes in an archive with its codec as set now.
long recordBytes(QF_ImageI& image) {
    std::FILE* f = std::tmpfile();
    if (!f) return -1;
    const bool written = image.write(f);
    const long bytes = written ? std::ftell(f) : -1;
    std::fclose(f);
    return bytes;
}

std::uint32_t colourWord(const std::uint8_t* bgr) {
    return bgr[0] | std::uint32_t{bgr[1]} << 8 | std::uint32_t{bgr[2]} << 16;
}

// The same picture with a colour table, when its true-colour pixels hold
// 256 colours or fewer: the same pixels in a third of the bytes, and runs
// that pack in one plane instead of three. Null when there are more.
std::unique_ptr<QF_StaticImageI> withColourTable(const QF_StaticImageI& image) {
    const DIB_Section* dib = image.dib();
    if (!dib || dib->bitsPerPixel() != 24) return nullptr;
    std::map<std::uint32_t, std::uint8_t> index;
    for (int y = 0; y < dib->height(); ++y) {
        const std::uint8_t* row = dib->row(y);
        for (int x = 0; x < dib->width(); ++x) {
            const std::uint32_t c = colourWord(row + 3 * x);
            if (index.count(c)) continue;
            if (index.size() == 256) return nullptr;
            index.emplace(c, static_cast<std::uint8_t>(index.size()));
        }
    }
    std::vector<QF_Colour> colours(256, QF_Colour::rgb(0, 0, 0));
    for (const auto& [c, i] : index)
        colours[i] =
            QF_Colour::rgb(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c));
    BITMAPINFOHEADER h = dib->header();
    h.biBitCount = 8;
    h.biSizeImage = 0;
    h.biClrUsed = 0;
    auto paletted = std::make_unique<DIB_Section>(h, nullptr, colours.data(), colours.size());
    if (!paletted->hasBitmap()) return nullptr;
    for (int y = 0; y < dib->height(); ++y) {
        const std::uint8_t* in = dib->row(y);
        std::uint8_t* out = paletted->row(y);
        for (int x = 0; x < dib->width(); ++x) out[x] = index[colourWord(in + 3 * x)];
    }
    auto result = std::make_unique<QF_StaticImageI>(std::move(paletted));
    if (image.hasColourKey()) {
        QF_Colour key;
        image.colourKeyColour(&key);
        const auto it = index.find(key.value());
        // A key no pixel shows keeps nothing transparent: the picture as it is.
        if (it == index.end()) return nullptr;
        result->setColourKeyColour(key);
        result->setColourKeyIndex(it->second);
    }
    return result;
}

// Of raw and deflated, the codec that stores `image` in fewer bytes; the
// bytes it takes.
long packBest(QF_ImageI& image) {
    image.setCodec(nullptr);
    const long raw = recordBytes(image);
    image.setCodec(QF_Compression::find(QF_Deflate::kId));
    const long packed = recordBytes(image);
    if (packed >= 0 && (raw < 0 || packed < raw)) return packed;
    image.setCodec(nullptr);
    return raw;
}

}  // namespace

void packSmallest(Album& album) {
    for (auto& [number, image] : album) {
        if (!image) continue;
        const long bytes = packBest(*image);
        auto* still = dynamic_cast<QF_StaticImageI*>(image.get());
        std::unique_ptr<QF_StaticImageI> paletted = still ? withColourTable(*still) : nullptr;
        if (paletted && packBest(*paletted) < bytes) image = std::move(paletted);
    }
}

}  // namespace assetgen
