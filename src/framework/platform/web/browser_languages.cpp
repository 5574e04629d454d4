/*
 * Turns the browser's language tags into one colon-separated list, in the order given. Each tag is
 * split at hyphens or underscores, and its language and first region are put into lower and upper
 * case; a tag that yields no name adds nothing.
 */
#include "framework/platform/web/browser_languages.h"

#include <cctype>

namespace qf::platform::web {

namespace {

bool allOf(const std::string& s, int (*test)(int)) {
    for (unsigned char c : s)
        if (!test(c)) return false;
    // An empty part fails every test, so a doubled hyphen before the region drops the whole tag.
    return !s.empty();
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// "pt-BR" to "pt_BR": the language, and the region when there is one (two
// letters or three digits); a script ("Hant") or variant is skipped.
std::string localeName(const std::string& tag) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= tag.size()) {
        // Without a further separator the part ends at the tag's size, and start then passes it
        // and ends the loop. Even an empty tag gives one part, so parts[0] exists.
        const std::size_t end = std::min(tag.find_first_of("-_", start), tag.size());
        parts.push_back(tag.substr(start, end - start));
        start = end + 1;
    }
    const std::string& language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !allOf(language, std::isalpha)) return {};
    std::string name = lower(language);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if ((p.size() == 2 && allOf(p, std::isalpha)) ||
            (p.size() == 3 && allOf(p, std::isdigit))) {
            name += "_" + upper(p);
            break;
        }
        if (!allOf(p, std::isalnum)) return {};
    }
    return name;
}

}  // namespace

std::string languageList(const std::vector<std::string>& tags) {
    std::string list;
    for (const std::string& tag : tags) {
        const std::string name = localeName(tag);
        if (name.empty()) continue;
        if (!list.empty()) list += ':';
        list += name;
    }
    return list;
}

}  // namespace qf::platform::web
