// The text pictures in every language of po/LINGUAS: each language's
// archive res/lang/<code>.dat holds only the pictures that differ from the
// English ones; the game lays it over res/images.dat.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/album.h"

namespace assetgen {

// Every picture that holds text, drawn in the catalog in use.
void addTextPictures(Album& album);

// The language codes of a LINGUAS file, in its order; false when it cannot
// be read.
bool readLinguas(const std::filesystem::path& file, std::vector<std::string>& codes);

// The pictures of each language that differ from `english`, by code.
using LanguageAlbums = std::map<std::string, Album>;

// Draws every language of `poDir`/LINGUAS. False, with the reason on
// standard error, when a catalog cannot be read or a language has no
// choice in the options; texts that do not fit are fit::misfits().
bool drawLanguages(const std::filesystem::path& poDir, const Album& english,
                   LanguageAlbums& languages);
// Writes res/lang/<code>.dat (at 1x; <code>@2x.dat at 2x...) for each
// language.
bool writeLanguages(const std::filesystem::path& res, const LanguageAlbums& languages, int scale);
// Writes an archive of `album` beside `target` and renames it over it, so
// an interrupted build never leaves a torn archive that looks up to date.
bool writeArchive(const std::filesystem::path& target, const Album& album);

}  // namespace assetgen
