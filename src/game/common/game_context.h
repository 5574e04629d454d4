// What the running game's parts reach of one another: the window, the
// pictures and fonts, the play screen's board and layer. The game's owner
// (CGame) makes one and hands it to the play screen and the dialogs; a test
// makes its own, so two can stand side by side.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "game/common/input_hub.h"

class CGameBoard;
class CRandom;
class CGameScreen;
class QF_Animation;
class QF_BitmapFont;
class QF_BitmapTable;
class QF_LayerI;
class QF_StaticBitmap;

namespace velmora {

class CDialogSwitch;
class NewGameFlow;
class CGameSound;
class COptionsService;
class CSettingsStore;

struct GameContext {
    QF_Application* application = nullptr;
    _QF_ApplicationI* applicationImpl = nullptr;
    QF_DisplayDevice* displayDevice = nullptr;
    QF_Window* window = nullptr;
    QF_HWND windowHandle = 0;
    CGameScreen* gameScreen = nullptr;
    // Who owns the input, the routes of keys and pointer, the pause.
    CInputHub input;
    // Where this game's settings, records and saved game live.
    CSettingsStore* store = nullptr;
    // The options: read once, stored only through it.
    COptionsService* options = nullptr;
    // The effects and the music; null where a test makes none.
    CGameSound* sound = nullptr;
    // After every dialog switch: the slot now open and the one open before
    // (-1: none). The music follows through it; unset, nothing does.
    std::function<void(std::int32_t newSlot, std::int32_t previousSlot)> followDialogs;
    // The dialog table and which dialog is open: this game's only.
    CDialogSwitch* dialogs = nullptr;
    // The way from the menu's New Game to a running game: this game's only.
    NewGameFlow* newGame = nullptr;
    // The play screen's board and the layer it and the dialogs draw into,
    // set by the play screen, so that the dialogs reach them without it.
    CGameBoard* board = nullptr;
    // What the board, its effects and the music choice draw from, in turn;
    // unset, the board draws from its own.
    CRandom* random = nullptr;
    QF_LayerI* gameLayer = nullptr;
    // Every picture the game draws, by its number in the archive.
    QF_BitmapTable* bitmapTable = nullptr;
    // The eating animation of the play screen.
    QF_Animation* animation = nullptr;
    // The three bitmap fonts, by what they write: the board's and the
    // dialogs' text, small print, and the score and points, large.
    QF_BitmapFont* boardFont = nullptr;
    QF_BitmapFont* smallFont = nullptr;
    QF_BitmapFont* largeFont = nullptr;
    // Shows the stored language's text pictures now, in place; false (or
    // unset) when that cannot be done and the next start shows it.
    std::function<bool()> showStoredLanguage;

    // The bitmap of archive entry `number`; null without a bitmap table or
    // for a number the table does not hold. Its size, 0 for none.
    QF_StaticBitmap* picture(int number) const;
    int pictureWidth(int number) const;
    int pictureHeight(int number) const;
};

}  // namespace velmora
