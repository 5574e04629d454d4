#include "game/persistence/player_name.h"

#include <cstring>

#include "game/persistence/game_key.h"

#ifndef VELMORA_WEBSITE
#define VELMORA_WEBSITE "https://velmora.example"
#endif

namespace velmora {

namespace {

constexpr std::size_t kAffiliateRoom = 127;

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

const char* webSiteAddress() { return VELMORA_WEBSITE; }

void makeNamePrintable(char* name, std::size_t size) {
    for (std::size_t i = 0; i < size && name[i] != '\0'; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 32 || c > 126) name[i] = '?';
    }
}

void readPlayerName(char* buffer, std::size_t size, const CSettingsStore& store) {
    if (!buffer || size == 0) return;
    char bytes[kPlayerNameSize] = {};
    std::size_t length = 0;
    if (openGameKey(store)->query("Player Name", bytes, sizeof bytes, nullptr, &length) !=
        QueryResult::Ok) {
        buffer[0] = '\0';
        return;
    }
    const std::size_t text = strnlen(bytes, length);
    const std::size_t kept = text < size - 1 ? text : size - 1;
    std::memcpy(buffer, bytes, kept);
    buffer[kept] = '\0';
    makeNamePrintable(buffer, kept);
}

void writePlayerName(const char* name, StoreBatch& batch) {
    char bytes[kPlayerNameSize] = {};
    if (name) std::memcpy(bytes, name, strnlen(name, kPlayerNameSize - 1));
    batch.set("Player Name", kRegBinary, bytes, sizeof bytes);
}

bool writePlayerName(const char* name, const CSettingsStore& store) {
    StoreBatch batch(store);
    writePlayerName(name, batch);
    return batch.commit();
}

bool readAffiliateLink(std::string& link, const CSettingsStore& store) {
    link.clear();
    char id[kAffiliateRoom + 1] = {};
    std::size_t length = 0;
    if (openGameKey(store)->query("Affiliate ID", id, kAffiliateRoom, nullptr, &length) !=
        QueryResult::Ok) {
        return false;
    }
    const std::size_t text = strnlen(id, length);
    if (text == 0) return false;
    static const char digits[] = "0123456789ABCDEF";
    link = std::string(webSiteAddress()) + "/index.php?affiliate=";
    for (std::size_t i = 0; i < text; ++i) {
        const auto c = static_cast<unsigned char>(id[i]);
        if (unreserved(c)) {
            link += static_cast<char>(c);
        } else {
            link += '%';
            link += digits[c >> 4];
            link += digits[c & 15];
        }
    }
    return true;
}

}  // namespace velmora
