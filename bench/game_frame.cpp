// A whole game frame behind a dialog: the backdrop, the board background
// and level panel, 64 pieces, flying pieces, 2000 particles, the picture
// dimmed, and the copy to the primary. Timed against one memcpy of a
// 32-bit 640 by 480 frame and against the same frame drawn with SDL's best
// path for each operation, in one run. Two kinds of frame: frames that
// change (specks moving, a swap turning, pieces falling: the scene is
// dealt again, untimed, every half second), and a frame that repeats the
// last one (the scene standing still, as behind a dialog).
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
#include "game/persistence/settings_store.h"
#include "game/screen/board_view.h"
#include "game/screen/game_screen.h"
#include "support/painted_picture.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile std::uint32_t g_sink;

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

const QF_Colour kKey = QF_Colour::rgb(255, 0, 255);

// Pictures of the game's sizes: round pieces and frames with keyed corners,
// a shaded background and panel.
std::unique_ptr<QF_StaticImageI> picture(int n) {
    int w = 20, h = 20;
    bool round = false;
    if (n == 118) w = 470, h = 480;
    if (n == 112) w = 432, h = 20;
    if (n == 150) w = 100, h = 60;
    if (n >= 119 && n <= 139) w = h = 54, round = true;
    auto image = velmora::test::paintedPicture(w, h, [&](int x, int y) {
        QF_Colour c = QF_Colour::rgb(static_cast<std::uint8_t>(n + x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(n * 3));
        const int dx = x - 27, dy = y - 27, d2 = dx * dx + dy * dy;
        const bool frame = n >= 132;
        if (round && (d2 >= 26 * 26 || (frame && d2 < 22 * 22))) c = kKey;
        return velmora::test::rgbValue(c);
    });
    if (round || n == 150) image->setColourKeyColour(kKey);
    return image;
}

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
    SavedGame game;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) game.cells[r * 8 + c].picture = 119 + (r * 3 + c) % 7;
    const char bottom[] = "aabacdef";
    for (int c = 0; c < 8; ++c) game.cells[56 + c].picture = 119 + bottom[c] - 'a';
    game.score = 10;
    return game;
}

}  // namespace

int main() {
    qf::platform::HeadlessPlatform platform(QF_PixelFormat::xrgb8888());
    platform.setFrameHistory(0);
    qf::platform::setCurrent(&platform);
    char folderPattern[] = "/tmp/velmora-bench-XXXXXX";
    const char* folder = mkdtemp(folderPattern);
    if (!folder) return 1;
    velmora::settingsStore().setFolder(folder);

    QF_Application* app = QF_Application::createApplication(nullptr);
    QF_Window* window = nullptr;
    QF_DisplayDevice* device = QF_DisplayDevice::createDisplayDevice(app, 640, 480, &window);
    app->setDisplayDevice(device);
    auto* appImpl = implOf<_QF_ApplicationI>(app);

    ImageArchiveWriter writer;
    std::vector<std::unique_ptr<QF_StaticImageI>> images;
    for (int n = 0; n < 151; ++n) {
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
    context.window = window;
    auto screen = std::make_unique<CGameScreen>(context, pictures.get());
    window->setScreen(screen.get());
    CGameBoard& board = screen->board();
    CBoardView& view = screen->boardView();
    QF_ddSurface* mixing = implOf<_QF_WindowI>(window)->getMixingSurface();
    writeSavedGame(restingGame(), velmora::settingsStore());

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
        {"dimmed behind the dialog", [&] { mixing->adjustBrightness(0, 0, 640, 480, 120, 2); }},
        {"end of frame, copy to the primary", [&] { appImpl->presentFrame(); }},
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
    // its RLE colour-key blit, the panel's place by SDL_FillRect, the
    // specks and the shade by the software renderer's blended
    // SDL_RenderFillRect (a blend loop with no source surface), the copy to
    // the primary by SDL_BlitSurface's copy.
    const auto bitmapSurface = [&](int n) {
        return implOf<QF_StaticBitmapI>(pictures->getBitmap(n))->surface();
    };
    std::vector<SDL_Surface*> sdlPictures(151, nullptr);
    for (int n : {112, 118, 150}) sdlPictures[n] = sdlCopyOf(bitmapSurface(n), n == 150);
    for (int n = 119; n <= 139; ++n) sdlPictures[n] = sdlCopyOf(bitmapSurface(n), true);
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
                                   static_cast<Uint8>(255 * (1.0 - 5.0 / 12.0)));
            SDL_RenderFillRect(sdlRenderer, nullptr);
        }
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
