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
#include "game/common/language_choices.h"
#include "game/common/picture_numbers.h"
#include "game/persistence/language_choice.h"

namespace velmora {

namespace {

// "de_DE.UTF-8@euro" to "de_DE"; "C" and "POSIX" (and their encodings) to
// "en".
std::string bareName(const std::string& locale) {
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return "en";
    return name;
}

bool isEnglish(const std::string& name) { return name == "en" || name.rfind("en_", 0) == 0; }

}  // namespace

std::vector<std::string> localeLanguages(const EnvironmentReader& getenv) {
    std::vector<std::string> wanted;
    if (const char* list = getenv("LANGUAGE")) {
        std::string all = list;
        std::size_t start = 0;
        while (start <= all.size()) {
            const std::size_t end = std::min(all.find(':', start), all.size());
            if (end > start) wanted.push_back(bareName(all.substr(start, end - start)));
            start = end + 1;
        }
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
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
        if (isEnglish(name)) return "";
        if (isShipped(name)) return name;
        const std::string language = name.substr(0, name.find('_'));
        if (isEnglish(language)) return "";
        if (isShipped(language)) return language;
    }
    return "";
}

std::vector<std::string> shippedLanguages() {
    std::vector<std::string> codes;
    for (const LanguageChoice& c : kLanguageChoices)
        if (*c.code && std::strcmp(c.code, "en") != 0) codes.emplace_back(c.code);
    return codes;
}

std::string runLanguage(const CSettingsStore& store, const EnvironmentReader& getenv) {
    const std::string stored = readLanguageChoice(store);
    if (stored == "en") return "";
    for (const auto& code : shippedLanguages())
        if (code == stored) return code;
    return pickLanguage(localeLanguages(getenv), shippedLanguages());
}

namespace {

// Every picture is read and checked before any replaces its default, so a
// damaged archive leaves the English pictures whole. Null, or what is wrong.
const char* layPictures(QF_ImageTableI* base, std::FILE* file, std::vector<int>* laid) {
    QF_ImageDir dir(file, picture::kPictureCount);
    std::vector<std::pair<int, std::unique_ptr<QF_StaticImageI>>> pictures;
    for (int i = 0; i < dir.count(); ++i) {
        QF_DirectoryEntry* entry = dir.entry(i);
        if (entry->recordOffset() == 0) continue;
        dir.imageAt(i);
        std::unique_ptr<QF_StaticImageI> picture = entry->takeImage();
        QF_ImageI* english = base->imageAt(i);
        if (!picture || entry->cutShort()) return "is damaged";
        if (!english || english->width() != picture->width() ||
            english->height() != picture->height())
            return "holds a picture of the wrong size";
        pictures.emplace_back(i, std::move(picture));
    }
    if (pictures.empty()) return "holds no pictures";
    for (auto& [index, picture] : pictures) {
        base->dir().entry(index)->setImage(picture.release());
        if (laid) laid->push_back(index);
    }
    return nullptr;
}

}  // namespace

bool layLanguageArchive(QF_ImageTable* table, const std::string& code, std::vector<int>* laid,
                        int scale) {
    if (laid) laid->clear();
    if (code.empty()) return true;
    auto* base = implOf<QF_ImageTableI>(table);
    if (!base) return false;
    const std::string path =
        qf::platform::resourcePath(qf::images::scaledArchiveName("res/lang/" + code, scale));
    std::FILE* file = qf::platform::openResourceFile(path);
    if (!file) {
        std::fprintf(stderr, "velmora: cannot open %s (%s); the game is shown in English\n",
                     path.c_str(), std::strerror(errno));
        return false;
    }
    const char* fault = nullptr;
    try {
        fault = layPictures(base, file, laid);
    } catch (const std::bad_alloc&) {
        fault = "asks for more memory than there is";
    }
    std::fclose(file);
    if (fault) {
        std::fprintf(stderr, "velmora: %s %s; the game is shown in English\n", path.c_str(), fault);
        return false;
    }
    return true;
}

}  // namespace velmora
