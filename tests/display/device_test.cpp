// The display device: creation, windows, full screen, depth changes and
// presenting, on the headless platform at every depth.
#include <vector>

#include "display_fixture.h"
#include "framework/core/win_surface.h"

namespace {

using DeviceTest = DisplayTest;

// The fixture's device is stopped and started again inside the capture, because the lines wanted
// are written during creation. The checks then tie together the primary surface, the window handle
// and the window object stored as the handle's user data.
TEST_P(DeviceTest, CreationMakesThePrimaryAndTheMainWindow) {
    stop();
    TraceLines lines = traceLinesOf([&] { start(GetParam().format); });
    QF_WinSurfaceI* primary = dd_->getPrimarySurface();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->getWidth(), 640);
    EXPECT_EQ(primary->getHeight(), 480);
    EXPECT_EQ(primary->getPixelFormat(), GetParam().format);
    EXPECT_EQ(device_->getBitsPerPixel(), GetParam().format.bitsPerPixel);
    ASSERT_NE(window_, nullptr);
    const QF_HWND hwnd = window_->getHwnd();
    EXPECT_EQ(hwnd, dd_->getWindowedHwnd());
    EXPECT_EQ(platform_->userData(hwnd), dd_->getCurrentWindow());
    EXPECT_FALSE(platform_->window(hwnd)->shown);
    const std::string depth = std::to_string(GetParam().format.bitsPerPixel);
    // Asserted first, as the lines are read by index below and a short log would be read past its
    // end.
    ASSERT_GE(lines.startup.size(), 3u);
    EXPECT_EQ(lines.startup[1], "The desktop pixel depth is " + depth + " bits per pixel\n");
    EXPECT_EQ(lines.startup[2],
              "QF_WinSurfaceI: constructor - hwnd=1, surfaceName=primaryWindowed\n");
    ASSERT_GE(lines.blit.size(), 1u);
    EXPECT_EQ(lines.blit[0],
              "  QF_ddSurface(primaryWindowed): createWindowed - 640 x 480, hwnd=1\n");
}

// The picture goes from an off-screen surface through the device to the primary, and show hands it
// to the platform. Full-strength red and green are used so that the presented 24-bit colours
// compare exactly at every depth.
TEST_P(DeviceTest, PresentingShowsWhatThePrimaryHolds) {
    auto picture = surface(640, 480);
    const RECT all{0, 0, 640, 480};
    picture->fillRect(&all, pixelOf(0, 255, 0));
    const RECT corner{600, 400, 640, 480};
    picture->fillRect(&corner, pixelOf(255, 0, 0));
    ASSERT_EQ(dd_->bltRectangle(picture.get(), &all, &all, 0), DD_OK);
    dd_->getPrimarySurface()->show();
    // One frame exactly: the blit alone presents nothing, only show does.
    ASSERT_EQ(platform_->frames().size(), 1u);
    const qf::platform::PresentedFrame& frame = platform_->frames().back();
    EXPECT_EQ(frame.window, window_->getHwnd());
    EXPECT_EQ(frame.rgb(10, 10), 0x00FF00u);
    EXPECT_EQ(frame.rgb(639, 479), 0xFF0000u);
}

// The handle is kept from before the switch and asked about again afterwards, which proves that
// the same platform window enters and leaves full screen.
TEST_P(DeviceTest, FullScreenAndBackKeepsTheWindow) {
    const QF_HWND hwnd = window_->getHwnd();
    device_->setFullScreen(true);
    EXPECT_TRUE(platform_->isFullScreen(hwnd));
    EXPECT_TRUE(dd_->isFullScreen());
    EXPECT_EQ(window_->getHwnd(), dd_->getFullScreenHwnd());
    EXPECT_EQ(platform_->userData(window_->getHwnd()), dd_->getCurrentWindow());
    // The primary must name the window's current handle after the switch, since that is where its
    // pictures are shown.
    EXPECT_EQ(dd_->getPrimarySurface()->getWindow(), window_->getHwnd());
    device_->setFullScreen(false);
    EXPECT_FALSE(platform_->isFullScreen(hwnd));
    EXPECT_FALSE(dd_->isFullScreen());
    EXPECT_EQ(window_->getHwnd(), dd_->getWindowedHwnd());
    EXPECT_EQ(platform_->window(hwnd)->width, 640);
    EXPECT_EQ(platform_->window(hwnd)->height, 480);
    // The primary still shows pictures after the round trip.
    dd_->getPrimarySurface()->fillSurface(QF_Colour::rgb(0, 0, 255));
    dd_->getPrimarySurface()->show();
    EXPECT_EQ(platform_->frames().back().rgb(320, 240), 0x0000FFu);
}

TEST_P(DeviceTest, SurfacesAreRemadeAfterADepthChange) {
    // Moves to a different depth whatever the current one is: 32 bits goes to 16, and the others
    // go to 32.
    const QF_PixelFormat next = GetParam().format.bitsPerPixel == 32 ? QF_PixelFormat::rgb565()
                                                                     : QF_PixelFormat::xrgb8888();
    auto sprite = surface(8, 8, true, pixelOf(255, 0, 255), "sprite");
    auto target = surface(8, 8, false, 0, "target");
    paint(*sprite);
    platform_->setDesktopFormat(next);
    EXPECT_TRUE(dd_->getPrimarySurface()->isLost());
    // A lost primary takes no blits until it is made again.
    EXPECT_EQ(dd_->bltRectangle(target.get(), nullptr, nullptr, 0), DDERR_SURFACELOST);
    // Presenting notices the loss and makes the primary again.
    implOf<_QF_ApplicationI>(app_)->presentFrame();
    EXPECT_FALSE(dd_->getPrimarySurface()->isLost());
    EXPECT_EQ(device_->getBitsPerPixel(), next.bitsPerPixel);
    // Presenting remade only the primary. The sprite keeps its old format until a blit uses it.
    EXPECT_EQ(sprite->getCreatedDepth(), GetParam().format.bitsPerPixel);
    // The next blit re-creates both surfaces in the new format; the content
    // is gone, the key value stays.
    const std::uint32_t key = sprite->getKey();
    target->blt(sprite.get(), 0, 0, 0, 0, 8, 8, false);
    EXPECT_EQ(sprite->getCreatedDepth(), next.bitsPerPixel);
    EXPECT_EQ(target->getCreatedDepth(), next.bitsPerPixel);
    EXPECT_EQ(sprite->getPixelFormat(), next);
    EXPECT_EQ(sprite->getKey(), key);
    // The sprite was painted before the change, so 0 here shows that the blit copied an emptied
    // surface.
    EXPECT_EQ(get(*target, 3, 3), 0u);
    // Drawing works in the new format.
    paint(*sprite);
    target->blt(sprite.get(), 0, 0, 0, 0, 8, 8, false);
    EXPECT_EQ(get(*target, 3, 3), pattern(3, 3));
    // Rows in the new format start on 4-byte boundaries and have room for 8 pixels, which is at
    // least 16 bytes at 16 bits and 32 at 32 bits.
    EXPECT_EQ(target->getPitch() % 4, 0);
    EXPECT_GE(target->getPitch(), 8 * next.bytesPerPixel());
}

// Removes the middle one of three added windows, so taking out the wrong neighbour or upsetting
// the order would show in the list. The current window must not change either.
TEST_P(DeviceTest, ReleasingAWindowRemovesExactlyThatWindow) {
    _QF_WindowI* main = dd_->getCurrentWindow();
    auto* a = new _QF_WindowI(dd_, 10, 10, 10, 10, 0);
    auto* b = new _QF_WindowI(dd_, 10, 10, 10, 10, 0);
    auto* c = new _QF_WindowI(dd_, 10, 10, 10, 10, 0);
    dd_->adoptWindow(a);
    dd_->adoptWindow(b);
    dd_->adoptWindow(c);
    // Deleting the window is enough to take it off the device's list; the test makes no release
    // call of its own.
    std::vector<std::string> lines = blitLogOf([&] { delete b; });
    EXPECT_EQ(dd_->getWindows(), (std::vector<_QF_WindowI*>{main, a, c}));
    EXPECT_EQ(dd_->getCurrentWindow(), main);
    ASSERT_EQ(lines.size(), 2u);
    // The log writes the address narrowed to an int, so the expected text is narrowed the same
    // way. Only the pointer's value is used, as the window is already gone.
    EXPECT_EQ(lines[1], "_QF_DisplayDeviceI::releaseWindow - " +
                            std::to_string(static_cast<int>(reinterpret_cast<std::intptr_t>(b))) +
                            "\n");
    // The device deletes the rest (a and c) with itself.
}

INSTANTIATE_TEST_SUITE_P(Depths, DeviceTest, testing::ValuesIn(kDepths), depthName);

TEST(DisplayDeviceCreation, FailsWithoutApplicationOrPlatform) {
    QF_Window stale;
    // Starts out non-null, so the null checked below shows that a failed creation clears the
    // caller's pointer.
    QF_Window* window = &stale;
    EXPECT_EQ(QF_DisplayDevice::createDisplayDevice(nullptr, 640, 480, &window), nullptr);
    EXPECT_EQ(window, nullptr);
    QF_Application* app = QF_Application::createApplication(nullptr);
    // There is an application now but no platform has been made current, which is the second way
    // to fail.
    EXPECT_EQ(QF_DisplayDevice::createDisplayDevice(app, 640, 480, &window), nullptr);
    // A desktop of 8 bits per pixel without channel masks, a depth the device refuses.
    qf::platform::HeadlessPlatform eightBit(QF_PixelFormat{8, 0, 0, 0});
    qf::platform::setCurrent(&eightBit);
    EXPECT_EQ(QF_DisplayDevice::createDisplayDevice(app, 640, 480, &window), nullptr);
    EXPECT_EQ(window, nullptr);
    // Handle 1 is the one a successful creation gives its window, so the refusal comes without
    // leaving a window behind.
    EXPECT_FALSE(eightBit.windowExists(1));
    // The platform is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    qf::platform::setCurrent(nullptr);
    delete app;
}

}  // namespace

namespace {

class SurfaceLogTest : public DisplayTest {};

TEST_P(SurfaceLogTest, BlitsAndFillsWriteTheirTraceLines) {
    // Declared outside the lambda so that both surfaces outlive the capture, and destroying them
    // falls after the lines are collected.
    std::unique_ptr<QF_ddSurface> a, b;
    const std::vector<std::string> lines = blitLogOf([&] {
        a = surface(8, 8, false, 0, "a");
        b = surface(8, 8, false, 0, "b");
        const RECT s{0, 0, 4, 4};
        const RECT d{2, 2, 6, 6};
        a->bltRectangle(b.get(), &s, &d, 0);
        // blt takes a position and a size, while the log shows corners: 2 by 2 at (3, 4) becomes
        // (3,4-5,6), and at (1, 2) becomes (1,2-3,4).
        a->blt(b.get(), 1, 2, 3, 4, 2, 2, true);
        a->fillRect(&d, 0xABC);
        a->fillSurface(QF_Colour::rgb(1, 2, 3));
        // A copy without a source fails and says so.
        a->bltRectangle(nullptr, &s, &d, 0);
        std::unique_ptr<QF_ddSurface> none(
            QF_ddSurface::createOffscreen(dd_, 0, 4, nullptr, false, 0, "none", a.get()));
    });
    const std::vector<std::string> want = {
        "  QF_ddSurface(a): create - 8 x 8\n",
        "  QF_ddSurface(b): create - 8 x 8\n",
        "  QF_ddSurface(a): bltRectangle srcRect=(0,0-4,4), dstRect=(2,2-6,6)\n",
        "  QF_ddSurface(a): bltRegular2 srcRect=(3,4-5,6), dstRect=(1,2-3,4)\n",
        "  QF_ddSurface(a): fillRect  fillColor=abc, rect=(2,2 - 6,6)\n",
        "  QF_ddSurface(a): fillSurface  color=1,2,3\n",
        "  QF_ddSurface(a): bltRectangle srcRect=(0,0-4,4), dstRect=(2,2-6,6)\n",
        "  QF_ddSurface(a): bltRectangle ERROR!\n",
        "  QF_ddSurface(none): create - FAILED\n",
    };
    // Compares the complete list, so an extra line, a missing one or a changed order fails too.
    // The copy without a source writes two lines, its rectangles and then the error.
    EXPECT_EQ(lines, want);
}

INSTANTIATE_TEST_SUITE_P(Depths, SurfaceLogTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
