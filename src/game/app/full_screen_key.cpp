#include "game/app/full_screen_key.h"

#include "framework/core/display_device.h"
#include "game/common/game_context.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/options_dialog.h"
#include "game/persistence/options_service.h"

void CFullScreenKey::invoke(float, bool) {
    velmora::GameContext& g = context_;
    auto* device = implOf<_QF_DisplayDeviceI>(g.displayDevice);
    if (!device) return;
    const bool fullScreen = !device->isFullScreen();
    // Only the choice is stored: volumes moved in an open options dialog
    // stay the dialog's until it is confirmed or cancelled.
    if (velmora::COptionsService* options = g.options) {
        velmora::OptionsRecord stored = options->options();
        stored.fullScreen = fullScreen ? 1 : 0;
        const int music = options->musicVolume(), sound = options->soundVolume();
        options->store(stored);
        options->hearVolumes(music, sound);
    }
    if (context_.dialogs->openDialogSlot() == velmora::kOptionsSlot) {
        // An open options dialog shows, and on OK keeps, the new choice.
        if (auto* options =
                context_.dialogs->installedDialogAs<COptionsDialog>(velmora::kOptionsSlot)) {
            options->fullScreenBox()->setTicked(fullScreen);
        }
    }
    g.displayDevice->setFullScreen(fullScreen);
    if (g.window) g.windowHandle = g.window->getHwnd();
}
