// The image archive reader over arbitrary bytes: the directory, every
// entry's record, writing what was read back out, and making bitmaps,
// animations and a font from it on a headless display and drawing them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/qf_string.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "framework/images/animated_bitmap.h"
#include "framework/images/animated_image.h"
#include "framework/images/bitmap_font.h"
#include "framework/images/image_table.h"
#include "framework/images/palette.h"
#include "framework/platform/headless/headless_platform.h"

namespace {

struct Display {
    qf::platform::HeadlessPlatform platform{QF_PixelFormat::rgb565()};
    QF_Application* app = nullptr;
    QF_DisplayDevice* device = nullptr;
    QF_Window* window = nullptr;
    _QF_DisplayDeviceI* dd = nullptr;
    std::unique_ptr<QF_ddSurface> target;

    Display() {
        qf::platform::setCurrent(&platform);
        app = QF_Application::createApplication(nullptr);
        device = QF_DisplayDevice::createDisplayDevice(app, 640, 480, &window);
        dd = implOf<_QF_DisplayDeviceI>(device);
        target.reset(QF_ddSurface::createOffscreen(dd, 64, 48, nullptr, false, 0, "target",
                                                   dd->getPrimarySurface()));
    }
};

Display& display() {
    static Display d;
    return d;
}

// Every way of drawing, across all four edges of the 64 by 48 target. The
// tiled areas stay small: a picture of one pixel is one blit per pixel.
void drawAll(QF_BitmapI& b, QF_ddSurface* t) {
    b.draw(t, -3, 2, 1, 1, 0, 0, 0);
    b.drawScaled(t, 1, 1, 30, 20, 0, 0, b.width(), b.height(), 0);
    b.drawTiled(t, -5, -4, 13, 11, 0, 0, 0, 0, 0);
    b.drawTiled(t, 57, 40, 12, 13, 0, 0, 0, 0, 0);
}

// Pixels a bitmap of the image converts one by one.
std::int64_t pixelsOf(QF_ImageI* image) {
    auto area = [](const QF_StaticImageI* s) {
        return s ? std::int64_t{s->width()} * s->height() : 0;
    };
    if (auto* s = dynamic_cast<QF_StaticImageI*>(image)) return area(s);
    auto* a = dynamic_cast<QF_AnimatedImageI*>(image);
    if (!a) return 0;
    if (a->sheet()) return area(a->sheet());
    std::int64_t sum = 0;
    for (int i = 0; i < a->frameCount(); ++i)
        if (QF_ImageFrameI* f = a->frame(i)) sum += area(f->image());
    return sum;
}

// Larger pictures are read whole but not drawn or written again: they take
// the same paths as small ones, at a cost per pixel that would slow the
// fuzzing to a crawl.
constexpr std::int64_t kMaxUsedPixels = 128 * 128;

void useImage(QF_ImageI* image) {
    if (pixelsOf(image) > kMaxUsedPixels) return;
    Display& d = display();
    if (auto* s = dynamic_cast<QF_StaticImageI*>(image)) {
        QF_StaticBitmapI bitmap(d.dd, s, "");
        drawAll(bitmap, d.target.get());
        QF_BitmapFontI font(&bitmap);
        font.setSpacing(-2);
        const QF_String text("Ab\x01 \xff_");
        font.drawText(d.target.get(), 2, 2, 40, 20, &text, 1, 4, 0, true);
    } else if (auto* a = dynamic_cast<QF_AnimatedImageI*>(image)) {
        QF_AnimatedBitmapI bitmap(d.dd, a);
        QF_AnimationI animation(&bitmap);
        for (int i = 0; i < 3; ++i, animation.nextFrame()) drawAll(animation, d.target.get());
    }
    char* out = nullptr;
    std::size_t outSize = 0;
    if (std::FILE* mem = open_memstream(&out, &outSize)) {
        image->write(mem);
        std::fclose(mem);
    }
    std::free(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::uint8_t empty[1];
    std::FILE* f = fmemopen(size ? const_cast<std::uint8_t*>(data) : empty, size, "rb");
    if (!f) return 0;
    if (QF_ImageTable* table = QF_ImageTable::create(f)) {
        table->loadAll();
        for (int i = 0; i < table->count(); ++i) {
            if (QF_Image* image = table->getImage(i)) useImage(implOf<QF_ImageI>(image));
        }
        // Each record again as a bitmap of a larger scale reads it: in a
        // display surface's layout, then handed to a surface.
        auto* impl = implOf<QF_ImageTableI>(table);
        for (int i = 0; impl && i < impl->count(); ++i) {
            std::unique_ptr<QF_StaticImageI> copy =
                impl->dir().readCopy(i, nullptr, RecordReader::Pixels::SurfaceLayout);
            DIB_Section* dib = copy ? copy->dib() : nullptr;
            if (!dib || !dib->hasBitmap() || pixelsOf(copy.get()) > kMaxUsedPixels) continue;
            Display& d = display();
            std::unique_ptr<QF_ddSurface> surface(
                QF_ddSurface::createOffscreen(d.dd, dib->width(), dib->height(), nullptr, false, 0,
                                              "s", d.dd->getPrimarySurface()));
            if (surface) dib->moveToSurface(surface.get());
        }
        delete table;
    }
    std::fclose(f);
    PaletteMgr::releaseAllForTest();
    return 0;
}
