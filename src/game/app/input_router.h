// Where a key or a gamepad button goes: to the open dialog's focus, or to
// the board (cursor, pick, hint, main menu, pause). The play screen and the
// dialogs hand their key messages and pointer positions on through the
// routes installed here; the application hands the pad messages.
#pragma once

#include <cstdint>

#include "game/app/key_repeat.h"
#include "framework/platform/platform.h"

class CBoardKeys;
class CGameBoard;

namespace velmora {

struct GameContext;

class CInputRouter {
public:
    // Routes to the board and the application of `context`, which outlives
    // the router.
    explicit CInputRouter(GameContext& context);
    // Takes its routes and the pad handler away again.
    ~CInputRouter();
    CInputRouter(const CInputRouter&) = delete;
    CInputRouter& operator=(const CInputRouter&) = delete;

    // Installs the routes and the application's pad handler, with nothing
    // held, nothing paused and the pointer owning the input.
    void install();
    void routePad(const qf::platform::Message& message);
    // Every frame: the repeat of a held direction, and the end of a pause
    // that Start made with the menu once play resumes.
    void update(float elapsedMs);
    // Forgets held keys and buttons (the window lost focus).
    void reset();
    // True while a held direction repeats.
    bool repeatHeld() const;

    struct Direction {
        int dRow = 0, dColumn = 0;
        bool valid() const { return dRow != 0 || dColumn != 0; }
    };

private:
    // What is held and where the pointer was.
    struct Held {
        CKeyRepeat repeat;
        bool shift = false;
        // Start opened the menu: its pause ends when play resumes.
        bool pausedWithMenu = false;
        int pointerX = -1;
        int pointerY = -1;
    };

    CGameBoard* board() const;
    // The play screen's keys: the router runs only with the screen made.
    CBoardKeys& keys() const;
    CGameBoard* playableBoard() const;
    void steer(Direction d, std::uint32_t key, bool repeat);
    bool boardKey(std::uint32_t key);
    void keyDown(std::uint32_t key, std::int32_t lParam);
    void keyUp(std::uint32_t key, std::int32_t lParam);
    void pointer(int x, int y);

    GameContext& context_;
    Held held_;
};

}  // namespace velmora
