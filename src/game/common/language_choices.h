// The languages the game ships besides English, in the order the options
// offer them, and the name each is offered under. The asset generator draws
// one language button per choice, so both sides share this table.
#pragma once

#include <cstddef>

#include "game/common/picture_numbers.h"

namespace velmora {

struct LanguageChoice {
    const char* code;  // as in po/LINGUAS; empty for "as the desktop says"
    const char* name;  // in its own language; the first is translated
};

inline constexpr LanguageChoice kLanguageChoices[] = {
    {"", "Automatic"},      {"en", "English"},  {"de", "Deutsch"},    {"es", "Español"},
    {"fr", "Français"},     {"it", "Italiano"}, {"nl", "Nederlands"}, {"pl", "Polski"},
    {"pt_BR", "Português"}, {"ru", "Русский"},
};
inline constexpr std::size_t kLanguageChoiceCount =
    sizeof kLanguageChoices / sizeof kLanguageChoices[0];

// Choice k is shown by the pictures picture::kFirstLanguageButton + 2k
// (normal) and + 2k + 1 (hovered).
static_assert(2 * kLanguageChoiceCount ==
              picture::kLastLanguageButton - picture::kFirstLanguageButton + 1);

}  // namespace velmora
