// The board's hooks in the running game: its drawing, the dialogs it asks
// about and opens through the dialog switching, and its sound effects.
#pragma once

#include "game/screen/board_view.h"

class CBoardKeys;

namespace velmora {
struct GameContext;
}

class CGameHooks : public CBoardView {
public:
    // The keyboard's cursor is that of `keys`, shown while the input of
    // `game` says the keys own it; the sound is that of `game`. Both
    // outlive the hooks.
    CGameHooks(QF_LayerI* layer, QF_BitmapTable* pictures, QF_BitmapFont* levelFont,
               const CBoardKeys& keys, const velmora::GameContext& game)
        : CBoardView(layer, pictures, levelFont), keys_(keys), game_(game) {}

    bool isDialogOpen() const override;
    // The keyboard's cell while the keys own the input, else the pointer.
    bool cursorPosition(int* x, int* y) const override;
    void openDialog(velmora::DialogSlot slot) override;
    void playSound(velmora::SoundSlot slot) override;

private:
    const CBoardKeys& keys_;
    const velmora::GameContext& game_;
};
