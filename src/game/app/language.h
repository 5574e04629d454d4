// The language of the text pictures: chosen at start-up from the stored
// choice or the locale, and laid over the default (English) archive.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QF_ImageTable;

namespace velmora {

class COpenArchive;
class CSettingsStore;

using EnvironmentReader = std::function<const char*(const char*)>;

// The languages the environment asks for, most wanted first, as gettext
// reads them: the colon-separated LANGUAGE list, then the first set of
// LC_ALL, LC_MESSAGES and LANG. Encodings and modifiers are left off
// ("de_DE.UTF-8@euro" gives "de_DE"); "C" and "POSIX" read as "en".
std::vector<std::string> localeLanguages(const EnvironmentReader& getenv);

// The first wanted language that is shipped, by its full name and then by
// its language alone ("pt_BR", then "pt"); English ("en") ends the search.
// Empty for English.
std::string pickLanguage(const std::vector<std::string>& wanted,
                         const std::vector<std::string>& shipped);

// The shipped languages besides English.
std::vector<std::string> shippedLanguages();

// The language of this run: the stored choice when it names a shipped
// language (or English), else the environment's. Empty for English.
std::string runLanguage(const CSettingsStore& store, const EnvironmentReader& getenv);

// Lays res/lang/<code>.dat over `table`: each of its pictures replaces the
// default one. A language archive that is missing, cut short, or holds a
// picture the default lacks or in another size changes nothing; false, with
// a line on standard error. True for English without reading anything.
// `laid`, when given, receives the numbers of the pictures laid. At a
// larger `scale` the archive is res/lang/<code>@<scale>x.dat, laid over
// the pictures of that scale.
bool layLanguageArchive(QF_ImageTable* table, const std::string& code,
                        std::vector<int>* laid = nullptr, int scale = 1);

// The archive of language `code` kept open for reading its pictures when
// they are drawn, checked as layLanguageArchive checks it (each picture
// read and let go again) and its pictures' numbers in `laid`; null, with
// the line on standard error, where that lays nothing. At a larger
// `scale` only its directory is read (`laid` stays empty): each picture
// is checked when it is first drawn, and one that is not whole or not of
// its size leaves that picture enlarged.
std::shared_ptr<COpenArchive> openLanguageArchive(QF_ImageTable* table, const std::string& code,
                                                  std::vector<int>* laid, int scale = 1);

}  // namespace velmora
