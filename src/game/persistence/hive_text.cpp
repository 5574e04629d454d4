// The hive's text form: reading a file written by us, by Wine or by hand,
// and writing one that reads back the same.
#include <algorithm>
#include <cstdio>

#include "game/persistence/hive.h"

namespace velmora {

namespace {

constexpr char kHeader[] = "; Velmora per-user registry";

// A table rather than comparisons: hex lists are most of a hive's text.
constexpr struct HexDigits {
    // Holds -1 for a character that is no hex digit, so a single sign test tells a digit from
    // anything else. The constructor runs at compile time, and its `value()` gives the array
    // defined contents before the loops fill it.
    signed char value[256];
    constexpr HexDigits() : value() {
        for (int c = 0; c < 256; ++c) value[c] = -1;
        for (int d = 0; d < 10; ++d) value['0' + d] = static_cast<signed char>(d);
        for (int d = 0; d < 6; ++d) {
            value['a' + d] = static_cast<signed char>(10 + d);
            value['A' + d] = static_cast<signed char>(10 + d);
        }
    }
} kHexDigits;

// The cast matters: where plain `char` is signed, a byte such as 0xE9 would be a negative index
// into the table.
int hexDigit(char c) { return kHexDigits.value[static_cast<unsigned char>(c)]; }

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a quoted string at the start of `s` (which begins with '"'); leaves
// `s` after the closing quote. False when it is not properly closed.
bool readQuoted(std::string_view& s, std::string* out) {
    // The opening quote is taken for granted, not checked: scanning starts at index 1, so callers
    // must look at the first character before calling. On failure `s` is not advanced and `out`
    // may hold part of the string.
    out->clear();
    std::size_t i = 1;
    while (i < s.size()) {
        const char c = s[i++];
        if (c == '"') {
            s.remove_prefix(i);
            return true;
        }
        // Other bytes are taken as they are, so UTF-8 text needs no escapes.
        if (c != '\\') {
            out->push_back(c);
            continue;
        }
        if (i >= s.size()) return false;
        const char e = s[i++];
        switch (e) {
            case '\\':
                out->push_back('\\');
                break;
            case '"':
                out->push_back('"');
                break;
            case 'n':
                out->push_back('\n');
                break;
            case 'r':
                out->push_back('\r');
                break;
            case 't':
                out->push_back('\t');
                break;
            case '0':
                out->push_back('\0');
                break;
            case 'x': {
                // Exactly two digits must follow: \x1f gives 1 * 16 + 15 = 31. The size is checked
                // first, since `s` may end right after the x.
                if (i + 2 > s.size()) return false;
                const int hi = hexDigit(s[i]);
                const int lo = hexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) return false;
                out->push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                break;
            }
            // An unknown escape fails the whole string instead of being kept as typed, so the line
            // counts as not understood and no altered value gets in.
            default:
                return false;
        }
    }
    return false;
}

// The inverse of readQuoted. Line breaks have to be escaped because LineSplitter would cut the
// value at them, and a raw NUL would make parseHive drop the line; NUL goes out as \x00. `c` is
// unsigned so that bytes from 0x80 up do not compare below 0x20 and are written unchanged.
void writeQuoted(std::string& out, std::string_view s) {
    static const char digits[] = "0123456789abcdef";
    out.push_back('"');
    for (unsigned char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    out.push_back(digits[c >> 4]);
                    out.push_back(digits[c & 15]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

// "hh,hh,hh" with optional spaces; an empty list is a value of no bytes.
bool readHexList(std::string_view s, std::vector<std::uint8_t>* out) {
    out->clear();
    // A byte takes three characters with its comma, except the last: "01,02,03" has 8 characters,
    // and 8 / 3 + 1 = 3 bytes.
    out->reserve(s.size() / 3 + 1);
    const char* p = s.data();
    const char* const end = p + s.size();
    while (p != end && blank(*p)) ++p;
    if (p == end) return true;
    while (true) {
        if (end - p < 2) return false;
        const int hi = hexDigit(p[0]);
        const int lo = hexDigit(p[1]);
        // Since -1 has its sign bit set, the OR is negative as soon as either digit is bad.
        if ((hi | lo) < 0) return false;
        out->push_back(static_cast<std::uint8_t>(hi * 16 + lo));
        p += 2;
        while (p != end && blank(*p)) ++p;
        if (p == end) return true;
        // A comma promises another byte, so a list ending in one, such as "01,", fails the length
        // test at the top of the next round.
        if (*p++ != ',') return false;
        while (p != end && blank(*p)) ++p;
    }
}

bool readValueData(std::string_view s, HiveValue* value) {
    if (!s.empty() && s.front() == '"') {
        std::string text;
        // readQuoted has moved `s` past the closing quote, so what remains may only be blanks. The
        // bytes are stored without a terminating NUL.
        if (!readQuoted(s, &text) || !trim(s).empty()) return false;
        value->type = kRegString;
        value->data.assign(text.begin(), text.end());
        return true;
    }
    if (s.substr(0, 6) == "dword:") {
        s.remove_prefix(6);
        // Exactly eight digits are required, so the shifts below can neither overflow 32 bits nor
        // leave a short number open to doubt.
        if (s.size() != 8) return false;
        std::uint32_t v = 0;
        for (char c : s) {
            const int d = hexDigit(c);
            if (d < 0) return false;
            v = v << 4 | std::uint32_t(d);
        }
        value->type = kRegDword;
        // Stored low byte first, whatever the machine's own order: dword:00000102 becomes the
        // bytes 02 01 00 00.
        value->data = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                       std::uint8_t(v >> 24)};
        return true;
    }
    if (s.substr(0, 4) == "hex:") {
        value->type = kRegBinary;
        return readHexList(s.substr(4), &value->data);
    }
    if (s.substr(0, 4) == "hex(") {
        const std::size_t close = s.find("):");
        // `close` is the index of the bracket after the type. 4 means that no digits were given,
        // and 12 leaves eight digits, the most a 32-bit type can hold; "hex(7):" has it at 5.
        if (close == std::string_view::npos || close == 4 || close > 12) return false;
        std::uint32_t type = 0;
        for (char c : s.substr(4, close - 4)) {
            const int d = hexDigit(c);
            if (d < 0) return false;
            type = type << 4 | std::uint32_t(d);
        }
        value->type = type;
        return readHexList(s.substr(close + 2), &value->data);
    }
    return false;
}

// Splits the text at "\n", "\r\n" or a lone "\r". The next "\n" is kept
// between lines, so that a file of lone "\r"s is not searched to its end
// for every line.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view text)
        : text_(text), newline_(std::min(text.find('\n'), text.size())) {}

    // `pos_` can end up past the size, since next() steps over a line break that the last line may
    // not have, hence >= and not ==. Ask this before each next(): a start beyond the end makes
    // `substr` throw.
    bool done() const { return pos_ >= text_.size(); }

    std::string_view next() {
        if (newline_ < pos_) newline_ = std::min(text_.find('\n', pos_), text_.size());
        std::size_t end = newline_;
        std::size_t after = end + 1;
        const std::size_t cr = text_.substr(pos_, end - pos_).find('\r');
        if (cr != std::string_view::npos) {
            end = pos_ + cr;
            // A "\r" directly before the "\n" is one break with it: in "a\r\nb" the "\r" is at 1
            // and the "\n" at 2, so the next line starts at 3. In "a\rb" it starts at 2.
            after = end + 1 == newline_ ? end + 2 : end + 1;
        }
        const std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = after;
        return line;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t newline_;  // of the line at pos_, or the text's end
};

}  // namespace

// Feeds logical lines into the hive one at a time, remembering the section they belong to. Trouble
// only ever turns `clean` off; reading goes on, so one bad line does not cost the good ones after
// it.
class HiveLineReader {
public:
    explicit HiveLineReader(HiveParse* result) : r_(*result) {}

    void line(std::string_view text) {
        text = trim(text);
        if (text.empty() || text.front() == ';' || text.front() == '#') return;
        if (text == "WINE REGISTRY Version 2") return;
        if (text.front() == '[') {
            section(text);
        } else if (text.front() == '"' || text.front() == '@') {
            valueLine(text);
        } else {
            r_.clean = false;
        }
    }

private:
    void section(std::string_view text) {
        // Anything after the closing bracket (Wine puts a time stamp there)
        // is ignored; the name itself may not hold a bare ']'.
        const std::size_t close = text.find(']');
        // Cleared before anything can fail. Otherwise the values under a section that was refused
        // would land in the key read before it.
        current_ = nullptr;
        if (close == std::string_view::npos) {
            r_.clean = false;
            return;
        }
        std::string path;
        std::string_view name = text.substr(1, close - 1);
        for (std::size_t i = 0; i < name.size(); ++i) {
            // Backslashes come doubled in a section name, as serializeKey writes them, and each
            // pair becomes one in the path; a single one is an error.
            if (name[i] == '\\') {
                if (i + 1 >= name.size() || name[i + 1] != '\\') {
                    r_.clean = false;
                    return;
                }
                ++i;
            }
            path.push_back(name[i]);
        }
        current_ = r_.hive.make(path);
        if (!current_) r_.clean = false;
    }

    void valueLine(std::string_view text) {
        std::string name;
        // With "@" the name stays empty, which is how the key's default value is held;
        // writeKeyText turns an empty name back into "@".
        if (text.front() == '@') {
            text.remove_prefix(1);
        } else if (!readQuoted(text, &name)) {
            r_.clean = false;
            return;
        }
        text = trim(text);
        HiveValue value;
        if (!current_ || text.empty() || text.front() != '=' ||
            !readValueData(trim(text.substr(1)), &value)) {
            r_.clean = false;
            return;
        }
        if (!r_.hive.setValueIn(*current_, name, std::move(value))) r_.clean = false;
    }

    HiveParse& r_;
    Hive::Key* current_ = nullptr;  // the key of the section being read
};

// Collects the text and hands it on in pieces.
struct Hive::Writer {
    static constexpr std::size_t kPiece = 64 * 1024;
    const std::function<bool(std::string_view)>& write;
    std::string text;

    bool flushIfFull() { return text.size() < kPiece || flush(); }
    // Appends `more`, handing on each piece as it fills.
    bool add(std::string_view more) {
        // Pieces handed on here are exactly kPiece long. With 65000 bytes held and 1000 more to
        // add, 536 fill the piece to 65536, it is flushed, and the other 464 start the next one.
        while (text.size() + more.size() >= kPiece) {
            const std::size_t room = kPiece - text.size();
            text.append(more.substr(0, room));
            more.remove_prefix(room);
            if (!flush()) return false;
        }
        text.append(more);
        return true;
    }
    bool flush() {
        const bool ok = write(text);
        text.clear();
        return ok;
    }
};

namespace {

// A key's own lines: its section when it has values or is a leaf (parents
// are implied), then its values.
void writeKeyText(
    std::string& out, const std::string& path, bool leaf,
    const std::map<std::string, std::pair<std::string, HiveValue>, std::less<>>& values) {
    static const char digits[] = "0123456789abcdef";
    // A parent without values can be left out because its children's paths name it, but an empty
    // leaf would vanish from the file without this line.
    if (!values.empty() || leaf) {
        out += '[';
        out += path;
        out += "]\n";
    }
    for (const auto& [folded, named] : values) {
        const auto& [name, value] = named;
        if (name.empty()) {
            out += '@';
        } else {
            writeQuoted(out, name);
        }
        out += '=';
        if (value.type == kRegString) {
            writeQuoted(out, std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                              value.data.size()));
        } else {
            if (value.type == kRegBinary) {
                out += "hex:";
            } else {
                char prefix[24];
                // The type is written in hex, as readValueData expects it. The longest form,
                // "hex(ffffffff):", is 14 characters and fits the buffer with its terminator.
                std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
                out += prefix;
            }
            for (std::size_t i = 0; i < value.data.size(); ++i) {
                if (i) out += ',';
                out += digits[value.data[i] >> 4];
                out += digits[value.data[i] & 15];
            }
        }
        out += '\n';
    }
}

}  // namespace

bool Hive::serializeKey(const Key& key, std::string& path, Writer& w) const {
    // The text made for a key is kept and used again by later calls. It contains the full path and
    // depends on whether the key has children, so a change to either, or to the values, must reset
    // `textMade`.
    if (!key.textMade) {
        key.text.clear();
        writeKeyText(key.text, path, key.children.empty(), key.values);
        key.textMade = true;
    }
    if (!w.add(key.text)) return false;
    for (const auto& [folded, child] : key.children) {
        const std::size_t length = path.size();
        path += "\\\\";
        path += child->name;
        if (!serializeKey(*child, path, w)) return false;
        // Cuts the path back to this key, so that the next child is appended to the same prefix
        // and not to its sibling's name.
        path.resize(length);
    }
    return w.flushIfFull();
}

bool Hive::serialize(const std::function<bool(std::string_view)>& write) const {
    Writer w{write, kHeader};
    w.text += '\n';
    std::string path;
    for (const auto& [folded, child] : root_.children) {
        path = child->name;
        if (!serializeKey(*child, path, w)) return false;
    }
    return w.text.empty() || w.flush();
}

bool Hive::serializesTo(std::string_view text) const {
    std::size_t at = 0;
    const bool same = serialize([&](std::string_view piece) {
        // `at` never passes the end of `text`, so the subtraction cannot wrap. Returning false
        // stops the serializing at the first difference.
        if (piece.size() > text.size() - at || text.compare(at, piece.size(), piece) != 0)
            return false;
        at += piece.size();
        return true;
    });
    // All pieces may match while `text` still goes on; only equal lengths make the two the same.
    return same && at == text.size();
}

std::string Hive::serialize() const {
    std::string out;
    serialize([&out](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

HiveParse parseHive(std::string_view text) {
    HiveParse result;
    HiveLineReader parser(&result);
    std::string logical;  // a hex list continued over several lines
    bool skipping = false;
    LineSplitter lines(text);
    while (!lines.done()) {
        const std::string_view line = lines.next();
        if (line.find('\0') != std::string_view::npos) {
            result.clean = false;
            logical.clear();
            continue;
        }
        // Once a line would take the joined text past the limit, nothing more is appended, so
        // `logical` never outgrows kHiveMaxLine. The value is dropped, not read cut short.
        if (logical.size() + line.size() > kHiveMaxLine) {
            result.clean = false;
            skipping = true;
        }
        const std::string_view trimmed = trim(line);
        // The first line must contain "=hex" to be continued, so a comment that happens to end in
        // a backslash does not swallow the line below it. After that the backslash alone decides.
        const bool continues =
            !trimmed.empty() && trimmed.back() == '\\' &&
            (logical.empty() ? trimmed.find("=hex") != std::string_view::npos : true);
        if (!skipping) {
            logical.append(continues ? trimmed.substr(0, trimmed.size() - 1) : line);
        }
        if (continues) continue;
        if (!skipping) parser.line(logical);
        logical.clear();
        skipping = false;
    }
    // Reached with text when the file ends on a continued line. A list broken off after a comma
    // then fails in readHexList, which marks the hive as not clean.
    if (!logical.empty() && !skipping) parser.line(logical);
    return result;
}

}  // namespace velmora
