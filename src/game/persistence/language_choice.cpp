/*
 * Loads and stores the language code through the game key, passing it through the same check in
 * both directions, so that a hand-edited value cannot become part of a file path.
 */
#include "game/persistence/language_choice.h"

#include <cstring>

#include "game/persistence/game_key.h"
#include "game/persistence/hive.h"

namespace velmora {

namespace {

constexpr const char* kValue = "Language";
constexpr std::size_t kRoom = 16;

// Letters and '_': the code also names a file, so nothing else
// may reach the path.
bool plainCode(const std::string& code) {
    // "pt_BR" passes with its 5 characters; "../x" fails on its first.
    if (code.empty() || code.size() > 8) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
    return true;
}

}  // namespace

std::string readLanguageChoice(const CSettingsStore& store) {
    char text[kRoom + 1] = {};
    std::size_t length = 0;
    if (openGameKey(store)->query(kValue, text, kRoom, nullptr, &length) != QueryResult::Ok)
        return "";
    // Stops at a NUL, should the stored value include one.
    const std::string code(text, strnlen(text, length));
    return plainCode(code) ? code : "";
}

bool writeLanguageChoice(const std::string& code, const CSettingsStore& store) {
    // Empty is allowed and means following the desktop.
    if (!code.empty() && !plainCode(code)) return false;
    return openGameKey(store)->set(kValue, kRegString, code.data(), code.size());
}

}  // namespace velmora
