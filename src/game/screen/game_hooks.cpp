#include "game/screen/game_hooks.h"

#include "game/app/game_sound.h"
#include "game/app/globals.h"
#include "game/dialogs/dialog_switch.h"

bool CGameHooks::isDialogOpen() const { return velmora::globals().openedDialog != nullptr; }

void CGameHooks::openDialog(velmora::DialogSlot slot) { velmora::openDialog(slot); }

void CGameHooks::playSound(velmora::SoundSlot slot) { velmora::playGameSound(slot); }
