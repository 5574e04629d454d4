#include "game/app/input_router.h"

#include "game/app/key_repeat.h"
#include "game/board/game_board.h"
#include "game/common/globals.h"
#include "game/common/input_hub.h"
#include "game/dialogs/dialog_box.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/pause_dialog.h"
#include "game/screen/board_keys.h"

namespace velmora {

namespace {

using namespace qf::platform;

// Codes of held directions in the repeat: keys as they are, pad buttons
// past the key range.
constexpr std::uint32_t kPadCode = 0x10000;

struct RouterState {
    CKeyRepeat repeat;
    bool shift = false;
    // Start opened the menu: its pause ends when play resumes.
    bool pausedWithMenu = false;
    int pointerX = -1;
    int pointerY = -1;
};

RouterState& state() {
    static RouterState s;
    return s;
}

struct Direction {
    int dRow = 0, dColumn = 0;
    bool valid() const { return dRow != 0 || dColumn != 0; }
};

// Arrows everywhere; WASD on the board only, where no text is typed.
Direction directionOfKey(std::uint32_t key, bool board) {
    switch (key) {
        case VK_UP:
            return {-1, 0};
        case VK_DOWN:
            return {1, 0};
        case VK_LEFT:
            return {0, -1};
        case VK_RIGHT:
            return {0, 1};
        default:
            break;
    }
    if (!board) return {};
    switch (key) {
        case 'W':
            return {-1, 0};
        case 'S':
            return {1, 0};
        case 'A':
            return {0, -1};
        case 'D':
            return {0, 1};
        default:
            return {};
    }
}

Direction directionOfPad(std::uint32_t button) {
    switch (button) {
        case PAD_UP:
            return {-1, 0};
        case PAD_DOWN:
            return {1, 0};
        case PAD_LEFT:
            return {0, -1};
        case PAD_RIGHT:
            return {0, 1};
        default:
            return {};
    }
}

CGameBoard* board() { return globals().board; }

// Only a board in play, with no dialog over it, takes moves.
CGameBoard* playableBoard() {
    if (openedDialog()) return nullptr;
    CGameBoard* b = board();
    return b && b->isGameRunning() ? b : nullptr;
}

CDialogBox::Nav navOf(Direction d) {
    if (d.dRow < 0) return CDialogBox::Nav::Up;
    if (d.dRow > 0) return CDialogBox::Nav::Down;
    return d.dColumn < 0 ? CDialogBox::Nav::Left : CDialogBox::Nav::Right;
}

void openMenu() {
    setPlayPaused(false);
    openDialog(kMainMenuSlot);
}

// A direction from a fresh press or a repeat, to the dialog or the board.
void steer(Direction d, std::uint32_t key, bool repeat) {
    if (CDialogBox* dialog = openedDialog()) {
        // Keys go through the dialog's own handling (the name entry keeps
        // its typing); pad directions navigate directly.
        if (key != 0)
            dialog->keyDown(key, false);
        else
            dialog->navigate(navOf(d));
        return;
    }
    if (playPaused()) return;
    if (CGameBoard* b = playableBoard()) boardKeys().direction(*b, d.dRow, d.dColumn, repeat);
}

// The board's own keys; true when taken.
bool boardKey(std::uint32_t key) {
    if (key == 'P') {
        // The pause dialog takes the next P itself; without one, P toggles.
        if (!CPauseDialog::pause() && board() && board()->isGameRunning())
            setPlayPaused(!playPaused());
        return true;
    }
    if (key == VK_ESCAPE) {
        openMenu();
        return true;
    }
    // While paused Enter and Space play on too; other keys wait for it.
    if (playPaused()) {
        if (key == VK_RETURN || key == VK_SPACE) setPlayPaused(false);
        return true;
    }
    CGameBoard* b = playableBoard();
    if (!b) return false;
    switch (key) {
        case VK_RETURN:
        case VK_SPACE:
            boardKeys().pick(*b);
            return true;
        case 'H':
            CBoardKeys::hint(*b);
            return true;
        default:
            return false;
    }
}

bool isNavigationKey(std::uint32_t key) {
    switch (key) {
        case VK_TAB:
        case VK_RETURN:
        case VK_SPACE:
        case VK_ESCAPE:
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
            return true;
        default:
            return false;
    }
}

void keyDown(std::uint32_t key, std::int32_t lParam) {
    RouterState& s = state();
    if (key == VK_SHIFT) {
        s.shift = true;
        return;
    }
    // The desktop's repeat of a direction: the game repeats on its own.
    const bool desktopRepeat = (lParam & 0xFFFF) > 1;
    CDialogBox* dialog = openedDialog();
    const Direction d = directionOfKey(key, dialog == nullptr);
    if (d.valid()) {
        if (desktopRepeat) return;
        setKeysOwnInput(true);
        s.repeat.press(key);
        steer(d, key, false);
        return;
    }
    if (dialog) {
        if (isNavigationKey(key)) setKeysOwnInput(true);
        dialog->keyDown(key, s.shift);
        return;
    }
    if (desktopRepeat) return;
    if (boardKey(key)) setKeysOwnInput(true);
}

void keyUp(std::uint32_t key, std::int32_t) {
    RouterState& s = state();
    if (key == VK_SHIFT) s.shift = false;
    s.repeat.release(key);
    if (CDialogBox* dialog = openedDialog()) dialog->keyUp(key);
}

}  // namespace

void routePad(const Message& message) {
    RouterState& s = state();
    const std::uint32_t button = message.wParam;
    switch (message.kind) {
        case MessageKind::PadUp:
            s.repeat.release(kPadCode + button);
            return;
        case MessageKind::PadRemoved:
        case MessageKind::PadAdded:
            // A controller that goes mid-press leaves nothing held.
            s.repeat.releaseAll();
            return;
        default:
            break;
    }
    if (message.kind != MessageKind::PadDown) return;
    setKeysOwnInput(true);
    const Direction d = directionOfPad(button);
    if (d.valid()) {
        s.repeat.press(kPadCode + button);
        steer(d, 0, false);
        return;
    }
    if (CDialogBox* dialog = openedDialog()) {
        if (button == PAD_A) dialog->navigate(CDialogBox::Nav::Press);
        if (button == PAD_B || button == PAD_START) dialog->navigate(CDialogBox::Nav::Back);
        return;
    }
    if (button == PAD_START) {
        // The menu, with the music and the time held until play resumes.
        const bool running = board() && board()->isGameRunning();
        openMenu();
        if (running && openedDialog()) {
            setPlayPaused(true);
            s.pausedWithMenu = true;
        }
        return;
    }
    if (playPaused()) {
        if (button == PAD_A || button == PAD_B) setPlayPaused(false);
        return;
    }
    CGameBoard* b = playableBoard();
    if (!b) return;
    if (button == PAD_A) boardKeys().pick(*b);
    if (button == PAD_B) boardKeys().dropPick(*b);
    if (button == PAD_X) CBoardKeys::hint(*b);
}

namespace {

void pointer(int x, int y) {
    RouterState& s = state();
    if (x == s.pointerX && y == s.pointerY) return;
    s.pointerX = x;
    s.pointerY = y;
    setKeysOwnInput(false);
    boardKeys().cursor().follow(x, y);
}

}  // namespace

void installInputRouter() {
    setInputRoutes(&keyDown, &keyUp, &pointer);
    if (_QF_ApplicationI* app = globals().applicationImpl) app->setPadHandler(&routePad);
    state() = RouterState{};
    setPlayPaused(false);
    setKeysOwnInput(false);
}

void updateInput(float elapsedMs) {
    RouterState& s = state();
    // Play resumed: the pause Start made with the menu ends with it.
    if (s.pausedWithMenu && !openedDialog()) {
        s.pausedWithMenu = false;
        setPlayPaused(false);
    }
    if (!s.repeat.update(elapsedMs)) return;
    const std::uint32_t code = s.repeat.code();
    if (code >= kPadCode) {
        steer(directionOfPad(code - kPadCode), 0, true);
    } else {
        steer(directionOfKey(code, openedDialog() == nullptr), code, true);
    }
}

bool repeatHeld() { return state().repeat.isHeld(); }

void resetInput() {
    RouterState& s = state();
    s.repeat.releaseAll();
    s.shift = false;
}

}  // namespace velmora
