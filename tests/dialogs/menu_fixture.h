// The play screen and its dialogs on a game context, with a settings
// store of its own; slots not given a real dialog hold plain stand-ins so
// that a test sees which one opens.
#pragma once

#include <cstdint>

#include "dialog_fixture.h"
#include "framework/components/screen.h"
#include "framework/core/pixel_format.h"
#include "game/dialogs/dialog_box.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/new_game_flow.h"
#include "game/screen/game_screen.h"
#include "persistence/temp_store.h"
#include "support/surface_pixels.h"

namespace dialog_test {

class MenuTest : public GameContextTest {
protected:
    void SetUp() override {
        makeContext(pictureSizes());
        previousFolder_ = velmora::settingsStore().folder();
        velmora::settingsStore().setFolder(store_.folder().string());
        velmora::newGameFlow() = velmora::NewGameFlow{};
        freshGameScreen();
    }
    void TearDown() override {
        velmora::GameContext& g = context();
        velmora::removeDialogs();
        g.window->setScreen(nullptr);
        delete g.gameScreen;
        velmora::settingsStore().setFolder(previousFolder_);
        GameContextTest::TearDown();
    }

    // Sizes of pictures that are not 20 by 20.
    virtual Sizes pictureSizes() const { return {}; }

    // A play screen with a board that has never started a game.
    void freshGameScreen() {
        velmora::GameContext& g = context();
        g.window->setScreen(nullptr);
        delete g.gameScreen;
        g.gameScreen = new CGameScreen(g);
        g.window->setScreen(g.gameScreen);
    }

    // Stand-ins in every empty slot; call after placing the real dialogs.
    void fillEmptySlots() {
        for (int slot = 0; slot < velmora::kDialogSlotCount; ++slot) {
            const auto s = static_cast<velmora::DialogSlot>(slot);
            if (!velmora::installedDialog(s))
                velmora::installDialog(s, new CDialogBox(context(), 100, 100, 200, 200));
        }
    }

    // The open dialog drawn over the game, read back at (x, y).
    std::uint32_t drawnPixel(int x, int y) {
        QF_LayerI* layer = implOf<QF_ScreenI>(context().gameScreen)->getLastLayer();
        velmora::drawOpenDialog(layer, 0.0f, true);
        return rgbOf(velmora::test::colourAt(window()->getMixingSurface(), x, y));
    }

    CGameBoard& board() { return context().gameScreen->board(); }
    int current() const { return velmora::openDialogSlot(); }
    int previous() const { return velmora::previousDialogSlot(); }

    TempStore store_;

private:
    std::string previousFolder_;
};

}  // namespace dialog_test
