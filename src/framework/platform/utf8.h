// UTF-8 text, one character at a time. Bytes that form no UTF-8 sequence
// read as Latin-1 characters of their own, so text written before names
// were UTF-8 reads as it always did and nothing is ever skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qf::utf8 {

// The character at `text[at]` (at < length) and the bytes it takes (at
// least 1).
std::size_t next(const char* text, std::size_t length, std::size_t at, std::uint32_t& code);
// The start of the character that ends at `end` (0 < end <= length).
std::size_t previous(const char* text, std::size_t end);
// True when every byte belongs to a whole UTF-8 sequence.
bool isValid(const char* text, std::size_t length);
// The bytes of `code` in UTF-8 (nothing for a surrogate or beyond U+10FFFF).
void append(std::string& out, std::uint32_t code);
// The text in UTF-8: valid UTF-8 as it is, anything else read as Latin-1.
std::string fromStored(const char* text, std::size_t length);
// The longest start of `text` of at most `room` bytes that cuts no
// character.
std::size_t fitBytes(const char* text, std::size_t length, std::size_t room);
// A character the game shows: no control character, no surrogate.
bool isPrintable(std::uint32_t code);

}  // namespace qf::utf8
