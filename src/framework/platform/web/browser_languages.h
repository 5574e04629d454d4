// The browser's preferred languages (navigator.languages, BCP 47 tags such
// as "de-DE" or "zh-Hant-TW") as the desktop's LANGUAGE list ("de_DE:zh_TW"),
// so that the game picks its language the same way in both homes.
#pragma once

#include <string>
#include <vector>

namespace qf::platform::web {

// Tags that are no language name (empty, odd characters) are left out.
std::string languageList(const std::vector<std::string>& tags);

}  // namespace qf::platform::web
