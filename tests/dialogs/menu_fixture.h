// The play screen and its dialogs on the game globals, with a settings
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

class MenuTest : public GameGlobalsTest {
protected:
    void SetUp() override {
        makeGlobals(pictureSizes());
        previousFolder_ = velmora::settingsStore().folder();
        velmora::settingsStore().setFolder(store_.folder().string());
        velmora::newGameFlow() = velmora::NewGameFlow{};
        freshGameScreen();
    }
    void TearDown() override {
        velmora::Globals& g = velmora::globals();
        velmora::removeDialogs();
        g.window->setScreen(nullptr);
        delete g.gameScreen;
        velmora::settingsStore().setFolder(previousFolder_);
        GameGlobalsTest::TearDown();
    }

    // Sizes of pictures that are not 20 by 20.
    virtual Sizes pictureSizes() const { return {}; }

    // A play screen with a board that has never started a game.
    void freshGameScreen() {
        velmora::Globals& g = velmora::globals();
        g.window->setScreen(nullptr);
        delete g.gameScreen;
        g.gameScreen = new CGameScreen(g.window->getImplementation());
        g.window->setScreen(g.gameScreen);
    }

    // Stand-ins in every empty slot; call after placing the real dialogs.
    void fillEmptySlots() {
        for (int slot = 0; slot < velmora::kDialogSlotCount; ++slot) {
            const auto s = static_cast<velmora::DialogSlot>(slot);
            if (!velmora::installedDialog(s))
                velmora::installDialog(s, new CDialogBox(100, 100, 200, 200));
        }
    }

    // The open dialog drawn over the game, read back at (x, y).
    std::uint32_t drawnPixel(int x, int y) {
        QF_LayerI* layer = implOf<QF_ScreenI>(velmora::globals().gameScreen)->getLastLayer();
        velmora::drawOpenDialog(layer, 0.0f, true);
        return rgbOf(velmora::test::colourAt(window()->getMixingSurface(), x, y));
    }

    CGameBoard& board() { return velmora::globals().gameScreen->board(); }
    int current() const { return velmora::openDialogSlot(); }
    int previous() const { return velmora::previousDialogSlot(); }

    TempStore store_;

private:
    std::string previousFolder_;
};

}  // namespace dialog_test
