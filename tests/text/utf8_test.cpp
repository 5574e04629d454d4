// UTF-8 one character at a time, with Latin-1 for any byte outside a
// sequence: what names, the entry and the fonts read text by.
#include "framework/platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Decodes the text from front to back by adding each length `next` returns to `at`, and checks at
// each step that `previous` undoes the move.
std::vector<std::uint32_t> characters(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t code = 0;
        const std::size_t n = qf::utf8::next(text.data(), text.size(), at, code);
        EXPECT_GE(n, 1u);
        // Stepping back from the character's end finds its start again.
        EXPECT_EQ(qf::utf8::previous(text.data(), at + n), at) << text;
        at += n;
        out.push_back(code);
    }
    return out;
}

TEST(Utf8, CharactersAndTheirBytes) {
    using Codes = std::vector<std::uint32_t>;
    // A broken sequence isn't skipped or replaced: each of its bytes comes out as its own Latin-1
    // code, so "a\xE2\x82" gives 'a', 0xE2, 0x82 while `valid` is false.
    struct Case {
        const char* what;
        std::string text;
        Codes codes;
        bool valid;
    } cases[] = {
        {"ASCII", "Ann", {'A', 'n', 'n'}, true},
        {"two, three and four bytes",
         "\xC5\x81\xE2\x82\xAC\xF0\x9F\x8D\x8E",
         {0x141, 0x20AC, 0x1F34E},
         true},
        {"Latin-1 bytes", "J\xFCrgen", {'J', 0xFC, 'r', 'g', 'e', 'n'}, false},
        {"cut short", "a\xE2\x82", {'a', 0xE2, 0x82}, false},
        {"overlong", "\xC0\xAF", {0xC0, 0xAF}, false},
        {"a surrogate", "\xED\xA0\x80", {0xED, 0xA0, 0x80}, false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(characters(c.text), c.codes);
        EXPECT_EQ(qf::utf8::isValid(c.text.data(), c.text.size()), c.valid);
        std::string back;
        for (std::uint32_t code : c.codes) qf::utf8::append(back, code);
        // Only valid text comes back byte for byte. The Latin-1 byte 0xFC decodes to code 0xFC,
        // which UTF-8 writes as the two bytes C3 BC.
        if (c.valid) {
            EXPECT_EQ(back, c.text);
        }
    }
}

TEST(Utf8, StoredTextAndCuts) {
    // The last two rows both end in a lone C3: after the whole sequence C3 A9 it is dropped as a
    // cut letter, but after plain ASCII it becomes C3 83. The "Ren" literals are split because the
    // hex escape would otherwise take in the following 'e'.
    struct Case {
        const char* what;
        std::string stored, utf8;
    } cases[] = {
        {"UTF-8 stays", "\xD0\x98\xD0\xB2", "\xD0\x98\xD0\xB2"},
        {"Latin-1 becomes UTF-8",
         "Ren\xE9"
         "e",
         "Ren\xC3\xA9"
         "e"},
        {"UTF-8 cut in its last letter loses it", "\xC3\xA9t\xC3", "\xC3\xA9t"},
        {"a lone byte at the end is Latin-1", "ab\xC3", "ab\xC3\x83"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qf::utf8::fromStored(c.stored.data(), c.stored.size()), c.utf8);
    }
    const std::string name = "a\xD0\x98\xE2\x82\xAC";  // 1 + 2 + 3 bytes
    // Indexed by `room`. Characters end at bytes 1, 3 and 6, so a room of 5 gives 3, and 7 gives
    // the whole length, 6.
    const std::size_t fits[] = {0, 1, 1, 3, 3, 3, 6, 6};
    for (std::size_t room = 0; room < 8; ++room)
        EXPECT_EQ(qf::utf8::fitBytes(name.data(), name.size(), room), fits[room]) << room;
}

}  // namespace
