/*
 * Works out which language's text pictures this run shows and lays them over the default ones. The
 * stored choice or the environment is reduced to a language code, where an empty string stands for
 * English and leaves nothing to lay. At scale 1 an archive's pictures are all checked against the
 * default table before the first one is replaced, so an archive that fails leaves the table as it
 * was.
 */
#include "game/app/language.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "framework/images/image_table.h"
#include "framework/images/picture_scale.h"
#include "framework/platform/resources.h"
#include "game/app/picture_source.h"
#include "game/common/language_choices.h"
#include "game/common/picture_numbers.h"
#include "game/persistence/language_choice.h"

namespace velmora {

namespace {

// "de_DE.UTF-8@euro" to "de_DE"; "C" and "POSIX" (and their encodings) to
// "en".
std::string bareName(const std::string& locale) {
    // With neither mark in the name, find_first_of gives npos and substr keeps the whole string.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return "en";
    return name;
}

// The underscore is part of the prefix, so a longer code that merely begins with "en" is not taken
// for English.
bool isEnglish(const std::string& name) { return name == "en" || name.rfind("en_", 0) == 0; }

}  // namespace

std::vector<std::string> localeLanguages(const EnvironmentReader& getenv) {
    std::vector<std::string> wanted;
    if (const char* list = getenv("LANGUAGE")) {
        std::string all = list;
        std::size_t start = 0;
        // The end is clamped to the size, so the last entry leaves start one past it and ends the
        // loop: for "de:fr", start runs 0, 3, 6 against a size of 5. Empty entries are skipped.
        while (start <= all.size()) {
            const std::size_t end = std::min(all.find(':', start), all.size());
            if (end > start) wanted.push_back(bareName(all.substr(start, end - start)));
            start = end + 1;
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        // A variable that is set but empty counts as unset, and the next one is asked.
        if (value && *value) {
            wanted.push_back(bareName(value));
            break;
        }
    }
    return wanted;
}

std::string pickLanguage(const std::vector<std::string>& wanted,
                         const std::vector<std::string>& shipped) {
    auto isShipped = [&](const std::string& name) {
        for (const auto& s : shipped)
            if (s == name) return true;
        return false;
    };
    for (const auto& name : wanted) {
        if (name.empty()) continue;
        // English needs no archive, so it wins over later wishes: "en" then "de" gives English
        // even where "de" is shipped.
        if (isEnglish(name)) return "";
        if (isShipped(name)) return name;
        // The bare language is tried before the next wish, so "pt_BR" then "fr" settles on "pt" if
        // that is shipped and "pt_BR" is not.
        const std::string language = name.substr(0, name.find('_'));
        if (isEnglish(language)) return "";
        if (isShipped(language)) return language;
    }
    return "";
}

std::vector<std::string> shippedLanguages() {
    std::vector<std::string> codes;
    // Were an entry with an empty code kept, an empty stored choice would match it in runLanguage
    // and the locale would not be asked.
    for (const LanguageChoice& c : kLanguageChoices)
        if (*c.code && std::strcmp(c.code, "en") != 0) codes.emplace_back(c.code);
    return codes;
}

std::string runLanguage(const CSettingsStore& store, const EnvironmentReader& getenv) {
    const std::string stored = readLanguageChoice(store);
    if (stored == "en") return "";
    for (const auto& code : shippedLanguages())
        if (code == stored) return code;
    // Reached when the stored choice is neither English nor the code of a shipped language.
    return pickLanguage(localeLanguages(getenv), shippedLanguages());
}

namespace {

// Every picture is read and checked, and let go again, so a damaged
// archive lays none. Null, or what is wrong.
const char* checkPictures(QF_ImageTableI* base, QF_ImageTableI* language, std::vector<int>* laid) {
    for (int i = 0; i < language->count(); ++i) {
        QF_DirectoryEntry* entry = language->dir().entry(i);
        // A zero offset means the language has no picture under this number, so the default one
        // stays.
        if (entry->recordOffset() == 0) continue;
        bool cutShort = false;
        const std::unique_ptr<QF_StaticImageI> picture = language->dir().readCopy(i, &cutShort);
        if (!picture || cutShort) return "is damaged";
        // The default picture as it stands, or its size alone read.
        QF_DirectoryEntry* own = base->dir().entry(i);
        std::unique_ptr<QF_StaticImageI> read;
        const QF_ImageI* english = own ? own->image() : nullptr;
        if (own && !english) {
            read = base->dir().readCopy(i, nullptr, RecordReader::Pixels::Skipped);
            english = read.get();
        }
        if (!english || english->width() != picture->width() ||
            english->height() != picture->height())
            return "holds a picture of the wrong size";
        laid->push_back(i);
    }
    if (laid->empty()) return "holds no pictures";
    return nullptr;
}

}  // namespace

std::shared_ptr<COpenArchive> openLanguageArchive(QF_ImageTable* table, const std::string& code,
                                                  std::vector<int>* laid, int scale) {
    // Filled apart from laid, which therefore stays empty on every failing path.
    std::vector<int> found;
    if (laid) laid->clear();
    auto* base = implOf<QF_ImageTableI>(table);
    if (code.empty() || !base) return nullptr;
    const std::string path =
        qf::platform::resourcePath(qf::images::scaledArchiveName("res/lang/" + code, scale));
    // At a larger scale the language's pictures of 1x stand in, enlarged.
    const char* then = scale == 1 ? "the game is shown in English" : "its pictures are enlarged";
    std::FILE* file = qf::platform::openResourceFile(path);
    if (!file) {
        std::fprintf(stderr, "velmora: cannot open %s (%s); %s\n", path.c_str(),
                     std::strerror(errno), then);
        return nullptr;
    }
    const char* fault = nullptr;
    std::shared_ptr<COpenArchive> archive;
    try {
        // open takes the stream over and closes it when it fails, so no path below closes it.
        archive = COpenArchive::open(file, picture::kPictureCount);
        if (!archive)
            fault = "is damaged";
        else if (scale == 1)
            fault = checkPictures(base, archive->images(), &found);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like damage, and the caller gets null instead of an
        // exception.
        fault = "asks for more memory than there is";
    }
    if (fault) {
        std::fprintf(stderr, "velmora: %s %s; %s\n", path.c_str(), fault, then);
        return nullptr;
    }
    if (laid) *laid = std::move(found);
    return archive;
}

bool layLanguageArchive(QF_ImageTable* table, const std::string& code, std::vector<int>* laid,
                        int scale) {
    if (laid) laid->clear();
    if (code.empty()) return true;
    std::vector<int> found;
    const std::shared_ptr<COpenArchive> archive = openLanguageArchive(table, code, &found, scale);
    if (!archive) return false;
    // Neither base nor the entries below need a null test: openLanguageArchive has refused a
    // missing table, and checkPictures lists a number only after finding a default picture there.
    auto* base = implOf<QF_ImageTableI>(table);
    for (int index : found)
        base->dir().entry(index)->setImage(archive->images()->dir().readCopy(index).release());
    if (laid) *laid = std::move(found);
    return true;
}

}  // namespace velmora
