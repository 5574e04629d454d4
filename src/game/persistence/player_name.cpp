/*
 * Stores the player's name as a fixed block of bytes and builds the affiliate link from a stored
 * ID. Both are cleaned on the way out of the store, not on the way in: names become printable
 * Latin-1, one byte a character, and the ID is percent-encoded.
 */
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

namespace {

// Latin-1 without its two control ranges, 0 to 31 and 127 to 159.
bool printable(unsigned code) {
    return (code >= 32 && code <= 126) || (code >= 160 && code <= 255);
}

// The length of the whole UTF-8 sequence of two to four bytes at `p` (at
// most `left` bytes), with its code point; 0 when there is none.
std::size_t utf8Sequence(const unsigned char* p, std::size_t left, unsigned& code) {
    std::size_t length = (p[0] & 0xE0) == 0xC0   ? 2
                         : (p[0] & 0xF0) == 0xE0 ? 3
                         : (p[0] & 0xF8) == 0xF0 ? 4
                                                 : 0;
    if (length == 0 || length > left) return 0;
    // The mask drops the length bits of the first byte. For C3 A9 it leaves 3, and 3 * 64 + 0x29
    // gives 233, an e with an acute accent.
    code = p[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = code << 6 | (p[i] & 0x3F);
    }
    // Overlong forms are no letter.
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 AF would decode to 0x2F, which is below 0x80, so it is refused.
    return code >= smallest[length] ? length : 0;
}

}  // namespace

// Works in place: a sequence shrinks to one byte, so `out` never passes `i` and no unread byte is
// overwritten. Bytes that form no UTF-8 sequence are taken as Latin-1.
void makeNamePrintable(char* name, std::size_t size) {
    const std::size_t end = strnlen(name, size);
    auto* bytes = reinterpret_cast<unsigned char*>(name);
    std::size_t out = 0;
    for (std::size_t i = 0; i < end;) {
        unsigned code = 0;
        if (const std::size_t length = utf8Sequence(bytes + i, end - i, code)) {
            bytes[out++] = code <= 255 && printable(code) ? static_cast<unsigned char>(code) : '?';
            i += length;
            continue;
        }
        bytes[out++] = printable(bytes[i]) ? bytes[i] : '?';
        ++i;
    }
    // Clears what the shortened name left behind.
    for (std::size_t i = out; i < end; ++i) bytes[i] = 0;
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
    // Keeps a place for the terminator; the check for size 0 above stops `size - 1` from wrapping
    // round.
    const std::size_t kept = text < size - 1 ? text : size - 1;
    std::memcpy(buffer, bytes, kept);
    buffer[kept] = '\0';
    makeNamePrintable(buffer, kept);
}

void writePlayerName(const char* name, StoreBatch& batch) {
    char bytes[kPlayerNameSize] = {};
    // At most kPlayerNameSize - 1 bytes are copied, so the block ends in a zero. A null name
    // stores zeros only.
    if (name) std::memcpy(bytes, name, strnlen(name, kPlayerNameSize - 1));
    batch.set("Player Name", kRegBinary, bytes, sizeof bytes);
}

bool writePlayerName(const char* name, const CSettingsStore& store) {
    StoreBatch batch(store);
    writePlayerName(name, batch);
    return batch.commit();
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
