// The "Player Name" value (64 bytes of zero-terminated text, stored as
// binary) and the web-site link built from the "Affiliate ID" string.
#pragma once

#include <cstddef>
#include <string>

#include "game/persistence/settings_store.h"
#include "game/persistence/store_batch.h"

namespace velmora {

constexpr std::size_t kPlayerNameSize = 64;

// Names are UTF-8; a value written before they were (Latin-1) reads as it
// always did, its letters now in UTF-8. They come from a file a person can
// edit: in the first `size` bytes of `name`, up to its terminator, every
// character the game would not show (a control code) becomes '?', so
// control codes never reach the bitmap font. Replacing rather than dropping
// keeps a name that was there from turning into an empty one, which the
// game reads as no name at all. The result is cut by whole characters to
// `size` less its terminator; the bytes a shorter result frees become zero.
void makeNamePrintable(char* name, std::size_t size);

// Reads the stored name into `buffer` of `size` bytes, as makeNamePrintable
// leaves it and cut by whole characters to 63 bytes, so that it always fits
// the value again. A name whose write failed in this run is read in place of
// the stored one. The result is always terminated; on failure it is empty.
void readPlayerName(char* buffer, std::size_t size, const CSettingsStore& store);

// Stores `name`, cut by whole characters to 63 bytes of UTF-8 and padded
// with zero bytes to 64. False when the write failed: `store` then keeps the
// name for the rest of the run, so that the game goes on with it.
bool writePlayerName(const char* name, const CSettingsStore& store);
void writePlayerName(const char* name, StoreBatch& batch);

// `name` without the spaces at either end; empty for a name of spaces only.
std::string trimmedName(const char* name);

// The game's web site, a build setting.
const char* webSiteAddress();

// The web-site address followed by "/index.php?affiliate=" and the stored
// identifier, when one is stored and not empty; otherwise false and `link`
// is empty. The identifier is percent-encoded so that it cannot change the
// address beyond its own query value.
bool readAffiliateLink(std::string& link, const CSettingsStore& store);

}  // namespace velmora
