/*
 * Steps through, checks and writes UTF-8, taking a byte that starts no whole sequence as one
 * Latin-1 character. The strict decoding sits in one helper, sequence: isValid fails where it
 * fails, while next falls back to the single byte. previous and fitBytes move by next, so they
 * agree with it on where characters begin. fromStored joins the two sides, keeping valid text and
 * passing the bytes of other text through append.
 */
#include "framework/platform/utf8.h"

namespace qf::utf8 {

namespace {

// The whole sequence of two to four bytes at `p`, or 0: a lead byte
// without its continuations, an overlong form, a surrogate or a code
// beyond U+10FFFF is no character.
std::size_t sequence(const unsigned char* p, std::size_t left, std::uint32_t& code) {
    // A stray continuation byte (10xxxxxx) matches none of the lead patterns and gets length 0.
    const std::size_t length = (p[0] & 0xE0) == 0xC0   ? 2
                               : (p[0] & 0xF0) == 0xE0 ? 3
                               : (p[0] & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || length > left) return 0;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2 82 AC
    // starts with 0x02, becomes 0x82 and ends as 0x20AC.
    std::uint32_t c = p[0] & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        c = c << 6 | (p[i] & 0x3Fu);
    }
    // Indexed by length, the least code that needs that many bytes: C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    code = c;
    return length;
}

}  // namespace

std::size_t next(const char* text, std::size_t length, std::size_t at, std::uint32_t& code) {
    const auto* p = reinterpret_cast<const unsigned char*>(text) + at;
    if (p[0] >= 0x80) {
        if (const std::size_t n = sequence(p, length - at, code)) return n;
    }
    code = p[0];
    return 1;
}

std::size_t previous(const char* text, std::size_t end) {
    // A sequence is at most four bytes long; the first start that reads
    // exactly to `end` is the character before it.
    for (std::size_t back = end < 4 ? end : 4; back > 1; --back) {
        std::uint32_t code = 0;
        // Passing `end` as the length keeps a sequence from running past it. In "a\xC3\xA9" with
        // end 3, three back reads only "a", two back reads exactly two bytes, so the answer is 1.
        if (next(text, end, end - back, code) == back) return end - back;
    }
    return end - 1;
}

bool isValid(const char* text, std::size_t length) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t at = 0; at < length;) {
        std::uint32_t code = 0;
        if (p[at] < 0x80) {
            ++at;
            continue;
        }
        const std::size_t n = sequence(p + at, length - at, code);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

void append(std::string& out, std::uint32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // The shift binds tighter than the or: 0xE9 gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string fromStored(const char* text, std::size_t length) {
    if (isValid(text, length)) return std::string(text, length);
    // UTF-8 cut inside its last character (by a writer that counted
    // bytes) loses that character only.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    // A cut character leaves at most three bytes, so the search for its lead goes no further back.
    // Only the nearest byte that is no continuation is examined.
    for (std::size_t back = 1; back <= 3 && back <= length; ++back) {
        const unsigned char lead = p[length - back];
        if ((lead & 0xC0) == 0x80) continue;
        const std::size_t needs = (lead & 0xE0) == 0xC0   ? 2
                                  : (lead & 0xF0) == 0xE0 ? 3
                                  : (lead & 0xF8) == 0xF0 ? 4
                                                          : 0;
        const std::size_t kept = length - back;
        // The lead must promise more bytes than are left: C3 A9 E2 82 has a lead needing 3 with 2
        // there, so C3 A9 is kept.
        if (needs > back && isValid(text, kept)) {
            bool wide = false;
            for (std::size_t i = 0; i < kept; ++i) wide = wide || p[i] >= 0x80;
            // Only text that is UTF-8 elsewhere: "ab\xC3" could be Latin-1.
            if (wide) return std::string(text, kept);
        }
        break;
    }
    std::string out;
    // Bytes from 0x80 up become two bytes each, so the result can be up to twice as long.
    for (std::size_t i = 0; i < length; ++i) append(out, static_cast<unsigned char>(text[i]));
    return out;
}

std::size_t fitBytes(const char* text, std::size_t length, std::size_t room) {
    std::size_t fits = 0;
    for (std::size_t at = 0; at < length;) {
        std::uint32_t code = 0;
        const std::size_t n = next(text, length, at, code);
        // With "a\xC3\xA9" and room 2 the second character would end at 3, so the answer stays 1.
        if (at + n > room) break;
        at += n;
        fits = at;
    }
    return fits;
}

bool isPrintable(std::uint32_t code) {
    return code >= 32 && code != 127 && !(code >= 0x80 && code < 0xA0) &&
           !(code >= 0xD800 && code <= 0xDFFF) && code <= 0x10FFFF;
}

}  // namespace qf::utf8
