#include "game/persistence/player_name.h"

#include <algorithm>
#include <cstring>

#include "framework/platform/utf8.h"

#include "game/persistence/game_key.h"

#ifndef VELMORA_WEBSITE
#define VELMORA_WEBSITE "https://velmora.example"
#endif

namespace velmora {

namespace {

constexpr std::size_t kAffiliateRoom = 127;
constexpr char kNameValue[] = "Player Name";

// The value's bytes: `name` cut by whole characters to 63 bytes, padded
// with zero bytes to 64.
std::string storedName(const char* name) {
    char bytes[kPlayerNameSize] = {};
    if (name) {
        const std::size_t length = strnlen(name, kPlayerNameSize * 4);
        std::memcpy(bytes, name, qf::utf8::fitBytes(name, length, kPlayerNameSize - 1));
    }
    return std::string(bytes, sizeof bytes);
}

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

const char* webSiteAddress() { return VELMORA_WEBSITE; }

namespace {

// The name in UTF-8 with every character the game would not show (a
// control code) as '?'.
std::string printableName(const char* name, std::size_t length) {
    const std::string text = qf::utf8::fromStored(name, length);
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t code = 0;
        at += qf::utf8::next(text.data(), text.size(), at, code);
        qf::utf8::append(shown, qf::utf8::isPrintable(code) ? code : '?');
    }
    return shown;
}

}  // namespace

void makeNamePrintable(char* name, std::size_t size) {
    if (!name || size == 0) return;
    const std::size_t end = strnlen(name, size);
    const std::string shown = printableName(name, end);
    // Latin-1 letters take two bytes in UTF-8: the name is cut, by whole
    // characters, to the room it has.
    const std::size_t room = end < size ? size - 1 : size;
    const std::size_t kept = qf::utf8::fitBytes(shown.data(), shown.size(), room);
    std::memcpy(name, shown.data(), kept);
    for (std::size_t i = kept; i < end; ++i) name[i] = 0;
    if (kept < size) name[kept] = 0;
}

void readPlayerName(char* buffer, std::size_t size, const CSettingsStore& store) {
    if (!buffer || size == 0) return;
    char bytes[kPlayerNameSize] = {};
    std::size_t length = 0;
    std::string unsaved;
    if (store.unsaved(kNameValue, &unsaved)) {
        length = std::min(unsaved.size(), sizeof bytes);
        std::memcpy(bytes, unsaved.data(), length);
    } else if (openGameKey(store)->query(kNameValue, bytes, sizeof bytes, nullptr, &length) !=
               QueryResult::Ok) {
        buffer[0] = '\0';
        return;
    }
    const std::string name = printableName(bytes, strnlen(bytes, length));
    // What is read goes back into 64 bytes (a record, the next write).
    const std::size_t room = std::min(size - 1, kPlayerNameSize - 1);
    const std::size_t kept = qf::utf8::fitBytes(name.data(), name.size(), room);
    std::memcpy(buffer, name.data(), kept);
    buffer[kept] = '\0';
}

std::string trimmedName(const char* name) {
    const std::string text = name ? name : "";
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void writePlayerName(const char* name, StoreBatch& batch) {
    const std::string bytes = storedName(name);
    batch.set(kNameValue, kRegBinary, bytes.data(), bytes.size());
}

bool writePlayerName(const char* name, const CSettingsStore& store) {
    StoreBatch batch(store);
    writePlayerName(name, batch);
    if (batch.commit()) {
        store.forgetUnsaved(kNameValue);
        return true;
    }
    // Read back empty, the name would be asked for again and again: the
    // run plays on with the one typed.
    store.keepUnsaved(kNameValue, storedName(name));
    return false;
}

bool readAffiliateLink(std::string& link, const CSettingsStore& store) {
    // Cleared first, so the link is empty whenever the result is false.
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
            // A space becomes "%20", so the ID cannot add parameters of its own to the address.
            link += '%';
            link += digits[c >> 4];
            link += digits[c & 15];
        }
    }
    return true;
}

}  // namespace velmora
