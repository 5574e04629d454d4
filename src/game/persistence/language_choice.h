// The "Language" value: the language the player chose in the options, as a
// code of po/LINGUAS ("de", "pt_BR") or "en"; missing or empty when the game
// follows the desktop's language.
#pragma once

#include <string>

#include "game/persistence/settings_store.h"

namespace velmora {

// The stored choice, or empty. A value that is not a plain code (the file
// is the user's to edit) reads as empty.
std::string readLanguageChoice(const CSettingsStore& store);
bool writeLanguageChoice(const std::string& code, const CSettingsStore& store);

}  // namespace velmora
