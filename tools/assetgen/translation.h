// The texts of the pictures in the language being drawn. Texts are written
// in English in the painters, wrapped in tr() (or N_() in tables that are
// translated later), so xgettext finds them for the catalog template; the
// translations come from the po/ catalogs, read here without libintl.
#pragma once

#include <map>
#include <string>

// Marks a text for the template where it is not translated on the spot.
#define N_(text) text

namespace assetgen {

// One language's translations by English text, as a .po file holds them.
// Fuzzy and empty translations are left out, so their English shows.
class Catalog {
public:
    // False, with `error` saying where, when the file cannot be read or is
    // not a catalog.
    bool read(const std::string& path, std::string& error);
    // Reads catalog text; `name` only names it in errors.
    bool parse(const std::string& text, const std::string& name, std::string& error);

    const std::string* find(const std::string& english) const;
    std::size_t size() const { return messages_.size(); }

private:
    std::map<std::string, std::string> messages_;
};

// The catalog the painters draw in; null draws English.
void useCatalog(const Catalog* catalog);
// The translation of `english` in the catalog in use, or `english` itself.
const char* tr(const char* english);

}  // namespace assetgen
