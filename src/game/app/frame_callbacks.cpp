#include "game/app/frame_callbacks.h"

#include <limits>

#include "game/common/game_context.h"
#include "game/sound/game_sound.h"
#include "game/app/input_router.h"
#include "game/common/input_hub.h"
#include "game/app/page_notice.h"
#include "game/app/settings_notice.h"
#include "game/dialogs/dialog_switch.h"
#include "game/screen/game_screen.h"

void CUpdateGameFrame::invoke(float elapsedMs, bool active) {
    // Only the name entry takes typed text.
    if (qf::platform::Platform* platform = qf::platform::current())
        platform->setTextInput(context_.dialogs->openDialogSlot() == velmora::kNameEntrySlot);
    settingsNotice_.showIfDue();
    velmora::showPageNoticeIfDue(*context_.dialogs);
    router_.update(active ? elapsedMs : 0.0f);
    if (!active) router_.reset();
    // The music waits with the game: unfocused or paused.
    if (velmora::CGameSound* sound = context_.sound)
        sound->holdMusic(!active || context_.input.playPaused());
    if (CGameScreen* screen = context_.gameScreen) screen->update(elapsedMs, active);
}

double gameStillTime(const velmora::GameContext& context, const velmora::CInputRouter& router) {
    // A held direction repeats; the name entry's caret blinks; the help
    // dialog's pictures turn.
    if (router.repeatHeld()) return 0.0;
    const velmora::DialogSlot open = context.dialogs->openDialogSlot();
    if (open == velmora::kNameEntrySlot || open == velmora::kHelpSlot) return 0.0;
    const CGameScreen* screen = context.gameScreen;
    return screen ? screen->stillFor() : std::numeric_limits<double>::infinity();
}

void CDrawOpenDialog::invoke(float elapsedMs, bool active) {
    if (CGameScreen* screen = context_.gameScreen) screen->postRender(elapsedMs, active);
}

// Closing the window during a game keeps it for the next start.
void CSaveOnClose::invoke(float, bool) {
    if (CGameScreen* screen = context_.gameScreen) screen->saveGame();
}
