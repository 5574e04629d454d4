// Speed of the software surfaces against their baselines, measured side by
// side in one run and printed as ratios (below 1.0: ours is faster).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/application.h"
#include "framework/core/blend_square.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "framework/platform/headless/headless_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the optimiser from dropping work whose result is never read.
volatile std::uint32_t g_sink;

// Nanoseconds per call of `body`: the best of several rounds of `calls`.
double timeOf(const std::function<void()>& body, int calls) {
    // Starts above any real timing, so the first round always replaces it.
    double best = 1e300;
    for (int round = 0; round < 7; ++round) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < calls; ++i) body();
        // The clock is read once around the whole batch, so its own cost is spread over `calls`;
        // the call through std::function stays in the figure, for both sides alike.
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        // The minimum is kept, not the mean, because interruptions can only add time to a round.
        best = std::min(best, ns / calls);
    }
    return best;
}

// Measures both sides in alternating rounds, so that a noisy neighbour
// slows them alike; prints the ratio ours / baseline.
void compare(const char* what, const char* baselineName, const std::function<void()>& ours,
             const std::function<void()>& baseline, int calls, double goal) {
    double oursNs = 1e300;
    double baseNs = 1e300;
    // Three passes of seven rounds each: with `calls` at 2000, either side runs 42,000 times and
    // its single fastest round counts.
    for (int pass = 0; pass < 3; ++pass) {
        baseNs = std::min(baseNs, timeOf(baseline, calls));
        oursNs = std::min(oursNs, timeOf(ours, calls));
    }
    const double ratio = oursNs / baseNs;
    std::printf("%-40s %10.0f ns   %-22s %10.0f ns   ratio %5.2f", what, oursNs, baselineName,
                baseNs, ratio);
    // A goal of 0 means there is no target, and the ratio is printed without a verdict. With goal
    // 1.2, 110 ns against 100 ns gives 1.10 and passes, while 130 ns gives 1.30 and prints MISSED.
    if (goal > 0) std::printf("  (goal <= %.1f%s)", goal, ratio <= goal ? "" : ", MISSED");
    std::printf("\n");
}

// A game piece: a filled circle with a rim, the rest transparent.
void drawSprite(QF_ddSurface& sprite, _QF_DisplayDeviceI& device, std::uint32_t key) {
    int pitch = 0;
    std::uint8_t* p = sprite.lock(&pitch);
    const int bytes = sprite.getPixelFormat().bytesPerPixel();
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 54; ++x) {
            // Squared distance from the centre (27, 27) avoids a square root. At x = 52, y = 27 it
            // is 625, between 576 and 676, so that pixel belongs to the rim.
            const int dx = x - 27, dy = y - 27, d2 = dx * dx + dy * dy;
            std::uint32_t v = key;
            if (d2 < 24 * 24) {
                // The casts cannot overflow: red stays at or below 226, green at or below 166 and
                // blue at or below 71 within the circle.
                v = device.colourToPixel(QF_Colour::rgb(static_cast<std::uint8_t>(200 + x / 2),
                                                        static_cast<std::uint8_t>(60 + y * 2),
                                                        static_cast<std::uint8_t>(d2 / 8)));
            } else if (d2 < 26 * 26) {
                v = device.colourToPixel(QF_Colour::rgb(30, 20, 10));
            }
            // Copies just the pixel's own bytes, so a three-byte format neither overwrites its
            // neighbour nor needs aligned access. This relies on a little-endian machine, where
            // the low bytes of `v` come first.
            std::memcpy(p + y * pitch + x * bytes, &v, static_cast<std::size_t>(bytes));
        }
    sprite.unlock();
}

SDL_Surface* sdlCopyOf(QF_ddSurface& s) {
    const QF_PixelFormat& f = s.getPixelFormat();
    // Taking over the source's masks lets the pixels be copied raw, with no conversion. The caller
    // owns the result and must free it with SDL_FreeSurface.
    SDL_Surface* out = SDL_CreateRGBSurface(0, s.getWidth(), s.getHeight(), f.bitsPerPixel,
                                            f.redMask, f.greenMask, f.blueMask, 0);
    int pitch = 0;
    const std::uint8_t* p = s.lock(&pitch);
    for (int y = 0; y < s.getHeight(); ++y) {
        // Goes row by row because the two pitches may differ; only the visible pixels are copied,
        // not the padding.
        std::memcpy(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch, p + y * pitch,
                    static_cast<std::size_t>(s.getWidth()) * f.bytesPerPixel());
    }
    s.unlock();
    return out;
}

void benchDepth(const QF_PixelFormat& format) {
    qf::platform::HeadlessPlatform platform(format);
    qf::platform::setCurrent(&platform);
    QF_Application* app = QF_Application::createApplication(nullptr);
    QF_Window* window = nullptr;
    QF_DisplayDevice* device = QF_DisplayDevice::createDisplayDevice(app, 640, 480, &window);
    auto* dd = implOf<_QF_DisplayDeviceI>(device);
    QF_ddSurface* primary = dd->getPrimarySurface();
    const int bits = format.bitsPerPixel;
    char label[64];

    // No visible sprite pixel can match this key: the circle and the rim all have some green, the
    // key has none.
    const std::uint32_t key = dd->colourToPixel(QF_Colour::rgb(255, 0, 255));
    std::unique_ptr<QF_ddSurface> sprite(
        QF_ddSurface::createOffscreen(dd, 54, 54, nullptr, true, key, "sprite", primary));
    std::unique_ptr<QF_ddSurface> frame(
        QF_ddSurface::createOffscreen(dd, 640, 480, nullptr, false, 0, "frame", primary));
    std::unique_ptr<QF_ddSurface> other(
        QF_ddSurface::createOffscreen(dd, 640, 480, nullptr, false, 0, "other", primary));
    drawSprite(*sprite, *dd, key);

    // Has to follow drawSprite, since the copy takes the pixels as they are at this moment.
    SDL_Surface* sdlSprite = sdlCopyOf(*sprite);
    SDL_Surface* sdlFrame = sdlCopyOf(*frame);
    SDL_SetColorKey(sdlSprite, SDL_TRUE, key);
    SDL_SetSurfaceRLE(sdlSprite, 1);
    SDL_Rect warm{0, 0, 54, 54};
    SDL_BlitSurface(sdlSprite, nullptr, sdlFrame, &warm);  // encodes the RLE once

    // The sprite lands on the 64 cells of a board, as the game draws it.
    int cell = 0;
    std::snprintf(label, sizeof label, "keyed 54x54 sprite blit, %d bits", bits);
    compare(
        label, "SDL_BlitSurface RLE",
        [&] {
            // The low three bits give the column and the next three the row: cell 13 is column 5,
            // row 1, at (450, 74). The last cell ends at (612, 452), so nothing is clipped. Both
            // sides advance the same counter.
            const int c = cell++ & 63;
            frame->blt(sprite.get(), 180 + (c & 7) * 54, 20 + (c >> 3) * 54, 0, 0, 54, 54, true);
        },
        [&] {
            const int c = cell++ & 63;
            // Built anew for each call because SDL_BlitSurface writes the clipped rectangle back
            // into it.
            SDL_Rect at{180 + (c & 7) * 54, 20 + (c >> 3) * 54, 54, 54};
            SDL_BlitSurface(sdlSprite, nullptr, sdlFrame, &at);
        },
        2000, 1.0);

    int pitch = 0;
    std::uint8_t* a = frame->lock(&pitch);
    std::uint8_t* b = other->lock(&pitch);
    // Whole rows including any padding; with packed 32-bit rows this is 640 * 4 * 480 = 1,228,800
    // bytes.
    const std::size_t bytes = static_cast<std::size_t>(pitch) * 480;
    const RECT all{0, 0, 640, 480};
    std::snprintf(label, sizeof label, "640x480 copy, %d bits", bits);
    compare(
        label, "memcpy", [&] { other->bltRectangle(frame.get(), &all, &all, 0); },
        [&] {
            std::memcpy(b, a, bytes);
            g_sink = b[bytes / 2];
        },
        200, 1.2);
    std::snprintf(label, sizeof label, "640x480 fill, %d bits", bits);
    const std::uint32_t fill = dd->colourToPixel(QF_Colour::rgb(12, 34, 56));
    compare(
        label, "memset", [&] { other->fillRect(&all, fill); },
        [&] {
            // Repeats one byte, not the fill colour: it stands only for the cost of writing that
            // much memory.
            std::memset(b, 0x5A, bytes);
            g_sink = b[bytes / 2];
        },
        200, 1.2);

    // Reads `frame` and writes `other`, so the frame being adjusted or blended is left as it was.
    const auto frameCopy = [&] {
        std::memcpy(b, a, bytes);
        g_sink = b[bytes / 2];
    };
    frame->fillSurface(QF_Colour::rgb(180, 120, 60));
    // Darkening as behind the dialogs, and brightening.
    for (int mode : {2, 1}) {
        std::snprintf(label, sizeof label, "%s 640x480, %d bits",
                      mode == 2 ? "darkening" : "brightening", bits);
        compare(
            label, "memcpy of the frame",
            [&] { frame->adjustBrightness(0, 0, 640, 480, 80, mode); }, frameCopy, 50, 1.5);
    }
    // A fixed start gives every run the same sequence of positions; the second squares test
    // carries on from where the first stops.
    unsigned seed = 1;
    std::snprintf(label, sizeof label, "2000 blendSquare of size 2, %d bits", bits);
    compare(
        label, "memcpy of the frame",
        [&] {
            for (int i = 0; i < 2000; ++i) {
                // Unsigned arithmetic makes the wrap-around well defined. The first step yields
                // 1103527590, which places the square at (194, 112).
                seed = seed * 1103515245u + 12345u;
                // The shifts leave values that fit a positive int, and the remainders stop at 629
                // and 469, so a square of size 2 lies wholly inside the frame.
                frame->blendSquare(static_cast<int>(seed >> 8) % 630,
                                   static_cast<int>(seed >> 20) % 470, 0x40C0FF, 2, 0.6f);
            }
        },
        frameCopy, 20, 0);
    // The same squares as the particles hand them over: all at once.
    std::vector<qf::pixels::Square> squares(2000);
    std::snprintf(label, sizeof label, "2000 squares in one blendSquares, %d bits", bits);
    compare(
        label, "memcpy of the frame",
        [&] {
            // The list is rebuilt inside the timed body, so generating positions is charged here
            // as it is in the loop above.
            for (qf::pixels::Square& s : squares) {
                seed = seed * 1103515245u + 12345u;
                // Size comes before colour here, the reverse of the argument order of blendSquare.
                s = {static_cast<int>(seed >> 8) % 630, static_cast<int>(seed >> 20) % 470, 2,
                     0x40C0FF, 0.6f};
            }
            frame->blendSquares(squares.data(), squares.size());
        },
        frameCopy, 20, 0);

    SDL_FreeSurface(sdlSprite);
    SDL_FreeSurface(sdlFrame);
    // Released by hand because the pointers would otherwise outlive the device these surfaces were
    // created from.
    sprite.reset();
    frame.reset();
    other.reset();
    delete window;
    delete device;
    delete app;
    // The platform is a local object, so the global pointer to it must be cleared before this
    // function returns.
    qf::platform::setCurrent(nullptr);
}

}  // namespace

int main() {
    std::printf("Software surfaces against their baselines, measured side by side:\n");
    for (const QF_PixelFormat& format :
         {QF_PixelFormat::rgb565(), QF_PixelFormat::rgb888(), QF_PixelFormat::xrgb8888()}) {
        benchDepth(format);
    }
    // Missed goals show only in the printed text; the exit status stays 0.
    return 0;
}
