// velmora_screenshot <folder> [power | shuffle | tour | time-over | no-moves]:
// runs the whole game on the headless platform with a short scripted
// session and saves some of the presented frames as PNG files, so the art
// is judged where the game puts it. "tour" opens the dialogs the first run
// does not: options, credits, the exit and restart questions, the pause, a
// name with accents; "time-over" and "no-moves" the game's two ends. With
// VELMORA_SCREENSHOT_SIZE=<w>x<h> the frames are those of a window that
// size: the picture mixed at the scale it takes.
#include <cairo.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "framework/platform/headless/headless_platform.h"
#include "game/app/game_main.h"
#include "game/board/game_board.h"
#include "game/board/power_rules.h"
#include "game/board/saved_game.h"
#include "game/persistence/settings_store.h"

namespace fs = std::filesystem;
using qf::platform::Message;
using qf::platform::MessageKind;

namespace {

bool savePng(const qf::platform::PresentedFrame& frame, const fs::path& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width, frame.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = frame.rgb(x, y);
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

Message click(MessageKind kind, int x, int y) {
    Message m;
    m.kind = kind;
    m.window = 1;  // the first window the headless platform makes
    m.x = x;
    m.y = y;
    return m;
}

// A Power game to continue: no line, a stripe, a rainbow and a burst each
// one swap from going off; `dead` leaves no move at all, so it is shuffled.
SavedGame powerGame(bool dead) {
    SavedGame game;
    for (int i = 0; i < 64; ++i) game.cells[i].picture = 119 + (i / 8 * 3 + i % 8) % 7;
    game.mode = velmora::modeNumber(velmora::GameMode::Power);
    game.score = 120;
    game.timeBar = 40000;
    if (dead) return game;
    const auto set = [&](int r, int c, int kind, int special) {
        game.cells[r * 8 + c].picture = 119 + kind;
        game.cells[r * 8 + c].special = static_cast<std::int8_t>(special);
    };
    set(2, 0, 7, power::kStripedRow);  // swap (3, 2) up: row 2 goes
    set(2, 1, 7, 0);
    set(3, 2, 7, 0);
    set(6, 0, 0, power::kRainbow);  // swap it right: every food of that kind goes
    set(4, 4, 8, 0);                // swap (5, 6) up: the burst goes off at (4, 6)
    set(4, 5, 8, 0);
    set(5, 6, 8, power::kBurst);
    return game;
}

int cellX(int column) { return CGameBoard::kLeft + 54 * column + 27; }
int cellY(int row) { return CGameBoard::kTop + 54 * row + 27; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: velmora_screenshot <folder> [power | shuffle | tour | time-over | "
                     "no-moves | language]\n");
        return 2;
    }
    const std::string session = argc > 2 ? argv[2] : "";
    const fs::path out = argv[1];
    fs::create_directories(out);
    // A scratch settings folder: a first start, and the player's own
    // settings stay untouched.
    const fs::path settings = out / "settings";
    fs::remove_all(settings);
    velmora::CSettingsStore store(settings.string());

    qf::platform::HeadlessPlatform platform;
    qf::platform::setCurrent(&platform);
    // VELMORA_SCREENSHOT_SIZE=<w>x<h>: the pixels a window shows the game
    // on, so the pictures are drawn at the scale that size takes.
    if (const char* size = std::getenv("VELMORA_SCREENSHOT_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            platform.setDrawableSize(w, h);
    }
    platform.setExecutableDir(VELMORA_BINARY_DIR "/");
    platform.setCounterStepPerFrame(16000);
    // A new player's first minutes, and the frames saved on the way.
    std::map<int, std::string> shots = {
        {20, "start.png"}, {50, "name-entry.png"}, {70, "help.png"},
        {90, "mode.png"},  {300, "playing.png"},   {330, "records.png"},
    };
    const bool power = session == "power" || session == "shuffle";
    if (power) {
        // The Power game continued from the menu, each special set off.
        writePowerGame(powerGame(session == "shuffle"), store);
        shots =
            session == "shuffle"
                ? std::map<int, std::string>{{45, "power-shuffle.png"}, {90, "power-shuffled.png"}}
                : std::map<int, std::string>{
                      {40, "power-board.png"},    {78, "power-stripe.png"},
                      {158, "power-rainbow.png"}, {238, "power-burst.png"},
                      {330, "power-records.png"}, {338, "power-statistics.png"}};
    }
    int saved = 0;
    platform.setPresentHook([&](const qf::platform::PresentedFrame& frame) {
        const auto it = shots.find(platform.presentCount());
        if (it != shots.end() && savePng(frame, out / it->second)) ++saved;
    });
    auto clickAt = [&](int at, int x, int y) {
        for (MessageKind kind :
             {MessageKind::MouseMove, MessageKind::LButtonDown, MessageKind::LButtonUp})
            platform.postAtFrame(at, click(kind, x, y));
    };
    auto key = [&](int at, MessageKind kind, std::uint32_t code) {
        Message m = click(kind, 0, 0);
        m.wParam = code;
        platform.postAtFrame(at, m);
    };
    // The session closes the window at frame `closeAt`.
    auto play = [&](int closeAt) {
        Message close;
        close.kind = MessageKind::Close;
        close.window = 1;
        platform.postAtFrame(closeAt, close);
        velmora::gameMain(store, nullptr);
        for (const std::string& box : platform.messageBoxes())
            std::fprintf(stderr, "%s\n", box.c_str());
        qf::platform::setCurrent(nullptr);
        fs::remove_all(settings);
        std::printf("velmora_screenshot: %d pictures of %d frames in %s\n", saved,
                    platform.presentCount(), out.c_str());
        return saved > 0 ? 0 : 1;
    };
    if (session == "language") {
        // German chosen in the options while the game runs, and English
        // again: the pictures laid over and taken off in place.
        shots = {
            {15, "language-menu.png"}, {24, "language-options.png"}, {40, "language-english.png"}};
        clickAt(3, 320, 241);  // Options
        clickAt(5, 403, 248);  // Language: Automatic to English
        clickAt(6, 403, 248);  // to German
        clickAt(7, 235, 403);  // OK
        clickAt(18, 320, 241);
        for (int k = 0; k < 8; ++k) clickAt(26 + k, 403, 248);  // round to Automatic
        clickAt(35, 235, 403);
        return play(44);
    }
    if (power) {
        clickAt(20, 320, 161);  // Continue
        if (session == "power") {
            clickAt(50, cellX(2), cellY(3));
            clickAt(52, cellX(2), cellY(2));
            clickAt(130, cellX(0), cellY(6));
            clickAt(132, cellX(1), cellY(6));
            clickAt(210, cellX(6), cellY(5));
            clickAt(212, cellX(6), cellY(4));
            clickAt(310, 85, 460);   // the panel's Menu
            clickAt(320, 320, 281);  // the menu's Records
            // The records open on the Power table; the button right of OK:
            // its statistics.
            clickAt(336, 80 + 324 + 65, 12 + 66 + 332 + 18);
        }
        return play(session == "power" ? 360 : 100);
    }
    if (session == "time-over" || session == "no-moves") {
        // A game continued that ends at once: its bar all but run out, or
        // no move left.
        SavedGame game = powerGame(true);
        const bool timed = session == "time-over";
        game.mode =
            velmora::modeNumber(timed ? velmora::GameMode::Timed : velmora::GameMode::Untimed);
        if (timed) {
            // One move left, so that the bar's end comes first.
            game.cells[0].picture = game.cells[1].picture = game.cells[10].picture = 119;
            game.timeBar = 30;
        }
        writeGameOfAnyMode(game, store);
        shots = {{60, session + ".png"}};
        clickAt(20, 320, 161);  // Continue
        return play(80);
    }
    if (session == "tour") {
        shots = {{40, "options.png"},       {60, "credits.png"}, {100, "exit.png"},
                 {130, "name-accents.png"}, {265, "pause.png"},  {295, "restart.png"},
                 {320, "menu-resume.png"}};
        clickAt(22, 320, 241);   // Options
        clickAt(42, 403, 323);   // its Credits
        clickAt(62, 319, 383);   // the credits' OK: back to the options
        clickAt(75, 403, 403);   // the options' Cancel
        clickAt(85, 320, 321);   // Exit: the question
        clickAt(102, 405, 283);  // No
        clickAt(110, 320, 201);  // New Game
        for (std::uint32_t c : {0x5Au, 0x6Fu, 0xEBu, 0x20u, 0xDCu, 0x6Eu, 0x61u, 0x6Cu})
            key(120, MessageKind::Char, c);  // "Zoë Ünal"
        key(121, MessageKind::KeyUp, 'L');   // OK takes the text as a key comes up
        key(135, MessageKind::KeyDown, 13);
        clickAt(155, 477, 418);  // the help's OK
        clickAt(165, 195, 227);  // the timed game
        clickAt(170, 235, 341);  // Play
        key(250, MessageKind::KeyDown, 'P');
        key(270, MessageKind::KeyDown, 'P');
        clickAt(280, 89, 380);   // the panel's Restart: the question
        clickAt(300, 405, 298);  // No
        clickAt(310, 85, 460);   // the panel's Menu
        return play(340);
    }
    clickAt(30, 320, 201);  // New Game
    for (char c : std::string("Ann")) {
        key(40, MessageKind::KeyDown, static_cast<std::uint32_t>(std::toupper(c)));
        key(40, MessageKind::Char, static_cast<std::uint32_t>(c));
        key(40, MessageKind::KeyUp, static_cast<std::uint32_t>(std::toupper(c)));
    }
    key(55, MessageKind::KeyDown, 13);  // the name entered: the help opens
    clickAt(80, 477, 418);              // the help's OK: the mode is chosen
    clickAt(95, 195, 227);              // the timed game
    clickAt(100, 235, 341);             // Play: the game starts
    clickAt(310, 85, 460);              // the panel's Menu
    clickAt(320, 320, 281);             // the menu's Records
    return play(340);
}
