// The screen and layer lines of the blit log: exact text, written only
// while the log is open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "fake_component.h"
#include "framework/components/layer.h"
#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/core/trace_log.h"
#include "framework/core/window.h"
#include "support/headless_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in a folder of its own: the logs go to the current one.
class ScreenTraceTest : public HeadlessTest {
protected:
    // The folder is changed before the application and the window exist, so that any log they open
    // lands in this test's own folder. mkdtemp writes the final name over the X characters, which
    // is why pattern is a writable array and not a pointer to a literal.
    ScreenTraceTest() {
        old_ = fs::current_path();
        char pattern[] = "/tmp/velmora-trace-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::current_path(dir_);
        app.reset(QF_Application::createApplication(nullptr));
        device.reset(QF_DisplayDevice::createDisplayDevice(app.get(), 64, 48, &handle));
        window = implOf<_QF_WindowI>(handle);
    }
    // The order matters: the window goes before its device and the device before the application.
    // The logs are closed before their folder is removed, and the old folder is restored first so
    // that the process is not left in a deleted one.
    ~ScreenTraceTest() override {
        window->setScreen(nullptr);
        delete handle;
        device.reset();
        app.reset();
        closeTraceLogsForTest();
        fs::current_path(old_);
        fs::remove_all(dir_);
    }

    // Opens the file anew on each call and so sees what has been written so far. A missing file
    // gives an empty string.
    std::string blitLog() const {
        std::ifstream in(dir_ / "log_bltEngine.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path old_;
    fs::path dir_;
    std::unique_ptr<QF_Application> app;
    std::unique_ptr<QF_DisplayDevice> device;
    QF_Window* handle = nullptr;
    _QF_WindowI* window = nullptr;
};

TEST_F(ScreenTraceTest, ScreenAndLayerLinesAreExact) {
    QF_ScreenI screen(window);
    screen.addLayer(1);
    screen.addLayer(7);
    std::vector<std::string> log;
    FakeComponent root("root", &log, 0, 0, 10, 10);
    openBlitLog();
    // Remembers where the log stands after opening, so lines written before this point are not
    // compared.
    const std::size_t start = blitLog().size();

    screen.setLayerComponent(&root, 1);  // layer001 and the one above
    screen.setLayerComponent(&root, 1);  // the same root again: no trace
    screen.forceScreenReBlt();
    screen.forgetComponent(&root);  // the root leaves layer001
    window->setScreen(&screen);

    const std::string lines = blitLog().substr(start);
    const std::string entering = "  QF_ScreenI::enteringWindow: forcing screen redraw\n";
    // Entering the window also logs surface work, so the comparison stops at the first surface
    // line. The first setLayerComponent gives two lines, forceScreenReBlt one and forgetComponent
    // two. The default layer lies below the change and is not listed.
    EXPECT_EQ(lines.substr(0, lines.find("  QF_ddSurface")),
              "  QF_LayerI(layer001): redrawLayerAndAbove\n"
              "  QF_LayerI(layer007): redrawLayerAndAbove\n"
              "  QF_ScreenI: forceScreenReBlt\n"
              "  QF_LayerI(layer001): redrawLayerAndAbove\n"
              "  QF_LayerI(layer007): redrawLayerAndAbove\n");
    // Guards the subtraction below, which is unsigned: with a shorter log it would wrap to a huge
    // offset and substr would throw.
    ASSERT_GE(lines.size(), entering.size());
    EXPECT_EQ(lines.substr(lines.size() - entering.size()), entering);
}

TEST_F(ScreenTraceTest, NothingIsWrittenWhileTheLogIsClosed) {
    QF_ScreenI screen(window);
    screen.addLayer(1);
    std::vector<std::string> log;
    FakeComponent root("root", &log, 0, 0, 10, 10);
    screen.setLayerComponent(&root, 0);
    screen.forceScreenReBlt();
    window->setScreen(&screen);
    // Asks whether the files exist, because blitLog returns empty text for a missing file and for
    // an empty one alike.
    EXPECT_FALSE(fs::exists(dir_ / "log_bltEngine.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "log_startup.txt"));
}

}  // namespace
