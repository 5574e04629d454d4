/*
 * Holds a zero-terminated byte string in a buffer of its own, with its length capped at
 * kMaxLength. length_ counts the final zero, so an empty string has length 1, and capacity_ is
 * never below length_ once construction is done. Most changes build a new buffer before the old
 * one is freed; assigning text that fits reuses the buffer instead. write and read carry the same
 * length, zero included, through a stream.
 */
#include "framework/core/qf_string.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

// Bytes of `text` that fit beside the zero, keeping `room` bytes for it.
std::int32_t fittingBytes(const char* text, std::int32_t room) {
    // Null text counts as empty, and strnlen reads no further than `room`, so longer text is cut
    // rather than refused.
    if (!text || room <= 0) return 0;
    return static_cast<std::int32_t>(strnlen(text, static_cast<std::size_t>(room)));
}

}  // namespace

QF_String::QF_String() : text_(new char[1]{0}), length_(1), capacity_(1) {}

// text_ starts as null because replace deletes the old buffer.
QF_String::QF_String(const char* text) : text_(nullptr), length_(0), capacity_(0) {
    replace(text, fittingBytes(text, kMaxLength - 1));
}

QF_String::QF_String(const QF_String& other) : text_(nullptr), length_(0), capacity_(0) {
    replace(other.text_, other.length_ - 1);
}

QF_String::QF_String(std::int32_t number) : text_(nullptr), length_(0), capacity_(0) {
    // The longest value, -2147483648, needs 11 characters and the zero.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(number));
    replace(digits, n);
}

QF_String::~QF_String() { delete[] text_; }

void QF_String::replace(const char* text, std::int32_t bytes) {
    // Built before the old buffer goes, so `text` may point into it.
    char* buffer = new char[static_cast<std::size_t>(bytes) + 1];
    if (bytes > 0) std::memcpy(buffer, text, static_cast<std::size_t>(bytes));
    buffer[bytes] = 0;
    delete[] text_;
    text_ = buffer;
    // The buffer fits exactly, so spare room gained by an earlier assignment is gone.
    length_ = capacity_ = bytes + 1;
}

QF_String& QF_String::operator=(const QF_String& other) {
    if (this != &other) replace(other.text_, other.length_ - 1);
    return *this;
}

QF_String& QF_String::operator=(const char* text) {
    const std::int32_t bytes = fittingBytes(text, kMaxLength - 1);
    if (bytes + 1 <= capacity_) {
        // memmove, because `text` may point into this very buffer, as when a string is assigned
        // its own tail.
        if (bytes > 0) std::memmove(text_, text, static_cast<std::size_t>(bytes));
        text_[bytes] = 0;
        length_ = bytes + 1;
        return *this;
    }
    // Room to grow into, up to the limit.
    const std::int32_t length = bytes + 1;
    // A text of 6 bytes has length 7 and gets 14 bytes, so later assignments of up to 13 bytes
    // need no allocation.
    const std::int32_t capacity = std::min(2 * length, kMaxLength);
    char* buffer = new char[static_cast<std::size_t>(capacity)];
    std::memcpy(buffer, text, static_cast<std::size_t>(bytes));
    buffer[bytes] = 0;
    delete[] text_;
    text_ = buffer;
    length_ = length;
    capacity_ = capacity;
    return *this;
}

QF_String& QF_String::operator=(std::int32_t number) {
    *this = QF_String(number);
    return *this;
}

void QF_String::append(const QF_String& other) { append(other.text_); }

void QF_String::append(const char* text) {
    // length_ already includes the zero, so the result can reach kMaxLength but not pass it; what
    // does not fit is dropped.
    const std::int32_t added = fittingBytes(text, kMaxLength - length_);
    if (added == 0) return;
    const std::int32_t length = length_ + added;
    char* buffer = new char[static_cast<std::size_t>(length)];
    std::memcpy(buffer, text_, static_cast<std::size_t>(length_ - 1));
    // Starts on the old zero: adding 3 bytes to a text of 5 (length_ 6) writes them at 5 to 7 and
    // the new zero at 8.
    std::memcpy(buffer + length_ - 1, text, static_cast<std::size_t>(added));
    buffer[length - 1] = 0;
    delete[] text_;
    text_ = buffer;
    length_ = capacity_ = length;
}

void QF_String::append(char character) {
    // A zero character makes an empty text, so nothing is appended.
    const char text[2] = {character, 0};
    append(text);
}

void QF_String::removeLast() {
    // Length 1 is the zero alone, which must stay.
    if (length_ <= 1) return;
    --length_;
    text_[length_ - 1] = 0;
}

void QF_String::toLower() {
    for (std::int32_t i = 0; i < length_ - 1; ++i) {
        // tolower is undefined for negative values other than EOF, so bytes above 127 go through
        // unsigned char where char is signed.
        text_[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[i])));
    }
}

void QF_String::toUpper() {
    for (std::int32_t i = 0; i < length_ - 1; ++i) {
        text_[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[i])));
    }
}

void QF_String::capitalize() {
    toLower();
    if (length_ > 1)
        text_[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[0])));
}

bool QF_String::endsWith(const QF_String& other) const {
    // Both lengths count the zero, so the zeros line up as well.
    if (length_ < other.length_) return false;
    // For "board.png" (length 10) and ".png" (length 5) the last 5 bytes are compared, from index
    // 5. An empty `other` compares only the zeros and so matches.
    return std::memcmp(text_ + (length_ - other.length_), other.text_,
                       static_cast<std::size_t>(other.length_)) == 0;
}

std::int32_t QF_String::toInt() const {
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number; without digits the result is 0. The clamp matters where long is wider than 32 bits.
    const long value = std::strtol(text_, nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

void QF_String::format(const char* format, ...) {
    // Formatting goes here first, so an argument may point to this string's own text. Output
    // beyond 1023 bytes is cut.
    char work[1024];
    va_list args;
    va_start(args, format);
    const int n = format ? std::vsnprintf(work, sizeof work, format, args) : 0;
    va_end(args);
    if (n < 0) work[0] = 0;
    *this = static_cast<const char*>(work);
}

bool QF_String::write(std::ostream& out) const {
    const std::uint32_t n = static_cast<std::uint32_t>(length_);
    // The length goes out low byte first whatever the machine's byte order: "go" is stored as 3,
    // 0, 0, 0, then its two letters and the zero.
    const char size[4] = {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF),
                          static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 24 & 0xFF)};
    out.write(size, 4);
    out.write(text_, length_);
    return static_cast<bool>(out);
}

bool QF_String::read(std::istream& in) {
    unsigned char size[4];
    // Stays negative when the four bytes cannot be read, so the range check below also catches a
    // short stream.
    std::int32_t length = -1;
    if (in.read(reinterpret_cast<char*>(size), 4)) {
        length = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(size[0]) | static_cast<std::uint32_t>(size[1]) << 8 |
            static_cast<std::uint32_t>(size[2]) << 16 | static_cast<std::uint32_t>(size[3]) << 24);
    }
    // This bound keeps the read below within `buffer`. A stored length with its top bit set turns
    // negative and is refused too.
    if (length < 0 || length > kMaxLength) {
        *this = "";
        return false;
    }
    // write does not produce this, as its length is at least 1, but it is accepted as an empty
    // string.
    if (length == 0) {
        *this = "";
        return true;
    }
    char buffer[kMaxLength];
    // The last byte must be zero, or strlen below could run past the bytes read.
    if (!in.read(buffer, length) || buffer[length - 1] != 0) {
        *this = "";
        return false;
    }
    // A zero inside the bytes ends the text there.
    replace(buffer, static_cast<std::int32_t>(std::strlen(buffer)));
    return true;
}
