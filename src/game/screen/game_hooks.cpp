#include "game/screen/game_hooks.h"

#include "game/sound/game_sound.h"
#include "game/common/globals.h"
#include "game/dialogs/dialog_switch.h"

bool CGameHooks::isDialogOpen() const { return velmora::isDialogOpen(); }

void CGameHooks::openDialog(velmora::DialogSlot slot) { velmora::openDialog(slot); }

void CGameHooks::playSound(velmora::SoundSlot slot) { velmora::playGameSound(slot); }
