// The game mixed at 2x and 3x shows what it shows at 1x: a first run
// through the menu, the name entry, the help and the mode choice into a
// game with a piece picked, played at every scale with the same clicks at
// the same places of the 640 by 480 picture. Each step waits for the
// dialog its click opens, so a click that missed its control at some
// scale stops the run; each frame kept on the way, reduced to 1x, matches
// the 1x frame tile by tile: no piece moved, no text missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "game/board/game_board.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"

namespace {

using velmora::DialogSlot;

// A frame as 0x00RRGGBB pixels, reduced to 640 by 480 by averaging each
// block of scale by scale pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;
};

Picture reduced(const qf::platform::PresentedFrame& f, int scale) {
    Picture p{f.width / scale, f.height / scale, {}};
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int by = 0; by < scale; ++by)
                for (int bx = 0; bx < scale; ++bx) {
                    const std::uint32_t c = f.rgb(x * scale + bx, y * scale + by);
                    for (int k = 0; k < 3; ++k) sum[k] += (c >> (8 * k)) & 0xFF;
                }
            std::uint32_t c = 0;
            for (int k = 0; k < 3; ++k) c |= (sum[k] / (scale * scale)) << (8 * k);
            p.rgb[static_cast<std::size_t>(y) * p.width + x] = c;
        }
    return p;
}

// How far apart two pictures are: the worst 16 by 16 tile's mean
// difference of a channel, each tile compared at the shift of up to 2
// pixels that suits it best (lettering set for 1x advances by whole pixels,
// so a line's last words may stand a pixel off), and the mean difference
// over the whole picture unshifted.
struct Difference {
    double worstTile = 0;
    double overall = 0;
};

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int k = 0; k < 3; ++k)
        d += std::abs(static_cast<int>((a >> (8 * k)) & 0xFF) -
                      static_cast<int>((b >> (8 * k)) & 0xFF));
    return d;
}

Difference difference(const Picture& a, const Picture& b) {
    constexpr int kTile = 16, kShift = 2;
    const auto at = [](const Picture& p, int x, int y) {
        x = std::clamp(x, 0, p.width - 1);
        y = std::clamp(y, 0, p.height - 1);
        return p.rgb[static_cast<std::size_t>(y) * p.width + x];
    };
    Difference d;
    double total = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) total += channelDifference(at(a, x, y), at(b, x, y));
    d.overall = total / (static_cast<double>(a.width) * a.height * 3);
    for (int ty = 0; ty < a.height; ty += kTile)
        for (int tx = 0; tx < a.width; tx += kTile) {
            double best = 1e9;
            for (int sy = -kShift; sy <= kShift; ++sy)
                for (int sx = -kShift; sx <= kShift; ++sx) {
                    double tile = 0;
                    for (int y = ty; y < ty + kTile; ++y)
                        for (int x = tx; x < tx + kTile; ++x)
                            tile += channelDifference(at(a, x, y), at(b, x + sx, y + sy));
                    best = std::min(best, tile / (kTile * kTile * 3));
                }
            d.worstTile = std::max(d.worstTile, best);
        }
    return d;
}

class ScaledFramesTest : public GameRunTest {
protected:
    // The frames kept at each step of a first run shown on `width` by
    // `height` pixels, reduced to 1x.
    std::vector<Picture> play(int width, int height, int scale) {
        testStore().setFolder((folder_ / std::to_string(scale)).string());
        std::srand(1);  // the game's random deal, as at a program's start
        step_ = playFrames_ = 0;
        kept_.clear();
        platform.setDrawableSize(width, height);
        platform.setFrameHistory(0);
        platform.setPresentHook([this, scale](const qf::platform::PresentedFrame& f) {
            EXPECT_EQ(f.width, 640 * scale);
            if (act()) kept_.push_back(reduced(f, scale));
        });
        EXPECT_EQ(runGame(), 0);
        EXPECT_EQ(playFrames_, 60) << "the game was not reached at " << scale << "x";
        return kept_;
    }

    // The player's next move once the screen shows what it waits for; true
    // for the frames to keep: each dialog as it is first shown, and the
    // board with a piece picked.
    bool act() {
        if (!game_) return false;  // not started yet
        const DialogSlot slot = context().dialogs->openDialogSlot();
        switch (step_) {
            case 0:
                if (slot != velmora::kMainMenuSlot) return false;
                clickNow(320, 201);  // New Game
                return next(1);
            case 1:
                if (slot != velmora::kNameEntrySlot) return false;
                for (char c : std::string("Ann")) typeNow(std::toupper(c), c);
                typeNow(13, 13);
                return next(2);
            case 2:
                if (slot != velmora::kHelpSlot) return false;
                clickNow(477, 418);  // the help's OK
                return next(3);
            case 3:
                if (slot != velmora::kModeSlot) return false;
                clickNow(235, 341);  // Play
                return next(4);
            default:
                if (slot != velmora::kNoDialog) return false;
                ++playFrames_;
                if (playFrames_ == 10) clickNow(CGameBoard::kLeft + 140, CGameBoard::kTop + 300);
                if (playFrames_ == 60) closeNow();
                return playFrames_ == 40;
        }
    }
    bool next(int step) {
        step_ = step;
        return true;
    }

    int step_ = 0;
    int playFrames_ = 0;
    std::vector<Picture> kept_;
};

TEST_F(ScaledFramesTest, LargerScalesShowTheSamePicture) {
    const std::vector<Picture> one = play(640, 480, 1);
    ASSERT_EQ(one.size(), 5u);
    struct Case {
        int width, height, scale;
    };
    for (const Case& c : {Case{1280, 960, 2}, Case{1920, 1440, 3}}) {
        const std::vector<Picture> big = play(c.width, c.height, c.scale);
        ASSERT_EQ(big.size(), one.size()) << c.scale << "x";
        for (std::size_t i = 0; i < one.size(); ++i) {
            const Difference d = difference(one[i], big[i]);
            // Measured: at most 23 and 1.4; a piece a cell off, or a line
            // of text gone, is 60 and more in its tiles.
            EXPECT_LT(d.worstTile, 40) << "frame " << i << " at " << c.scale << "x";
            EXPECT_LT(d.overall, 3) << "frame " << i << " at " << c.scale << "x";
        }
    }
}

// The window's size changes while the game runs (going full screen, say):
// the pictures follow it to the scale it needs and back, and the picture at
// 1x afterwards is the one before, pixel for pixel.
TEST_F(ScaledFramesTest, PicturesFollowTheWindowsSize) {
    std::vector<int> widths;
    std::vector<Picture> menu;  // at rest on the main menu: before, at 3x, after
    platform.setFrameHistory(0);
    platform.setPresentHook([&](const qf::platform::PresentedFrame& f) {
        const int n = platform.presentCount();
        widths.push_back(f.width);
        if (n == 30 || n == 60 || n == 90) menu.push_back(reduced(f, f.width / 640));
        const auto resize = [&](int w, int h) {
            platform.setDrawableSize(w, h);
            platform.post(message(MessageKind::Size));
        };
        if (n == 40) resize(1920, 1080);
        if (n == 70) resize(640, 480);
    });
    EXPECT_EQ(runUntilClosedAt(100), 0);
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(widths[35], 640);
    EXPECT_EQ(widths[50], 1920);  // 1440 by 1080 shown: the 3x picture
    EXPECT_EQ(widths[80], 640);
    EXPECT_EQ(menu[2].rgb, menu[0].rgb) << "1x again is not 1x as before";
    const Difference d = difference(menu[0], menu[1]);
    EXPECT_LT(d.worstTile, 40);
    EXPECT_LT(d.overall, 3);
}

// A larger archive that is damaged never stops the game: a picture that
// cannot be read stays at 1x, enlarged, and an archive that cannot be read
// at all leaves the game at 1x.
TEST_F(ScaledFramesTest, ADamagedLargerArchiveLeavesTheGameRunning) {
    std::ifstream in("res/images@2x.dat", std::ios::binary);  // the build's own
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(good.size(), 1000u);
    struct Case {
        const char* what;
        std::string bytes;
        int width;  // of the frames: 1280 when the archive's directory was read
    };
    std::string flipped = good;
    for (std::size_t i = flipped.size() / 3; i < flipped.size(); i += 997) flipped[i] ^= 0x5A;
    const Case cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), 1280},
        {"bytes changed all through", flipped, 1280},
        {"not an archive", std::string(300, '\x7f'), 640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path res = folder_ / "exe" / "res";
        std::filesystem::create_directories(res);
        std::filesystem::copy_file("res/images.dat", res / "images.dat",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(res / "images@2x.dat", std::ios::binary) << c.bytes;
        platform.setExecutableDir((folder_ / "exe").string() + "/");
        platform.setDrawableSize(1280, 960);
        platform.setFrameHistory(1);
        const int before = platform.presentCount();
        EXPECT_EQ(runUntilClosedAt(before + 20), 0);
        EXPECT_GE(platform.presentCount(), before + 20);
        ASSERT_FALSE(platform.frames().empty());
        EXPECT_EQ(platform.frames().back().width, c.width);
    }
}

}  // namespace
