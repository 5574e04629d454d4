// A whole game frame behind a dialog: the backdrop, the board background
// and level panel, 64 pieces, flying pieces, 2000 particles, the picture
// dimmed, and the copy to the primary. Timed against one memcpy of a
// 32-bit 640 by 480 frame and against the same frame drawn with SDL's own
// blitter (RLE colour keys, SDL_FillRect, blended blits), in one run.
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

#include "framework/core/application.h"
#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/layer.h"
#include "framework/core/window.h"
#include "framework/images/archive_writer.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/dib_section.h"
#include "framework/images/image.h"
#include "framework/images/image_table.h"
#include "framework/platform/headless/headless_platform.h"
#include "game/board/game_board.h"
#include "game/board/saved_game.h"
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

// Pictures of the game's sizes: round pieces and frames with keyed corners,
// a shaded background and panel.
std::unique_ptr<QF_StaticImageI> picture(int n) {
    // Numbers without a size of their own get a small 20 by 20 filler, so that each of the
    // archive's 151 entries holds a picture.
    int w = 20, h = 20;
    bool round = false;
    if (n == 118) w = 470, h = 480;
    if (n == 112) w = 432, h = 20;
    if (n == 150) w = 100, h = 60;
    if (n >= 119 && n <= 139) w = h = 54, round = true;
    auto image = velmora::test::paintedPicture(w, h, [&](int x, int y) {
        // The casts wrap values above 255: picture 139 has a blue of 417, stored as 161.
        QF_Colour c = QF_Colour::rgb(static_cast<std::uint8_t>(n + x), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(n * 3));
        const int dx = x - 27, dy = y - 27, d2 = dx * dx + dy * dy;
        const bool frame = n >= 132;
        // From 132 on, round pictures are rings with a keyed middle. In the row y = 27, x = 51
        // gives d2 = 576, between 484 and 676, and is painted; x = 27 gives 0 and is keyed.
        // Picture 150 also passes the frame test but is not round, so it stays solid.
        if (round && (d2 >= 26 * 26 || (frame && d2 < 22 * 22))) c = kKey;
        return velmora::test::rgbValue(c);
    });
    if (round || n == 150) image->setColourKeyColour(kKey);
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
    platform.setFrameHistory(0);
    qf::platform::setCurrent(&platform);
    char folderPattern[] = "/tmp/velmora-bench-XXXXXX";
    // mkdtemp fills in the pattern in place and returns the same buffer, so the array must be
    // writable and must outlive the last use of the folder.
    const char* folder = mkdtemp(folderPattern);
    if (!folder) return 1;
    // Set before the saved game is written, so that it goes to the temporary folder.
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
        // The writer is handed a raw pointer while the vector keeps ownership. When the vector
        // grows it moves the owners, not the images, so earlier pointers stay valid.
        writer.setEntry(n, images.back().get());
    }
    // A temporary file disappears when closed. It must be rewound, or the table would start
    // reading at the end of what was just written.
    std::FILE* archive = std::tmpfile();
    writer.write(archive);
    std::rewind(archive);
    std::unique_ptr<QF_ImageTable> imageTable(QF_ImageTable::create(archive));
    imageTable->loadAll();
    std::unique_ptr<QF_BitmapTable> pictures(QF_BitmapTable::create(device, imageTable.get(), 1));
    pictures->keepImages();

    auto screen = std::make_unique<CGameScreen>(window->getImplementation(), pictures.get());
    window->setScreen(screen.get());
    CGameBoard& board = screen->board();
    // The board takes its position from the store, so the game has to be written before it is
    // continued.
    writeSavedGame(restingGame(), velmora::settingsStore());
    board.continueSavedGame();

    // The scene: eight pieces of the bottom row eaten and in mid-flight,
    // their bursts spreading, and more bursts up to 2000 specks. With a
    // dialog open the board gets 0 milliseconds, so the scene stands.
    // The board is then restored whole, so all 64 pieces rest at their cells.
    for (int c = 0; c < 8; ++c) board.eatPiece(7, c);
    board.continueSavedGame();
    for (int i = 0; i < 20; ++i) screen->update(16.0f, true);
    CBoardView& view = screen->boardView();
    QF_ddSurface* mixing = implOf<_QF_WindowI>(window)->getMixingSurface();
    // Ends on the number of live particles, not on i, which only spreads the bursts: i = 4 gives x
    // = 228, y = 272. The count is capped by what is still lacking, so 1950 live specks ask for 50
    // more.
    for (int i = 0; view.particles().particles().size() < 2000; ++i) {
        EmitterParams burst = EmitterParams::eatBurst();
        burst.count = static_cast<float>(
            std::min<std::size_t>(100, 2000 - view.particles().particles().size()));
        burst.x = static_cast<float>(220 + (i * 97) % 380);
        burst.y = static_cast<float>(60 + (i * 53) % 340);
        view.placeEmitter(burst);
        view.updateParticles(1.0f);
    }
    // The left panel is not drawn by the board: a fill of its place stands
    // in for it, in both frames.
    const RECT panel{0, 0, 170, 480};
    const std::uint32_t panelPixel =
        implOf<_QF_DisplayDeviceI>(device)->colourToPixel(QF_Colour::rgb(0x3B, 0x24, 0x1A));
    // Named steps can run in sequence as a frame and again one by one for the breakdown.
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    // The order matters: the dimming works on what is already in the mixing surface, and the copy
    // comes last. As the dimming stays in that surface, the panel must be filled again each frame
    // or it would grow darker.
    const Step steps[] = {
        {"panel's place", [&] { mixing->fillRect(&panel, panelPixel); }},
        {"board, pieces, effects", [&] { board.update(0.0f); }},
        {"dimmed behind the dialog", [&] { mixing->adjustBrightness(0, 0, 640, 480, 120, 2); }},
        {"copy to the primary", [&] { appImpl->presentFrame(); }},
    };
    const auto oursFrame = [&] {
        for (const Step& step : steps) step.run();
    };
    // One untimed frame first, so that first-use costs stay out of the measurement.
    oursFrame();

    // The same frame with SDL: every picture and speck where ours drew it.
    const auto bitmapSurface = [&](int n) {
        return implOf<QF_StaticBitmapI>(pictures->getBitmap(n))->surface();
    };
    // Indexed by picture number; slots that are never filled stay null.
    std::vector<SDL_Surface*> sdlPictures(151, nullptr);
    for (int n : {112, 118, 150}) sdlPictures[n] = sdlCopyOf(bitmapSurface(n), n == 150);
    for (int n = 119; n <= 139; ++n) sdlPictures[n] = sdlCopyOf(bitmapSurface(n), true);
    SDL_Surface* sdlFrame = SDL_CreateRGBSurface(0, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Surface* sdlPrimary = SDL_CreateRGBSurface(0, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // A white speck takes on exactly the colour it is modulated with, so one surface serves for
    // particles of every colour.
    SDL_Surface* speck = SDL_CreateRGBSurface(0, 2, 2, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SDL_FillRect(speck, nullptr, 0xFFFFFFFF);
    SDL_SetSurfaceBlendMode(speck, SDL_BLENDMODE_BLEND);
    SDL_Surface* shade = SDL_CreateRGBSurface(0, 640, 480, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    SDL_FillRect(shade, nullptr, 0xFF000000);
    SDL_SetSurfaceBlendMode(shade, SDL_BLENDMODE_BLEND);
    // 255 x 7/12 is 148.75, cut to 148, so black at that alpha leaves about 5/12 of each channel:
    // 200 becomes about 84.
    SDL_SetSurfaceAlphaMod(shade, static_cast<Uint8>(255 * (1.0 - 5.0 / 12.0)));
    // A width of 0 stands for the whole picture. Positions are cut to whole pixels, and SDL
    // ignores the size in the destination rectangle.
    const auto sdlBlit = [&](int n, float x, float y, int w = 0) {
        SDL_Surface* s = sdlPictures[n];
        SDL_Rect src{0, 0, w ? w : s->w, s->h};
        SDL_Rect at{static_cast<int>(x), static_cast<int>(y), 0, 0};
        SDL_BlitSurface(s, &src, sdlFrame, &at);
    };
    const auto sdlFrameDraw = [&] {
        SDL_Rect panelArea{0, 0, 170, 480};
        SDL_FillRect(sdlFrame, &panelArea, 0x3B241A);
        // The background is 470 by 480, so together with the panel it covers the whole frame and
        // nothing of the last dimmed picture shows through.
        sdlBlit(118, 170, 0);
        sdlBlit(150, 36, 290);
        // The bar is cropped, not scaled: at a quarter of the goal, 108 of its 432 pixels are
        // drawn.
        sdlBlit(112, 184, 447, 432 * board.timeBar() / board.goal());
        for (int cell = 0; cell < 64; ++cell) {
            const CPiece& p = board.piece(cell / 8, cell % 8);
            sdlBlit(p.picture, p.x, p.y);
        }
        for (const FlyingPiece& f : board.flyingPieces()) sdlBlit(f.picture, f.x, f.y);
        for (const Particle& p : view.particles().particles()) {
            // Red is in the lowest byte of a particle's colour, so 0x40C0FF gives red 0xFF, green
            // 0xC0 and blue 0x40.
            SDL_SetSurfaceColorMod(speck, p.colour & 0xFF, (p.colour >> 8) & 0xFF,
                                   (p.colour >> 16) & 0xFF);
            SDL_SetSurfaceAlphaMod(speck, static_cast<Uint8>(p.life * 255));
            SDL_Rect at{static_cast<int>(p.x), static_cast<int>(p.y), 0, 0};
            SDL_BlitSurface(speck, nullptr, sdlFrame, &at);
        }
        // Comes after all the drawing, so that pieces and specks are dimmed too.
        SDL_BlitSurface(shade, nullptr, sdlFrame, nullptr);
        SDL_BlitSurface(sdlFrame, nullptr, sdlPrimary, nullptr);
    };
    sdlFrameDraw();

    // Both buffers are written when created, so their memory is already mapped before the first
    // timed copy.
    std::vector<std::uint8_t> from(640 * 480 * 4, 7), to(640 * 480 * 4);
    const auto memcpyFrame = [&] {
        std::memcpy(to.data(), from.data(), to.size());
        g_sink = to[to.size() / 2];
    };

    // The three are timed in turn within each pass, so that a slow spell of the machine does not
    // fall on one alone.
    double ours = 1e300, sdl = 1e300, copy = 1e300;
    for (int pass = 0; pass < 3; ++pass) {
        copy = std::min(copy, nsPerCall(memcpyFrame, 400));
        ours = std::min(ours, nsPerCall(oursFrame, 40));
        sdl = std::min(sdl, nsPerCall(sdlFrameDraw, 40));
    }

    std::printf("Game frame behind a dialog: 64 pieces, %zu flying pieces, %zu particles\n",
                board.flyingPieces().size(), view.particles().particles().size());
    std::printf("%-34s %10.0f ns\n", "ours", ours);
    std::printf("%-34s %10.0f ns\n", "SDL_BlitSurface / SDL_FillRect", sdl);
    std::printf("%-34s %10.0f ns\n", "memcpy of a 32-bit 640x480 frame", copy);
    for (const Step& step : steps) {
        // Timed apart from the whole frames, so the steps need not add up to the total above.
        std::printf("  %-32s %10.0f ns\n", step.name, nsPerCall(step.run, 40));
    }
    const double toCopy = ours / copy;
    // Inverted against the ratio above: here a larger number is better.
    const double speedUp = sdl / ours;
    std::printf("ours / memcpy   %5.2f  (goal <= 4.0%s)\n", toCopy,
                toCopy <= 4.0 ? "" : ", MISSED");
    std::printf("SDL / ours      %5.2f  (goal >= 5.0%s)\n", speedUp,
                speedUp >= 5.0 ? "" : ", MISSED");

    // Includes the empty slots, as SDL_FreeSurface accepts null.
    for (SDL_Surface* s : sdlPictures) SDL_FreeSurface(s);
    SDL_FreeSurface(sdlFrame);
    SDL_FreeSurface(sdlPrimary);
    SDL_FreeSurface(speck);
    SDL_FreeSurface(shade);
    // The window must let go of the screen before it is destroyed. The rest follows in reverse
    // order of creation: the screen uses the pictures, they use the image table, and that was made
    // from the archive.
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
