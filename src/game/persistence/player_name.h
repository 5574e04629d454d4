// The "Player Name" value (64 bytes of zero-terminated text, stored as
// binary) and the web-site link built from the "Affiliate ID" string.
#pragma once

#include <cstddef>
#include <string>

#include "game/persistence/settings_store.h"
#include "game/persistence/store_batch.h"

namespace velmora {

constexpr std::size_t kPlayerNameSize = 64;

// Names come from a file a person can edit; the game itself types Latin-1's
// printable characters (32 to 126, 160 to 255), which the bitmap fonts draw.
// In the first `size` bytes of `name`, up to its terminator, a UTF-8
// sequence (a hand-edited file is most likely UTF-8) becomes its Latin-1
// letter, or '?' beyond Latin-1; every other byte outside those ranges
// becomes '?', so control codes never reach the bitmap font. Replacing
// rather than dropping keeps a name that was there from turning into an
// empty one, which the game reads as no name at all. The bytes a shorter
// result frees become zero.
void makeNamePrintable(char* name, std::size_t size);

// Reads the stored name into `buffer` of `size` bytes (at least 65 keeps a
// 64-byte name without a zero whole). The result is always terminated and
// printable; on failure it is empty.
void readPlayerName(char* buffer, std::size_t size, const CSettingsStore& store = settingsStore());

// Stores `name`, cut to 63 characters and padded with zero bytes to 64.
bool writePlayerName(const char* name, const CSettingsStore& store = settingsStore());
void writePlayerName(const char* name, StoreBatch& batch);

// The game's web site, a build setting.
const char* webSiteAddress();

// The web-site address followed by "/index.php?affiliate=" and the stored
// identifier, when one is stored and not empty; otherwise false and `link`
// is empty. The identifier is percent-encoded so that it cannot change the
// address beyond its own query value.
bool readAffiliateLink(std::string& link, const CSettingsStore& store = settingsStore());

}  // namespace velmora
