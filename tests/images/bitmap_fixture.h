// A display device on the headless platform at one depth, with pictures
// made in memory and helpers to read target pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/pixel_format.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "framework/images/image.h"
#include "framework/platform/headless/headless_platform.h"
#include "support/depths.h"
#include "support/painted_picture.h"

namespace image_test {

// The colour of picture pixel (x, y): distinct for small pictures and
// exact in every depth (multiples of 8 survive 5- and 6-bit channels).
inline QF_Colour colourAt(int x, int y) {
    return QF_Colour::rgb(static_cast<std::uint8_t>(8 * (x % 32)),
                          static_cast<std::uint8_t>(8 * (y % 32)),
                          static_cast<std::uint8_t>(8 * ((x / 32 + y / 32) % 32) + 8));
}

// A 24-bit picture painted with colourAt.
inline std::unique_ptr<QF_StaticImageI> colourImage(int width, int height) {
    return velmora::test::paintedPicture(
        width, height, [](int x, int y) { return velmora::test::rgbValue(colourAt(x, y)); });
}

// An 8-bit picture whose pixel (x, y) holds index (x + y) % 4, with a
// palette set of `palettes` slots; slot p gives index i the colour
// (32 * i, 8 * p, 200).
inline std::unique_ptr<QF_StaticImageI> indexedImage(int width, int height, int palettes) {
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = 8;
    auto dib = std::make_unique<DIB_Section>(h, nullptr, nullptr, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) dib->row(y)[x] = static_cast<std::uint8_t>((x + y) % 4);
    auto image = std::make_unique<QF_StaticImageI>(std::move(dib));
    auto* set = new QF_PaletteSetI(palettes);
    for (int p = 0; p < palettes; ++p) {
        QF_Table t{};
        for (int i = 0; i < 256; ++i) {
            t[i] = colourWord(QF_Colour::rgb(static_cast<std::uint8_t>(32 * (i % 8)),
                                             static_cast<std::uint8_t>(8 * p), 200));
        }
        const QF_PaletteI palette(PaletteMgr::storeTable(t));
        set->setItem(p, &palette);
    }
    delete image->setPaletteSet(set);
    return image;
}

inline QF_Colour indexedColour(int index, int palette) {
    return QF_Colour::rgb(static_cast<std::uint8_t>(32 * (index % 8)),
                          static_cast<std::uint8_t>(8 * palette), 200);
}

class BitmapTest : public testing::TestWithParam<Depth> {
protected:
    void SetUp() override {
        platform_ = std::make_unique<qf::platform::HeadlessPlatform>(GetParam().format);
        qf::platform::setCurrent(platform_.get());
        app_ = QF_Application::createApplication(nullptr);
        device_ = QF_DisplayDevice::createDisplayDevice(app_, 640, 480, &window_);
        ASSERT_NE(device_, nullptr);
        dd_ = implOf<_QF_DisplayDeviceI>(device_);
    }
    void TearDown() override {
        delete window_;
        delete device_;
        delete app_;
        qf::platform::setCurrent(nullptr);
    }

    // A target cleared to a colour no picture uses.
    std::unique_ptr<QF_ddSurface> target(int w = 640, int h = 480) {
        std::unique_ptr<QF_ddSurface> s(QF_ddSurface::createOffscreen(
            dd_, w, h, nullptr, false, 0, "target", dd_->getPrimarySurface()));
        s->fillSurface(kBackground);
        return s;
    }
    QF_Colour at(QF_ddSurface& s, int x, int y) const {
        int pitch = 0;
        const std::uint8_t* p = s.lock(&pitch);
        const int b = s.getPixelFormat().bytesPerPixel();
        return qf::pixels::toColour(s.getPixelFormat(),
                                    qf::pixels::readPixel(p + y * pitch + x * b, b));
    }
    // Pixels of row y that differ from the background.
    int drawnInRow(QF_ddSurface& s, int y) const {
        int n = 0;
        for (int x = 0; x < s.getWidth(); ++x) n += !(at(s, x, y) == shown(kBackground));
        return n;
    }
    int drawnTotal(QF_ddSurface& s) const {
        int n = 0;
        for (int y = 0; y < s.getHeight(); ++y) n += drawnInRow(s, y);
        return n;
    }

    // `c` as the display shows it (narrow channels lose their low bits).
    QF_Colour shown(QF_Colour c) const {
        const QF_PixelFormat& f = dd_->getPrimarySurface()->getPixelFormat();
        return qf::pixels::toColour(f, qf::pixels::fromColour(f, c));
    }

    static constexpr QF_Colour kBackground{248, 0, 248, 0};

    std::unique_ptr<qf::platform::HeadlessPlatform> platform_;
    QF_Application* app_ = nullptr;
    QF_DisplayDevice* device_ = nullptr;
    QF_Window* window_ = nullptr;
    _QF_DisplayDeviceI* dd_ = nullptr;
};

}  // namespace image_test
