// Picture files over arbitrary bytes: the first byte picks the kind (image
// record, BMP or PCX), the rest is the file. What loads is drawn in
// software and copied into a small surface, the paths outside pictures
// reach.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/core/dd_surface.h"
#include "framework/images/image_loader.h"
#include "framework/images/palette_bitmap.h"

namespace {

void drawPicture(const DIB_Section& dib, std::uint8_t selector) {
    const QF_PixelFormat format = QF_PixelFormat::rgb565();
    std::unique_ptr<QF_ddSurface> surface(
        QF_ddSurface::createOffscreen(nullptr, 33, 17, &format, false, 0, "", nullptr));
    if (!surface) return;
    dib.copyToSurface(surface.get(), (selector & 7) - 4, (selector >> 3 & 7) - 4);
    if (dib.bitsPerPixel() != 8) return;
    std::unique_ptr<PaletteBitmap> bitmap = dib.makePaletteBitmap();
    bitmap->setTransparent(selector & 1, dib.width() > 0 ? dib.row(0)[0] : 0);
    QF_Table table{};
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint32_t>(i * 0x0101);
    bitmap->draw(selector % 5, 0, dib.width(), dib.height(), surface.get(), -(selector % 3), 2,
                 &table);
    bitmap->drawTiled(0, 0, 5, 3, surface.get(), -2, -1, 40, 20, &table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const PictureKind kinds[] = {PictureKind::Record, PictureKind::Bmp, PictureKind::Pcx};
    const PictureKind kind = kinds[data[0] % 3];
    static std::uint8_t empty[1];
    std::FILE* f = fmemopen(size > 1 ? const_cast<std::uint8_t*>(data + 1) : empty, size - 1, "rb");
    if (!f) return 0;
    std::unique_ptr<QF_ImageI> image = loadImageFrom(f, kind);
    std::fclose(f);
    if (auto* s = dynamic_cast<QF_StaticImageI*>(image.get()); s && s->dib()) {
        drawPicture(*s->dib(), data[0]);
    }
    image.reset();
    PaletteMgr::releaseAllForTest();
    return 0;
}
