// Drawing kept to the end of the frame: what a frame shows is what drawing
// at once would have shown, and only a frame that repeats the last one
// exactly is skipped.
#include "framework/core/draw_recorder.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "support/headless_fixture.h"

namespace {

class DrawRecorderTest : public HeadlessTest {
protected:
    DrawRecorderTest() {
        app.reset(QF_Application::createApplication(nullptr));
        device.reset(QF_DisplayDevice::createDisplayDevice(app.get(), 64, 32, &window));
        dd = implOf<_QF_DisplayDeviceI>(device.get());
        target.reset(make(64, 32));
        target->startRecording();
        picture.reset(make(8, 8));
    }
    ~DrawRecorderTest() override { delete window; }

    QF_ddSurface* make(int w, int h) {
        return QF_ddSurface::createOffscreen(dd, w, h, nullptr, false, 0, "s",
                                             dd->getPrimarySurface());
    }
    std::uint32_t at(int x, int y) const {
        const auto* p = target->pixels() + y * target->getPitch() + x * 4;
        return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    }
    void fill(QF_ddSurface* s, std::uint32_t pixel) {
        const RECT all{0, 0, s->getWidth(), s->getHeight()};
        s->fillRect(&all, pixel);
    }
    // One frame: background, the picture at (4, 4), a darkened strip.
    void frame() {
        fill(target.get(), 0x404040);
        target->blt(picture.get(), 4, 4, 0, 0, 8, 8, false);
        target->adjustBrightness(0, 0, 64, 2, 100, 2);
    }

    std::unique_ptr<QF_Application> app;
    std::unique_ptr<QF_DisplayDevice> device;
    QF_Window* window = nullptr;
    _QF_DisplayDeviceI* dd = nullptr;
    std::unique_ptr<QF_ddSurface> target;
    std::unique_ptr<QF_ddSurface> picture;
};

TEST_F(DrawRecorderTest, APictureChangedAfterItsBlitShowsAsItWasBlitted) {
    fill(picture.get(), 0x00FF00);
    frame();
    fill(picture.get(), 0xFF0000);  // before the frame ends
    EXPECT_FALSE(target->endFrame());
    EXPECT_EQ(at(5, 5), 0x00FF00u);
    EXPECT_EQ(at(20, 20), 0x404040u);
    EXPECT_EQ(at(20, 1), 0x202020u);  // darkened by 5/10
}

TEST_F(DrawRecorderTest, OnlyAnExactRepeatIsSkipped) {
    fill(picture.get(), 0x00FF00);
    frame();
    EXPECT_FALSE(target->endFrame()) << "the first frame is drawn";
    frame();
    EXPECT_TRUE(target->endFrame()) << "the same frame again";
    fill(picture.get(), 0x0000FF);  // a new version of the picture
    frame();
    EXPECT_FALSE(target->endFrame());
    EXPECT_EQ(at(5, 5), 0x0000FFu);
    // Darkening pixels this frame did not paint would darken them again
    // when drawn twice: such a frame is never skipped.
    for (int i = 0; i < 2; ++i) {
        target->adjustBrightness(0, 0, 64, 32, 100, 2);
        EXPECT_FALSE(target->endFrame()) << "darkening alone, frame " << i;
    }
    EXPECT_EQ(at(20, 20), 0x101010u);
}

TEST_F(DrawRecorderTest, ReadingAndDirectWritesDrawWhatIsKept) {
    fill(picture.get(), 0x00FF00);
    frame();
    EXPECT_EQ(at(5, 5), 0x00FF00u) << "pixels read mid-frame are drawn first";
    int pitch = 0;
    target->lock(&pitch)[0] = 0x77;
    target->unlock();
    EXPECT_FALSE(target->endFrame());
    frame();
    EXPECT_FALSE(target->endFrame()) << "a frame after a direct write is drawn again";
    EXPECT_EQ(at(0, 0), 0x202020u);
    // A picture destroyed before the frame ends is drawn while it lasts.
    frame();
    picture.reset();
    EXPECT_FALSE(target->endFrame());
    EXPECT_EQ(at(5, 5), 0x00FF00u);
}

}  // namespace
