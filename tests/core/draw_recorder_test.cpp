// Drawing kept to the end of the frame: what a frame shows is what drawing
// at once would have shown, and only a frame that repeats the last one
// exactly is skipped.
#include "framework/core/draw_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "framework/core/application.h"
#include "framework/core/blend_square.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/draw_recorder.h"
#include "framework/core/qf_string.h"
#include "framework/core/win_surface.h"
#include "framework/core/window.h"
#include "support/headless_fixture.h"

namespace {

// Draws small scenes on a 64 by 32 surface whose drawing is kept until endFrame(), then checks its
// pixels and what endFrame() reports. The fixture starts recording on the target before any test
// draws, so fills, blits and darkening wait until the frame ends or something needs the pixels.
// The first tests fix single rules with one hand-made frame. PartialDrawTest adds a reference
// surface that never records, plays the same random scenes on both and compares them after each
// frame, using the reported damage to check which tiles were allowed to change.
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
    // The body runs before the members are destroyed, so the window handle goes first, while the
    // device that owns the window itself still lives.
    ~DrawRecorderTest() override { delete window; }

    QF_ddSurface* make(int w, int h) {
        return QF_ddSurface::createOffscreen(dd, w, h, nullptr, false, 0, "s",
                                             dd->getPrimarySurface());
    }
    // Joins the first three bytes of a pixel, lowest first, and leaves out the fourth, so results
    // compare directly with the values given to fill(). Going through pixels() makes the target
    // draw what it has kept so far.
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

    // Destroyed in reverse order: the surfaces go before the device they were made from, and the
    // device before its application. Keep that order when adding members.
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
    // The blit is still waiting here, so the kept frame must hold the picture's green pixels and
    // not just a reference to the picture.
    fill(picture.get(), 0xFF0000);  // before the frame ends
    EXPECT_FALSE(target->endFrame().repeated);
    EXPECT_EQ(at(5, 5), 0x00FF00u);
    EXPECT_EQ(at(20, 20), 0x404040u);
    EXPECT_EQ(at(20, 1), 0x202020u);  // darkened by 5/10
}

TEST_F(DrawRecorderTest, OnlyAnExactRepeatIsSkipped) {
    fill(picture.get(), 0x00FF00);
    frame();
    EXPECT_FALSE(target->endFrame().repeated) << "the first frame is drawn";
    frame();
    EXPECT_TRUE(target->endFrame().repeated) << "the same frame again";
    // The calls in the next frame are the same as before; only the content of the picture differs,
    // and that alone must prevent a skip.
    fill(picture.get(), 0x0000FF);  // a new version of the picture
    frame();
    EXPECT_FALSE(target->endFrame().repeated);
    EXPECT_EQ(at(5, 5), 0x0000FFu);
    // Darkening pixels this frame did not paint would darken them again
    // when drawn twice: such a frame is never skipped.
    for (int i = 0; i < 2; ++i) {
        // Each pass halves what is there: 0x40 becomes 0x20 in the first frame and 0x10 in the
        // second. A wrongly skipped second frame would leave 0x20 at (20, 20).
        target->adjustBrightness(0, 0, 64, 32, 100, 2);
        EXPECT_FALSE(target->endFrame().repeated) << "darkening alone, frame " << i;
    }
    EXPECT_EQ(at(20, 20), 0x101010u);
}

TEST_F(DrawRecorderTest, AChangedPictureDamagesOnlyWhereItIsDrawn) {
    // A turning piece changes its own pixels only, a few of the tiles it
    // reaches: the frame's parts are cut to them.
    fill(picture.get(), 0x00FF00);
    frame();
    target->endFrame();
    fill(picture.get(), 0x0000FF);
    frame();
    const qf::frame::FrameEnd end = target->endFrame();
    ASSERT_NE(end.damage, nullptr);
    ASSERT_NE(end.parts, nullptr);
    ASSERT_EQ(end.parts->size(), 1u);
    const qf::platform::FrameRect part = end.parts->front();
    EXPECT_EQ(part.x, 4);
    EXPECT_EQ(part.y, 4);
    EXPECT_EQ(part.width, 8);
    EXPECT_EQ(part.height, 8);
    EXPECT_EQ(at(5, 5), 0x0000FFu);
    EXPECT_EQ(at(20, 20), 0x404040u);
}

TEST_F(DrawRecorderTest, ReadingAndDirectWritesDrawWhatIsKept) {
    fill(picture.get(), 0x00FF00);
    frame();
    EXPECT_EQ(at(5, 5), 0x00FF00u) << "pixels read mid-frame are drawn first";
    int pitch = 0;
    // Writes behind the recorder's back, into the first byte of pixel (0, 0). The next frame has
    // the same calls as the last, but skipping it would leave 0x77 on show; redrawn, the pixel is
    // 0x40 halved to 0x20.
    target->lock(&pitch)[0] = 0x77;
    target->unlock();
    EXPECT_FALSE(target->endFrame().repeated);
    frame();
    EXPECT_FALSE(target->endFrame().repeated) << "a frame after a direct write is drawn again";
    EXPECT_EQ(at(0, 0), 0x202020u);
    // A picture destroyed before the frame ends is drawn while it lasts.
    frame();
    // The kept blit still needs these pixels, so destroying the picture must not lose them: (5, 5)
    // has to come out green.
    picture.reset();
    EXPECT_FALSE(target->endFrame().repeated);
    EXPECT_EQ(at(5, 5), 0x00FF00u);
}

bool inAPart(const std::vector<qf::platform::FrameRect>& parts, int x, int y) {
    for (const qf::platform::FrameRect& r : parts) {
        if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
    }
    return false;
}

// Frames that change a little at a time, drawn kept and drawn at once: the
// kept surface must show the same pixels after every frame, and a pixel may
// change only inside the tiles the frame's end names.
class PartialDrawTest : public DrawRecorderTest {
protected:
    PartialDrawTest() {
        reference.reset(make(64, 32));
        keyed.reset(QF_ddSurface::createOffscreen(dd, 8, 8, nullptr, true, 0xFF00FF, "k",
                                                  dd->getPrimarySurface()));
        // The whole picture takes the key colour first, then its middle 4 by 4 pixels are painted.
        // A keyed blit thus leaves a border two pixels wide where the surface below shows through.
        fill(keyed.get(), 0xFF00FF);
        const RECT middle{2, 2, 6, 6};
        keyed->fillRect(&middle, 0x3060C0);
        fill(picture.get(), 0x00FF00);
    }

    struct Piece {
        int x, y;
        bool isKeyed;
    };
    struct Scene {
        bool background = true;  // paints every pixel first
        bool inParts = false;    // that background as four fills that meet
        std::vector<Piece> pieces;
        int dimTop = 0;             // a darkened band from here, 3 rows
        std::vector<Piece> specks;  // blended squares
        // One batch of overlapping squares (x, y) of three pixels, many
        // across the tiles' edges, whose opacity is `batchAlpha` tenths.
        std::vector<Piece> batch;
        int batchAlpha = 5;
        // A dialog's opaque filling over all of that, its left edge here
        // (none when negative), and the text over it.
        int panelLeft = -1;
        std::string text = "Ab";  // in the system font
        bool selfCopy = false;    // a copy within the surface
    };

    static void draw(QF_ddSurface* s, const Scene& scene, QF_ddSurface* plain, QF_ddSurface* key) {
        if (scene.background && scene.inParts) {
            const RECT parts[] = {
                {0, 0, 37, 13}, {37, 0, 64, 20}, {0, 13, 37, 32}, {37, 20, 64, 32}};
            for (const RECT& part : parts) s->fillRect(&part, 0x404040);
        } else if (scene.background) {
            const RECT all{0, 0, 64, 32};
            s->fillRect(&all, 0x404040);
        }
        for (const Piece& p : scene.pieces)
            s->blt(p.isKeyed ? key : plain, p.x, p.y, 0, 0, 8, 8, p.isKeyed);
        s->adjustBrightness(0, scene.dimTop, 64, 3, 100, 2);
        for (const Piece& p : scene.specks) s->blendSquare(p.x, p.y, 0xFFFFFF, 2, 0.5f);
        std::vector<qf::pixels::Square> squares;
        for (std::size_t i = 0; i < scene.batch.size(); ++i)
            squares.push_back({scene.batch[i].x, scene.batch[i].y, 3,
                               static_cast<std::uint32_t>(0x30A0F0 + 0x101010 * i),
                               0.1f * static_cast<float>(scene.batchAlpha)});
        s->blendSquares(squares.data(), squares.size());
        if (scene.panelLeft >= 0) {
            const RECT panel{scene.panelLeft, 6, scene.panelLeft + 20, 26};
            s->fillRect(&panel, 0xE0D0B0);
        }
        const QF_String text(scene.text.c_str());
        s->drawText(30, 10, 30, 12, &text, QF_Colour::rgb(250, 250, 0), 0, 0, 3, false);
        if (scene.selfCopy) s->blt(s, 40, 20, 0, 0, 8, 8, false);
    }

    void step(std::mt19937& random, Scene& scene) {
        switch (random() % 10) {
            case 0:
                if (!scene.pieces.empty())
                    scene.pieces[random() % scene.pieces.size()].x =
                        static_cast<int>(random() % 70) - 4;
                break;
            case 1:
                scene.pieces.push_back({static_cast<int>(random() % 60),
                                        static_cast<int>(random() % 30), random() % 2 == 0});
                break;
            case 2:
                if (!scene.pieces.empty()) scene.pieces.erase(scene.pieces.begin());
                break;
            case 3:
                scene.dimTop = static_cast<int>(random() % 30);
                break;
            case 4:
                scene.specks.push_back(
                    {static_cast<int>(random() % 60), static_cast<int>(random() % 28), false});
                if (scene.specks.size() > 4) scene.specks.erase(scene.specks.begin());
                break;
            case 5:
                scene.text = random() % 2 ? "Ab" : "A7";
                break;
            case 6:
                // Near a tile's corner, so that parts of a frame cut it.
                if (!scene.batch.empty())
                    scene.batch[random() % scene.batch.size()] = {
                        static_cast<int>(29 + random() % 6), static_cast<int>(random() % 30),
                        false};
                break;
            case 7:
                scene.batchAlpha = static_cast<int>(random() % 10);
                break;
            case 8:
                scene.panelLeft = static_cast<int>(random() % 50) - 6;
                break;
            default:
                break;  // the same frame again
        }
    }

    // Copies 256 bytes of each row and drops any padding the pitch adds. Surfaces of different
    // pitch can then be compared, and pixel (x, y) starts at byte (y * 64 + x) * 4.
    std::vector<std::uint8_t> pixelsOf(const QF_ddSurface* s) const {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < 32; ++y) {
            const std::uint8_t* row = s->pixels() + y * s->getPitch();
            out.insert(out.end(), row, row + 64 * 4);
        }
        return out;
    }

    std::unique_ptr<QF_ddSurface> reference;
    std::unique_ptr<QF_ddSurface> keyed;
};

TEST_F(PartialDrawTest, ShowsWhatDrawingAtOnceShows) {
    struct Case {
        const char* what;
        bool background;
        bool selfCopy;
        bool inParts = false;
    };
    const Case cases[] = {
        {"a background first", true, false},
        {"a background of four fills that meet", true, false, true},
        {"no background: darkening and blending are never repeated", false, false},
        {"a copy within the surface", true, true},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            std::mt19937 random(seed);
            Scene scene;
            scene.background = c.background;
            scene.selfCopy = c.selfCopy;
            scene.inParts = c.inParts;
            scene.pieces = {{4, 4, true}, {20, 10, false}, {50, 20, true}};
            scene.batch = {{30, 14, false}, {31, 15, false}, {2, 2, false},
                           {61, 29, false}, {30, 28, false}, {33, 13, false}};
            const RECT all{0, 0, 64, 32};
            target->fillRect(&all, 0);
            target->endFrame();
            fill(reference.get(), 0);
            int inPart = 0;
            for (int frame = 0; frame < 60; ++frame) {
                step(random, scene);
                // A picture redrawn now and then is a new picture.
                if (frame % 17 == 16) fill(picture.get(), 0x00FF00 + frame);
                const std::vector<std::uint8_t> before = pixelsOf(reference.get());
                draw(target.get(), scene, picture.get(), keyed.get());
                const qf::frame::FrameEnd end = target->endFrame();
                draw(reference.get(), scene, picture.get(), keyed.get());
                const std::vector<std::uint8_t> after = pixelsOf(reference.get());
                ASSERT_EQ(pixelsOf(target.get()), after)
                    << c.what << ", seed " << seed << ", frame " << frame;
                if (end.repeated) {
                    ASSERT_EQ(before, after) << c.what << ": a changed frame was skipped";
                } else if (end.damage) {
                    ++inPart;
                    for (int y = 0; y < 32; ++y)
                        for (int x = 0; x < 64; ++x) {
                            const std::size_t at = (y * 64 + x) * 4;
                            if (std::memcmp(&before[at], &after[at], 4) != 0) {
                                ASSERT_TRUE(end.damage->marked(x / qf::frame::kTileWidth,
                                                               y / qf::frame::kTileHeight))
                                    << c.what << ": (" << x << ", " << y << ") changed unnamed";
                                if (end.parts) {
                                    ASSERT_TRUE(inAPart(*end.parts, x, y))
                                        << c.what << ": (" << x << ", " << y
                                        << ") changed outside the parts";
                                }
                            }
                        }
                }
            }
            if (c.background && !c.selfCopy) {
                EXPECT_GT(inPart, 10) << c.what << ": frames were drawn in part";
            } else {
                EXPECT_EQ(inPart, 0) << c.what;
            }
        }
    }
}

}  // namespace
