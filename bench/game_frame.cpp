// A whole game frame behind a dialog: the backdrop, the board background
// and level panel, 64 pieces, flying pieces, 2000 particles, the picture
// dimmed as behind an open dialog, the pause dialog drawn over it, and the
// changed pixels handed to the window (the backend's one copy into the
// buffer it shows). Timed against one memcpy of a 32-bit 640 by 480 frame
// and against the same frame drawn with SDL's best path for each
// operation, in one run. Two kinds of frame: frames that change (specks
// moving, a swap turning, pieces falling: the scene is dealt again,
// untimed, every half second), and a frame that repeats the last one (the
// scene standing still).
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "framework/components/layer.h"
#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "framework/images/archive_writer.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/dib_section.h"
#include "framework/images/image.h"
#include "framework/images/image_table.h"
#include "framework/platform/headless/headless_platform.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
#include "game/common/game_context.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/pause_dialog.h"
#include "game/persistence/settings_store.h"
#include "game/screen/board_view.h"
#include "game/screen/game_screen.h"
#include "support/painted_picture.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile std::uint32_t g_sink;

// Gives the best round's average time per call, in nanoseconds. Very short bodies need many calls,
// so that reading the clock does not weigh on the result.
double nsPerCall(const std::function<void()>& body, int calls) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < calls; ++i) body();
        best = std::min(
            best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls);
    }
    return best;
}

// Used both to paint the transparent pixels and to declare the colour key, so the two must stay
// the same.
const QF_Colour kKey = QF_Colour::rgb(255, 0, 255);

// The pictures the frame draws, numbered as the game's archive numbers
// them.
constexpr int kPictures = 272;
constexpr int kFrameFill = 8;      // the dialogs' one-colour filling
constexpr int kResume = 9;         // the pause dialog's button
constexpr int kPausedTitle = 270;  // and its two lines of text
constexpr int kPausedLine = 271;
constexpr int kLastFramePiece = 7;  // corners and edges, keyed outside

// Pictures of the game's sizes: round pieces and frames with keyed corners,
// a shaded background and panel, the dialog's frame pieces, button and
// text.
std::unique_ptr<QF_StaticImageI> picture(int n) {
    int w = 20, h = 20;
    bool round = false;
    if (n == 118) w = 470, h = 480;
    if (n == 112) w = 432, h = 20;
    if (n == 150) w = 100, h = 60;
    if (n >= 119 && n <= 139) w = h = 54, round = true;
    if (n == kResume) w = 150, h = 36;
    if (n == kPausedTitle) w = 240, h = 40;
    if (n == kPausedLine) w = 240, h = 44;
    const bool keyed = round || n == 150 || n <= kLastFramePiece || n == kResume ||
                       n == kPausedTitle || n == kPausedLine;
    auto image = velmora::test::paintedPicture(w, h, [&](int x, int y) {
        QF_Colour c = QF_Colour::rgb(static_cast<std::uint8_t>(n + x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(n * 3));
        const int dx = x - 27, dy = y - 27, d2 = dx * dx + dy * dy;
        const bool frame = n >= 132;
        if (round && (d2 >= 26 * 26 || (frame && d2 < 22 * 22))) c = kKey;
        // A frame piece's outer part shows, the rest is the filling's.
        if (n <= kLastFramePiece && (x + y) % 7 == 0) c = kKey;
        if (n == kFrameFill) c = QF_Colour::rgb(0xF4, 0xE6, 0xC8);
        // Rounded button corners; text as strokes on nothing.
        if (n == kResume && (x + y < 4 || (w - x) + (h - y) < 4)) c = kKey;
        if ((n == kPausedTitle || n == kPausedLine) && (x / 3 + y / 4) % 3 != 0) c = kKey;
        return velmora::test::rgbValue(c);
    });
    if (keyed) image->setColourKeyColour(kKey);
    return image;
}

// The caller frees the result. A keyed copy takes its key from the source surface, so SDL leaves
// out the same pixels, and asks for RLE, which SDL encodes at a later blit.
SDL_Surface* sdlCopyOf(QF_ddSurface* s, bool keyed) {
    const QF_PixelFormat& f = s->getPixelFormat();
    SDL_Surface* out = SDL_CreateRGBSurface(0, s->getWidth(), s->getHeight(), f.bitsPerPixel,
                                            f.redMask, f.greenMask, f.blueMask, 0);
    int pitch = 0;
    const std::uint8_t* p = s->lock(&pitch);
    for (int y = 0; y < s->getHeight(); ++y) {
        std::memcpy(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch, p + y * pitch,
                    static_cast<std::size_t>(s->getWidth()) * f.bytesPerPixel());
    }
    s->unlock();
    if (keyed) {
        SDL_SetColorKey(out, SDL_TRUE, s->getKey());
        SDL_SetSurfaceRLE(out, 1);
    }
    return out;
}

// One resting board, with no line and at least one move.
SavedGame restingGame() {
    // Values step by 1 across and by 3 down, modulo 7, so no two neighbours match before the
    // bottom row is replaced.
    SavedGame game;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) game.cells[r * 8 + c].picture = 119 + (r * 3 + c) % 7;
    // Swapping the third and fourth letters makes "aaab", which is the promised move. As it stands
    // the row has just a pair, and its one match with the row above, in the fourth column, is also
    // a pair.
    const char bottom[] = "aabacdef";
    for (int c = 0; c < 8; ++c) game.cells[56 + c].picture = 119 + bottom[c] - 'a';
    game.score = 10;
    return game;
}

}  // namespace

int main() {
    qf::platform::HeadlessPlatform platform(QF_PixelFormat::xrgb8888());
    // The window's buffer is kept (the changed pixels copied into it, as the
    // SDL backend copies them into its window surface), no history.
    platform.setFrameHistory(0);
    platform.setPresentHook([](const qf::platform::PresentedFrame&) {});
    qf::platform::setCurrent(&platform);
    char folderPattern[] = "/tmp/velmora-bench-XXXXXX";
    const char* folder = mkdtemp(folderPattern);
    if (!folder) return 1;
    velmora::CSettingsStore store(folder);

    QF_Application* app = QF_Application::createApplication(nullptr);
    QF_Window* window = nullptr;
    QF_DisplayDevice* device = QF_DisplayDevice::createDisplayDevice(app, 640, 480, &window);
    app->setDisplayDevice(device);
    auto* appImpl = implOf<_QF_ApplicationI>(app);

    ImageArchiveWriter writer;
    std::vector<std::unique_ptr<QF_StaticImageI>> images;
    for (int n = 0; n < kPictures; ++n) {
        images.push_back(picture(n));
        writer.setEntry(n, images.back().get());
    }
    std::FILE* archive = std::tmpfile();
    writer.write(archive);
    std::rewind(archive);
    std::unique_ptr<QF_ImageTable> imageTable(QF_ImageTable::create(archive));
    imageTable->loadAll();
    std::unique_ptr<QF_BitmapTable> pictures(QF_BitmapTable::create(device, imageTable.get(), 1));
    pictures->keepImages();

    // The board draws with the pictures; the side panel, as always here,
    // with none.
    velmora::GameContext context;
    velmora::CDialogSwitch dialogs;
    context.dialogs = &dialogs;
    context.store = &store;
    context.window = window;
    auto screen = std::make_unique<CGameScreen>(context, pictures.get());
    window->setScreen(screen.get());
    CGameBoard& board = screen->board();
    CBoardView& view = screen->boardView();
    QF_ddSurface* mixing = implOf<_QF_WindowI>(window)->getMixingSurface();
    writeSavedGame(restingGame(), store);

    // The scene: six pieces of the bottom row eaten and in mid-flight, the
    // pieces above them falling into their place, a swap turning in the
    // two columns that rest, and bursts up to 2000 specks.
    const auto deal = [&] {
        board.continueSavedGame();
        for (int i = 0; i < 2; ++i) screen->update(16.0f, true);
        for (int c = 0; c < 6; ++c) board.eatPiece(7, c);
        board.click(CGameBoard::kLeft + 54 * 6 + 27, CGameBoard::kTop + 54 * 3 + 27);
        board.click(CGameBoard::kLeft + 54 * 7 + 27, CGameBoard::kTop + 54 * 3 + 27);
        for (int i = 0; view.particles().particles().size() < 2000; ++i) {
            EmitterParams burst = EmitterParams::eatBurst();
            burst.count = static_cast<float>(
                std::min<std::size_t>(100, 2000 - view.particles().particles().size()));
            burst.x = static_cast<float>(220 + (i * 97) % 380);
            burst.y = static_cast<float>(60 + (i * 53) % 340);
            view.placeEmitter(burst);
            view.updateParticles(1.0f);
        }
        appImpl->presentFrame();
    };
    deal();
    const bool swapping = board.swapRunning();
    const std::size_t flying = board.flyingPieces().size();
    const std::size_t specks = view.particles().particles().size();

    // The pause dialog as the game opens it over the board, drawn as the
    // open dialog is; made with a context of its own, so that the board
    // does not stand still behind it.
    velmora::GameContext dialogContext;
    dialogContext.dialogs = &dialogs;
    dialogContext.store = &store;
    dialogContext.window = window;
    dialogContext.bitmapTable = pictures.get();
    constexpr int kDialogX = 260, kDialogY = 128, kDialogW = 280, kDialogH = 190;
    CPauseDialog pause(dialogContext, kDialogX, kDialogY, kDialogW, kDialogH);
    QF_LayerI* layer = context.gameLayer;

    // The left panel is not drawn by the board: a fill of its place stands
    // in for it, in both frames.
    const RECT panel{0, 0, 170, 480};
    const std::uint32_t panelPixel =
        implOf<_QF_DisplayDeviceI>(device)->colourToPixel(QF_Colour::rgb(0x3B, 0x24, 0x1A));
    float boardMs = 0.0f;  // what the board's frame is given
    struct Step {
        const char* name;
        std::function<void()> run;
        double ns = 0.0;
    };
    Step steps[] = {
        {"panel's place", [&] { mixing->fillRect(&panel, panelPixel); }},
        {"board, pieces, effects", [&] { board.update(boardMs); }},
        {"dimmed behind the dialog", [&] { mixing->adjustBrightness(0, 0, 640, 480, 80, 2); }},
        {"the dialog", [&] { pause.drawOn(layer); }},
        {"end of frame, to the window", [&] { appImpl->presentFrame(); }},
    };
    // Frames of `ms` each, timed step by step and whole; the scene is dealt
    // again (untimed) every `perDeal` frames. Lowers `best` to the best
    // mean frame, the steps' times to that round's.
    const auto timeFrames = [&](float ms, int perDeal, int rounds, double& best) {
        boardMs = ms;
        for (int round = 0; round < rounds; ++round) {
            deal();
            double whole = 0.0;
            std::vector<double> parts(std::size(steps), 0.0);
            for (int frame = 0; frame < perDeal; ++frame) {
                Clock::time_point at = Clock::now();
                for (std::size_t i = 0; i < std::size(steps); ++i) {
                    steps[i].run();
                    const Clock::time_point now = Clock::now();
                    parts[i] += std::chrono::duration<double, std::nano>(now - at).count();
                    whole += std::chrono::duration<double, std::nano>(now - at).count();
                    at = now;
                }
            }
            if (whole / perDeal < best) {
                best = whole / perDeal;
                for (std::size_t i = 0; i < std::size(steps); ++i) steps[i].ns = parts[i] / perDeal;
            }
        }
    };

    // The same frame with SDL, each operation by SDL's best path for it:
    // the opaque background by SDL_BlitSurface's copy, keyed pictures by
    // its RLE colour-key blit, the panel's place and the dialog's
    // one-colour filling by SDL_FillRect, the specks and the shade by the
    // software renderer's blended SDL_RenderFillRect (a blend loop with no
    // source surface), the copy to the window by SDL_BlitSurface's copy.
    const auto bitmapSurface = [&](int n) {
        return implOf<QF_StaticBitmapI>(pictures->getBitmap(n))->surface();
    };
    std::vector<SDL_Surface*> sdlPictures(kPictures, nullptr);
    for (int n : {112, 118, 150}) sdlPictures[n] = sdlCopyOf(bitmapSurface(n), n == 150);
    for (int n = 119; n <= 139; ++n) sdlPictures[n] = sdlCopyOf(bitmapSurface(n), true);
    for (int n = 0; n <= kLastFramePiece; ++n) sdlPictures[n] = sdlCopyOf(bitmapSurface(n), true);
    for (int n : {kResume, kPausedTitle, kPausedLine})
        sdlPictures[n] = sdlCopyOf(bitmapSurface(n), true);
    SDL_Surface* sdlFrame = SDL_CreateRGBSurface(0, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface* sdlPrimary = SDL_CreateRGBSurface(0, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(sdlFrame);
    SDL_SetRenderDrawBlendMode(sdlRenderer, SDL_BLENDMODE_BLEND);
    const auto sdlBlit = [&](int n, float x, float y, int w = 0) {
        SDL_Surface* s = sdlPictures[n];
        SDL_Rect src{0, 0, w ? w : s->w, s->h};
        SDL_Rect at{static_cast<int>(x), static_cast<int>(y), 0, 0};
        SDL_BlitSurface(s, &src, sdlFrame, &at);
    };
    // The dialog's pieces where CDialogBox lays them: the four corners,
    // then the edges and the filling tiled over their inner halves, the
    // two lines of text and the button.
    const auto sdlTiled = [&](int n, int x, int y, int w, int h) {
        for (int ty = 0; ty < h; ty += 20) {
            for (int tx = 0; tx < w; tx += 20) {
                SDL_Rect src{0, 0, std::min(20, w - tx), std::min(20, h - ty)};
                SDL_Rect at{x + tx, y + ty, 0, 0};
                SDL_BlitSurface(sdlPictures[n], &src, sdlFrame, &at);
            }
        }
    };
    const std::uint32_t fillPixel = bitmapSurface(kFrameFill)->pixels()[0] |
                                    (bitmapSurface(kFrameFill)->pixels()[1] << 8) |
                                    (bitmapSurface(kFrameFill)->pixels()[2] << 16);
    const auto sdlDialog = [&] {
        const int x = kDialogX, y = kDialogY, w = kDialogW, h = kDialogH;
        sdlBlit(0, x, y);
        sdlBlit(1, x + w - 20, y);
        sdlBlit(2, x + w - 20, y + h - 20);
        sdlBlit(3, x, y + h - 20);
        sdlTiled(4, x + 10, y, w - 20, 20);
        SDL_Rect fill{x + 10, y + 20, w - 20, h - 40};
        SDL_FillRect(sdlFrame, &fill, fillPixel);
        sdlTiled(5, x + w - 20, y + 10, 20, h - 20);
        fill = SDL_Rect{x + 20, y + 10, w - 40, h - 20};
        SDL_FillRect(sdlFrame, &fill, fillPixel);
        sdlTiled(6, x + 10, y + h - 20, w - 20, 20);
        sdlTiled(7, x, y + 10, 20, h - 20);
        sdlBlit(kPausedTitle, x + 20, y + 18);
        sdlBlit(kPausedLine, x + 20, y + 64);
        sdlBlit(kResume, x + (w - 150) / 2, y + h - 56);
    };
    bool sdlShade = true;
    const auto sdlFrameDraw = [&] {
        SDL_Rect panelArea{0, 0, 170, 480};
        SDL_FillRect(sdlFrame, &panelArea, 0x3B241A);
        sdlBlit(118, 170, 0);
        sdlBlit(150, 36, 290);
        sdlBlit(112, 184, 447, 432 * board.timeBar() / board.goal());
        for (int cell = 0; cell < 64; ++cell) {
            const CPiece& p = board.piece(cell / 8, cell % 8);
            sdlBlit(p.picture, p.x, p.y);
        }
        for (const FlyingPiece& f : board.flyingPieces()) sdlBlit(f.picture, f.x, f.y);
        for (const Particle& p : view.particles().particles()) {
            SDL_SetRenderDrawColor(sdlRenderer, p.colour & 0xFF, (p.colour >> 8) & 0xFF,
                                   (p.colour >> 16) & 0xFF, static_cast<Uint8>(p.life * 255));
            const SDL_Rect at{static_cast<int>(p.x), static_cast<int>(p.y), 2, 2};
            SDL_RenderFillRect(sdlRenderer, &at);
        }
        if (sdlShade) {
            SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0,
                                   static_cast<Uint8>(255 * (1.0 - 5.0 / 8.0)));
            SDL_RenderFillRect(sdlRenderer, nullptr);
        }
        sdlDialog();
        SDL_BlitSurface(sdlFrame, nullptr, sdlPrimary, nullptr);
    };

    std::vector<std::uint8_t> from(640 * 480 * 4, 7), to(640 * 480 * 4);
    const auto memcpyFrame = [&] {
        std::memcpy(to.data(), from.data(), to.size());
        g_sink = to[to.size() / 2];
    };

    constexpr float kFrameMs = 1000.0f / 60.0f;
    constexpr int kPerDeal = 30;
    double changing = 1e300, repeating = 1e300, sdl = 1e300, sdlNoShade = 1e300, copy = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        copy = std::min(copy, nsPerCall(memcpyFrame, 400));
        timeFrames(kFrameMs, kPerDeal, 5, changing);
        // The scene stands: from the second frame on, each repeats the last.
        deal();
        boardMs = 0.0f;
        for (const Step& step : steps) step.run();
        repeating = std::min(repeating, nsPerCall(
                                            [&] {
                                                for (const Step& step : steps) step.run();
                                            },
                                            40));
        deal();
        sdlShade = true;
        sdl = std::min(sdl, nsPerCall(sdlFrameDraw, 40));
        sdlShade = false;
        sdlNoShade = std::min(sdlNoShade, nsPerCall(sdlFrameDraw, 40));
    }

    std::printf("Game frame behind a dialog: 64 pieces, %zu flying pieces, %zu particles%s\n",
                flying, specks, swapping ? ", a swap turning" : "");
    std::printf("%-44s %10.0f ns\n", "ours, a frame that changes", changing);
    for (const Step& step : steps) std::printf("  %-42s %10.0f ns\n", step.name, step.ns);
    std::printf("%-44s %10.0f ns\n", "ours, a frame that repeats the last", repeating);
    std::printf("%-44s %10.0f ns\n", "SDL's best paths, with the shade", sdl);
    std::printf("%-44s %10.0f ns\n", "SDL's best paths, without the shade", sdlNoShade);
    std::printf("%-44s %10.0f ns\n", "memcpy of a 32-bit 640x480 frame", copy);
    const double toCopy = changing / copy;
    const double speedUp = sdl / changing;
    std::printf("changing frame / memcpy   %6.2f  (goal <= 3.0%s)\n", toCopy,
                toCopy <= 3.0 ? "" : ", MISSED");
    std::printf("SDL / changing frame      %6.2f  (goal >= 5.0%s)\n", speedUp,
                speedUp >= 5.0 ? "" : ", MISSED");
    std::printf("SDL without the shade / changing frame %6.2f\n", sdlNoShade / changing);
    std::printf("repeated frame / memcpy   %6.2f\n", repeating / copy);

    for (SDL_Surface* s : sdlPictures) SDL_FreeSurface(s);
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(sdlFrame);
    SDL_FreeSurface(sdlPrimary);
    window->setScreen(nullptr);
    screen.reset();
    pictures.reset();
    imageTable.reset();
    std::fclose(archive);
    delete window;
    delete device;
    delete app;
    std::filesystem::remove_all(folder);
    qf::platform::setCurrent(nullptr);
    return 0;
}
