/*
 * Sends keys, pad buttons and pointer moves to the open dialog or, with none open, to the board.
 * After install() has hooked the handlers in, keyDown() and routePad() turn a press into a
 * Direction for steer(), and update() sends the repeats of a held one through the same steer().
 * Other board keys go through boardKey(), while routePad() acts on the other buttons itself. held_
 * keeps what is pressed between calls; the pause and whether the keys own the input live in the
 * shared context_.input.
 */
#include "game/app/input_router.h"

#include "game/app/key_repeat.h"
#include "game/board/game_board.h"
#include "game/common/game_context.h"
#include "game/common/input_hub.h"
#include "game/dialogs/dialog_box.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/pause_dialog.h"
#include "game/screen/board_keys.h"
#include "game/screen/game_screen.h"

namespace velmora {

namespace {

using namespace qf::platform;

// Codes of held directions in the repeat: keys as they are, pad buttons
// past the key range.
constexpr std::uint32_t kPadCode = 0x10000;

// Arrows everywhere; WASD on the board only, where no text is typed.
CInputRouter::Direction directionOfKey(std::uint32_t key, bool board) {
    // A Direction is a row step and a column step, with rows counted downwards: {-1, 0} is up.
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
    // With a dialog open the letters give an empty Direction, so keyDown() passes them on as typed
    // keys.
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

CInputRouter::Direction directionOfPad(std::uint32_t button) {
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

// Expects a valid direction: an empty one would come out as Right.
CDialogBox::Nav navOf(CInputRouter::Direction d) {
    if (d.dRow < 0) return CDialogBox::Nav::Up;
    if (d.dRow > 0) return CDialogBox::Nav::Down;
    return d.dColumn < 0 ? CDialogBox::Nav::Left : CDialogBox::Nav::Right;
}

// Clears the pause first; routePad() relies on this order and sets it again once the menu is open.
void openMenu(GameContext& game) {
    game.input.setPlayPaused(false);
    game.dialogs->openDialog(kMainMenuSlot);
}

// Decides only whether a key pressed in a dialog makes the keys own the input; the dialog gets the
// key either way.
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

}  // namespace

CInputRouter::CInputRouter(GameContext& context) : context_(context) {}

// The handlers capture this router, so they must not stay behind it.
CInputRouter::~CInputRouter() {
    context_.input.setInputRoutes(nullptr, nullptr, nullptr);
    if (_QF_ApplicationI* app = context_.applicationImpl) app->setPadHandler(nullptr);
}

// Looked up afresh at each call and possibly null, so callers check it.
CGameBoard* CInputRouter::board() const { return context_.board; }

// context_.gameScreen must be set before input arrives.
CBoardKeys& CInputRouter::keys() const { return context_.gameScreen->boardKeys(); }

// Only a board in play, with no dialog over it, takes moves.
CGameBoard* CInputRouter::playableBoard() const {
    if (context_.dialogs->openedDialog()) return nullptr;
    CGameBoard* b = board();
    return b && b->isGameRunning() ? b : nullptr;
}

// A direction from a fresh press or a repeat, to the dialog or the board.
void CInputRouter::steer(Direction d, std::uint32_t key, bool repeat) {
    if (CDialogBox* dialog = context_.dialogs->openedDialog()) {
        // Keys go through the dialog's own handling (the name entry keeps
        // its typing); pad directions navigate directly.
        if (key != 0)
            dialog->keyDown(key, false);
        else
            dialog->navigate(navOf(d));
        return;
    }
    // Directions during a pause are dropped, not saved up for when play goes on.
    if (context_.input.playPaused()) return;
    if (CGameBoard* b = playableBoard()) keys().direction(*b, d.dRow, d.dColumn, repeat);
}

// The board's own keys; true when taken.
bool CInputRouter::boardKey(std::uint32_t key) {
    if (key == 'P') {
        // The pause dialog takes the next P itself; without one, P toggles.
        if (!CPauseDialog::pause(context_) && board() && board()->isGameRunning())
            context_.input.setPlayPaused(!context_.input.playPaused());
        // P counts as taken even when there was no running game to pause.
        return true;
    }
    // Tested before the pause, so Escape reaches the menu from a paused game too.
    if (key == VK_ESCAPE) {
        openMenu(context_);
        return true;
    }
    // While paused Enter and Space play on too; other keys wait for it.
    if (context_.input.playPaused()) {
        if (key == VK_RETURN || key == VK_SPACE) context_.input.setPlayPaused(false);
        // Returning here keeps the Enter or Space that ends the pause from also picking a piece.
        return true;
    }
    CGameBoard* b = playableBoard();
    if (!b) return false;
    switch (key) {
        case VK_RETURN:
        case VK_SPACE:
            keys().pick(*b);
            return true;
        case 'H':
            CBoardKeys::hint(*b);
            return true;
        default:
            return false;
    }
}

void CInputRouter::keyDown(std::uint32_t key, std::int32_t lParam) {
    Held& s = held_;
    if (key == VK_SHIFT) {
        s.shift = true;
        return;
    }
    // The desktop's repeat of a direction: the game repeats on its own.
    const bool desktopRepeat = (lParam & 0xFFFF) > 1;
    CDialogBox* dialog = context_.dialogs->openedDialog();
    const Direction d = directionOfKey(key, dialog == nullptr);
    if (d.valid()) {
        // Held directions repeat through update() alone; letting the desktop's repeats in as well
        // would steer twice.
        if (desktopRepeat) return;
        context_.input.setKeysOwnInput(true);
        s.repeat.press(key);
        steer(d, key, false);
        return;
    }
    if (dialog) {
        if (isNavigationKey(key)) context_.input.setKeysOwnInput(true);
        // Reached by desktop repeats too, so a key held in the name entry goes on typing.
        dialog->keyDown(key, s.shift);
        return;
    }
    // Without this a held P would switch the pause on and off with each repeat, from the count of
    // 2 on.
    if (desktopRepeat) return;
    if (boardKey(key)) context_.input.setKeysOwnInput(true);
}

void CInputRouter::keyUp(std::uint32_t key, std::int32_t) {
    if (key == VK_SHIFT) held_.shift = false;
    held_.repeat.release(key);
    if (CDialogBox* dialog = context_.dialogs->openedDialog()) dialog->keyUp(key);
}

void CInputRouter::routePad(const Message& message) {
    Held& s = held_;
    const std::uint32_t button = message.wParam;
    switch (message.kind) {
        case MessageKind::PadUp:
            s.repeat.release(kPadCode + button);
            return;
        // The repeat is shared with the keyboard, so a held arrow key is let go here as well.
        case MessageKind::PadRemoved:
        case MessageKind::PadAdded:
            // A controller that goes mid-press leaves nothing held.
            s.repeat.releaseAll();
            return;
        default:
            break;
    }
    if (message.kind != MessageKind::PadDown) return;
    context_.input.setKeysOwnInput(true);
    const Direction d = directionOfPad(button);
    if (d.valid()) {
        s.repeat.press(kPadCode + button);
        // Key 0 tells steer() that the direction comes from the pad.
        steer(d, 0, false);
        return;
    }
    if (CDialogBox* dialog = context_.dialogs->openedDialog()) {
        if (button == PAD_A) dialog->navigate(CDialogBox::Nav::Press);
        if (button == PAD_B || button == PAD_START) dialog->navigate(CDialogBox::Nav::Back);
        // Ends here for every button, so none pressed in a dialog reaches the board behind it.
        return;
    }
    if (button == PAD_START) {
        // The menu, with the music and the time held until play resumes.
        const bool running = board() && board()->isGameRunning();
        openMenu(context_);
        // The pause is set only if a dialog really opened over a running game; update() lifts it
        // when no dialog is open any more.
        if (running && context_.dialogs->openedDialog()) {
            context_.input.setPlayPaused(true);
            s.pausedWithMenu = true;
        }
        return;
    }
    if (context_.input.playPaused()) {
        if (button == PAD_A || button == PAD_B) context_.input.setPlayPaused(false);
        // The press that resumes play does nothing else, so A does not pick a piece as well.
        return;
    }
    CGameBoard* b = playableBoard();
    if (!b) return;
    if (button == PAD_A) keys().pick(*b);
    if (button == PAD_B) keys().dropPick(*b);
    if (button == PAD_X) CBoardKeys::hint(*b);
}

void CInputRouter::pointer(int x, int y) {
    // A pointer message without movement must not take the input back from the keys.
    if (x == held_.pointerX && y == held_.pointerY) return;
    held_.pointerX = x;
    held_.pointerY = y;
    context_.input.setKeysOwnInput(false);
    keys().cursor().follow(x, y);
}

void CInputRouter::install() {
    context_.input.setInputRoutes(
        [this](std::uint32_t key, std::int32_t lParam) { keyDown(key, lParam); },
        [this](std::uint32_t key, std::int32_t lParam) { keyUp(key, lParam); },
        [this](int x, int y) { pointer(x, y); });
    if (_QF_ApplicationI* app = context_.applicationImpl)
        app->setPadHandler([this](const Message& message) { routePad(message); });
    // Starts with nothing held and no pause left from before.
    held_ = Held{};
    context_.input.setPlayPaused(false);
    context_.input.setKeysOwnInput(false);
}

void CInputRouter::update(float elapsedMs) {
    Held& s = held_;
    // Play resumed: the pause Start made with the menu ends with it.
    if (s.pausedWithMenu && !context_.dialogs->openedDialog()) {
        s.pausedWithMenu = false;
        context_.input.setPlayPaused(false);
    }
    if (!s.repeat.update(elapsedMs)) return;
    const std::uint32_t code = s.repeat.code();
    // Undoes the offset routePad() added: a button numbered 3 is held as 0x10003 and comes back as
    // 3, while key codes lie below 0x10000.
    if (code >= kPadCode) {
        steer(directionOfPad(code - kPadCode), 0, true);
    } else {
        steer(directionOfKey(code, context_.dialogs->openedDialog() == nullptr), code, true);
    }
}

bool CInputRouter::repeatHeld() const { return held_.repeat.isHeld(); }

// Lets go of the keys only; unlike install() it keeps the pointer's last place and the pause made
// with the menu.
void CInputRouter::reset() {
    held_.repeat.releaseAll();
    held_.shift = false;
}

}  // namespace velmora
