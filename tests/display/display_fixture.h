// A display device on the headless platform at one pixel depth, with
// helpers to make surfaces and read and write their pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/pixel_format.h"
#include "framework/core/trace_log.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "framework/platform/headless/headless_platform.h"
#include "support/depths.h"

// Gives display tests a headless device at one pixel depth, and a way to capture what the trace
// logs receive. For each depth parameter, start() brings up platform, application and device in
// that order, and stop() takes them down in reverse. Surfaces are made against the device's
// primary surface, whose format also sizes pixels. The log helpers run a callback inside a
// temporary working folder, then read and delete the files it left.
inline std::vector<std::string> linesOf(const char* file) {
    std::vector<std::string> lines;
    if (std::FILE* f = std::fopen(file, "r")) {
        // A line longer than 511 characters is split over several entries, and each entry keeps
        // its newline.
        char line[512];
        while (std::fgets(line, sizeof line, f)) lines.emplace_back(line);
        std::fclose(f);
    }
    std::remove(file);
    return lines;
}

// Runs `body` with both trace logs open and returns what each received.
// The logs are written in a folder of their own, as other test programs
// may run at the same time.
struct TraceLines {
    std::vector<std::string> startup;
    std::vector<std::string> blit;
};

inline TraceLines traceLinesOf(const std::function<void()>& body) {
    // A writable array, as mkdtemp replaces the X's in place.
    char folder[] = "/tmp/velmora-log-XXXXXX";
    TraceLines lines;
    if (!mkdtemp(folder)) return lines;
    char* previous = getcwd(nullptr, 0);
    // If the folder can't be entered, the body never runs and both lists come back empty.
    if (chdir(folder) == 0) {
        openStartupLog();
        openBlitLog();
        body();
        closeTraceLogsForTest();
        lines.startup = linesOf("log_startup.txt");
        lines.blit = linesOf("log_bltEngine.txt");
        // rmdir needs an empty folder, which holds because linesOf has deleted both logs by now.
        if (previous && chdir(previous) == 0) rmdir(folder);
    }
    std::free(previous);
    return lines;
}

inline std::vector<std::string> blitLogOf(const std::function<void()>& body) {
    return traceLinesOf(body).blit;
}

class DisplayTest : public testing::TestWithParam<Depth> {
protected:
    void SetUp() override { start(GetParam().format); }
    void TearDown() override { stop(); }

    void start(const QF_PixelFormat& format) {
        platform_ = std::make_unique<qf::platform::HeadlessPlatform>(format);
        qf::platform::setCurrent(platform_.get());
        app_ = QF_Application::createApplication(nullptr);
        device_ = QF_DisplayDevice::createDisplayDevice(app_, 640, 480, &window_);
        // A failure here leaves only start(), with dd_ still null.
        ASSERT_NE(device_, nullptr);
        dd_ = implOf<_QF_DisplayDeviceI>(device_);
        app_->setDisplayDevice(device_);
    }

    void stop() {
        delete window_;
        delete device_;
        delete app_;
        // Nulling the pointers makes a second stop() harmless, as after a test that has already
        // called it.
        window_ = nullptr;
        device_ = nullptr;
        app_ = nullptr;
        // Cleared before the platform is destroyed, so that the current platform never dangles.
        qf::platform::setCurrent(nullptr);
        platform_.reset();
    }

    const QF_PixelFormat& format() const { return dd_->getPrimarySurface()->getPixelFormat(); }
    int bytes() const { return format().bytesPerPixel(); }

    std::unique_ptr<QF_ddSurface> surface(int w, int h, bool useKey = false, std::uint32_t key = 0,
                                          const char* name = "test") {
        return std::unique_ptr<QF_ddSurface>(QF_ddSurface::createOffscreen(
            dd_, w, h, nullptr, useKey, key, name, dd_->getPrimarySurface()));
    }

    std::uint32_t pixelOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) const {
        return dd_->colourToPixel(QF_Colour::rgb(r, g, b));
    }

    // A pixel value unique to (x, y) within small surfaces, never 0.
    std::uint32_t pattern(int x, int y, int salt = 0) const {
        // Steps of 8 in red and 4 in green survive 5-6-5 rounding: (2, 3) gives red 17, green 16,
        // blue 40. Red wraps at x = 32, where 257 becomes 1 again, so values repeat beyond that
        // width.
        return pixelOf(static_cast<std::uint8_t>(8 * x + 1 + salt),
                       static_cast<std::uint8_t>(4 * y + 4), static_cast<std::uint8_t>(40 + salt));
    }

    // Reads without locking, so that reading never counts as a change.
    static std::uint32_t get(const QF_ddSurface& s, int x, int y) {
        // x and y count pixels, not units, and aren't checked against the surface's edges.
        const int b = s.getPixelFormat().bytesPerPixel();
        return qf::pixels::readPixel(s.pixels() + y * s.getPitch() + x * b, b);
    }

    static void put(QF_ddSurface& s, int x, int y, std::uint32_t v) {
        int pitch = 0;
        std::uint8_t* p = s.lock(&pitch);
        const int b = s.getPixelFormat().bytesPerPixel();
        qf::pixels::writePixel(p + y * pitch + x * b, b, v);
        s.unlock();
    }

    // Loops over units while put() addresses pixels, so it covers the whole surface only at scale
    // 1.
    void paint(QF_ddSurface& s, int salt = 0) {
        for (int y = 0; y < s.getHeight(); ++y)
            for (int x = 0; x < s.getWidth(); ++x) put(s, x, y, pattern(x, y, salt));
    }

    std::unique_ptr<qf::platform::HeadlessPlatform> platform_;
    QF_Application* app_ = nullptr;
    QF_DisplayDevice* device_ = nullptr;
    // Filled in by createDisplayDevice and deleted by stop(), before the device.
    QF_Window* window_ = nullptr;
    // The same device as device_, seen as its implementation, so it is never deleted itself.
    _QF_DisplayDeviceI* dd_ = nullptr;
};
