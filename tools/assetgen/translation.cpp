/*
 * Loads .po translations into a map and looks up drawing texts in it. Reading a file hands its
 * whole text to the parser, which stores each finished entry under its English text. Lookups go
 * through one file-wide catalog pointer that is borrowed, not owned, so the catalog must outlive
 * its use. A pointer returned from a lookup can point into that catalog and ends with it or its
 * next parse.
 */
#include "tools/assetgen/translation.h"

#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

const Catalog* current = nullptr;

// The text of one quoted .po string, its escapes resolved; false when the
// line is not one quoted string.
bool unquote(const std::string& line, std::string& out) {
    // Searching for the last quote lets escaped quotes stay inside. In "abc\" the last quote is
    // itself the escaped one, so the backslash has nothing left to escape and the line is refused.
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || close <= open) return false;
    for (std::size_t i = open + 1; i < close; ++i) {
        char c = line[i];
        if (c == '\\') {
            if (++i >= close) return false;
            switch (line[i]) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '"':
                case '\\':
                    c = line[i];
                    break;
                default:
                    return false;
            }
        }
        // Appending, not assigning, is what joins continuation lines into one text.
        out += c;
    }
    return true;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

bool Catalog::read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

bool Catalog::parse(const std::string& text, const std::string& name, std::string& error) {
    // Entries of an earlier parse go first; after an error the map keeps those finished before the
    // bad line.
    messages_.clear();
    std::istringstream lines(text);
    std::string line, id, str;
    std::string* target = nullptr;
    bool fuzzy = false, nextFuzzy = false, haveEntry = false;
    int number = 0;
    auto finish = [&] {
        // An entry is stored only once the next msgid or the end of the text closes it. The empty
        // msgid, the .po header, is dropped here, and a repeated msgid keeps its last usable
        // translation.
        if (haveEntry && !fuzzy && !id.empty() && !str.empty()) messages_[id] = str;
        id.clear();
        str.clear();
        target = nullptr;
        haveEntry = false;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        line = start == std::string::npos ? "" : line.substr(start);
        if (line.empty()) continue;
        if (line[0] == '#') {
            // The flag comes before its msgid, while the previous entry is still open, so it waits
            // in nextFuzzy.
            if (startsWith(line, "#,") && line.find("fuzzy") != std::string::npos) nextFuzzy = true;
            continue;
        }
        std::string* into = nullptr;
        if (startsWith(line, "msgid ")) {
            finish();
            haveEntry = true;
            fuzzy = nextFuzzy;
            nextFuzzy = false;
            into = &id;
        } else if (startsWith(line, "msgstr ")) {
            into = &str;
        } else if (line[0] == '"' && target) {
            into = target;
        } else {
            // msgctxt and plural forms are not used by the game's texts.
            error = name + ":" + std::to_string(number) + ": not understood: " + line;
            return false;
        }
        // A msgstr before any msgid fails here.
        if (!haveEntry || !unquote(line.substr(line[0] == '"' ? 0 : line.find(' ')), *into)) {
            error = name + ":" + std::to_string(number) + ": bad string";
            return false;
        }
        target = into;
    }
    finish();
    return true;
}

const std::string* Catalog::find(const std::string& english) const {
    auto it = messages_.find(english);
    return it == messages_.end() ? nullptr : &it->second;
}

void useCatalog(const Catalog* catalog) { current = catalog; }

const char* tr(const char* english) {
    // With no catalog, the caller's own pointer comes back, null included.
    if (!current || !english) return english;
    const std::string* found = current->find(english);
    return found ? found->c_str() : english;
}

}  // namespace assetgen
