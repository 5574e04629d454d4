// The program's global objects, created by the entry point and reached
// directly by the other game parts.
#pragma once

#include <cstdint>

#include "framework/core/application.h"
#include "framework/core/display_device.h"
#include "framework/core/window.h"
#include "game/common/game_values.h"

class CGameBoard;
class CGameScreen;
class QF_Animation;
class QF_AnimatedBitmap;
class QF_AnimatedImage;
class QF_BitmapFont;
class QF_BitmapTable;
class QF_ImageTable;
class QF_LayerI;

namespace velmora {

struct Globals {
    QF_Application* application = nullptr;
    _QF_ApplicationI* applicationImpl = nullptr;
    QF_DisplayDevice* displayDevice = nullptr;
    QF_Window* window = nullptr;
    QF_HWND windowHandle = 0;
    CGameScreen* gameScreen = nullptr;
    // The play screen's board and the layer it and the dialogs draw into,
    // set by the play screen, so that the dialogs reach them without it.
    CGameBoard* board = nullptr;
    QF_LayerI* gameLayer = nullptr;
    // Every picture the game draws, by its number in the archive.
    QF_BitmapTable* bitmapTable = nullptr;
    // The eating animation of the play screen, and what it is made from.
    QF_Animation* animation = nullptr;
    QF_ImageTable* imageTable = nullptr;
    QF_AnimatedImage* animatedImage = nullptr;
    QF_AnimatedBitmap* animatedBitmap = nullptr;
    // The three bitmap fonts, by what they write: the board's and the
    // dialogs' text, small print, and the score and points, large.
    QF_BitmapFont* boardFont = nullptr;
    QF_BitmapFont* smallFont = nullptr;
    QF_BitmapFont* largeFont = nullptr;
};

Globals& globals();

}  // namespace velmora
