// Presenting a window whose frames are kept and compared: after every
// present the window shows exactly the frame the mixing surface holds,
// whichever way the frame went (its damaged tiles straight from the mixing
// surface, compared with the primary, or whole).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/components/screen.h"
#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/frame_damage.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "support/headless_fixture.h"

namespace {

class PresentTest : public HeadlessTest {
protected:
    PresentTest() : before_(qf::frame::partialPresent()) {
        qf::frame::setPartialPresent(true);
        app.reset(QF_Application::createApplication(nullptr));
        device.reset(QF_DisplayDevice::createDisplayDevice(app.get(), 640, 480, &window));
        app->setDisplayDevice(device.get());
        platform.setFrameHistory(1);
        // Two layers give the window a mixing surface that records.
        screen = std::make_unique<QF_Screen>(window->getImplementation());
        screen->addLayer(1, 0);
        screen->addLayer(2, 0);
        window->setScreen(screen.get());
        mixing = implOf<_QF_WindowI>(window)->getMixingSurface();
        piece.reset(QF_ddSurface::createOffscreen(implOf<_QF_DisplayDeviceI>(device.get()), 40, 40,
                                                  nullptr, false, 0, "piece", mixing));
        const RECT all{0, 0, 40, 40};
        piece->fillRect(&all, 0xC03020);
    }
    ~PresentTest() override {
        window->setScreen(nullptr);
        screen.reset();
        piece.reset();
        delete window;
        qf::frame::setPartialPresent(before_);
    }

    // What the window shows is what the mixing surface holds.
    bool windowShowsTheFrame() const {
        const qf::platform::PresentedFrame& shown = platform.frames().back();
        for (int y = 0; y < 480; ++y) {
            if (std::memcmp(shown.pixels.data() + y * shown.pitch,
                            mixing->pixels() + y * mixing->getPitch(), 640 * 4) != 0)
                return false;
        }
        return true;
    }

    bool before_;
    std::unique_ptr<QF_Application> app;
    std::unique_ptr<QF_DisplayDevice> device;
    QF_Window* window = nullptr;
    std::unique_ptr<QF_Screen> screen;
    QF_ddSurface* mixing = nullptr;
    std::unique_ptr<QF_ddSurface> piece;
};

TEST_F(PresentTest, TheWindowShowsEveryFrameWhicheverWayItWent) {
    ASSERT_NE(mixing, nullptr);
    ASSERT_TRUE(mixing->isRecording());
    enum class Went { Whole, Nothing, InPart };
    struct Step {
        const char* what;
        int x, y;          // the piece's place over a grey background
        bool direct;       // the frame also writes the pixels directly
        bool lostPicture;  // the window lost its picture before
        Went went;
    };
    const Step steps[] = {
        {"the first frame", 100, 100, false, false, Went::Whole},
        {"the same again", 100, 100, false, false, Went::Nothing},
        {"the piece moved: its tiles from the mixing surface", 300, 200, false, false,
         Went::InPart},
        // The primary still holds the first frame, which this one equals:
        // compared with it, nothing would seem to change.
        {"back where it was, written directly", 100, 100, true, false, Went::Whole},
        {"after a direct write, compared with the primary", 104, 100, false, false, Went::InPart},
        {"moved again", 400, 300, false, false, Went::InPart},
        {"moved again", 100, 100, false, false, Went::InPart},
        {"the window lost its picture", 100, 100, false, true, Went::Whole},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.lostPicture)
            implOf<_QF_DisplayDeviceI>(device.get())->getPrimarySurface()->forgetShown();
        if (step.direct) {
            int pitch = 0;
            mixing->lock(&pitch);
            mixing->unlock();
        }
        const RECT all{0, 0, 640, 480};
        mixing->fillRect(&all, 0x606060);
        mixing->blt(piece.get(), step.x, step.y, 0, 0, 40, 40, false);
        implOf<_QF_ApplicationI>(app.get())->presentFrame();
        const qf::platform::PresentedFrame& shown = platform.frames().back();
        EXPECT_EQ(shown.whole, step.went == Went::Whole);
        if (step.went != Went::Whole) {
            EXPECT_EQ(shown.changed.empty(), step.went == Went::Nothing);
        }
        EXPECT_TRUE(windowShowsTheFrame());
    }
}

}  // namespace
