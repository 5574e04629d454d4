// The framework's own text: an owned, zero-terminated byte buffer whose
// length counts the terminating zero. A string never holds more than
// kMaxLength bytes (zero included); longer texts are cut to fit.
#pragma once

#include <cstdint>
#include <iosfwd>

class QF_String {
public:
    static constexpr std::int32_t kMaxLength = 10000;

    QF_String();
    QF_String(const char* text);
    QF_String(const QF_String& other);
    explicit QF_String(std::int32_t number);
    virtual ~QF_String();

    QF_String& operator=(const QF_String& other);
    QF_String& operator=(const char* text);
    QF_String& operator=(std::int32_t number);

    void append(const QF_String& other);
    void append(const char* text);
    void append(char character);
    void removeLast();
    void toLower();
    void toUpper();
    void capitalize();
    bool endsWith(const QF_String& other) const;
    std::int32_t toInt() const;
    void format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const char* getText() const { return text_; }
    std::int32_t getLength() const { return length_; }
    std::int32_t getCapacity() const { return capacity_; }

    // The stored form: the length as 4 bytes little-endian, then the bytes
    // and the zero. Reading leaves the string empty and returns false when
    // the length is outside 0..kMaxLength or the bytes are short or not
    // zero-terminated.
    bool write(std::ostream& out) const;
    bool read(std::istream& in);

private:
    // Replaces the buffer with `bytes` bytes of `text` and a zero, in a
    // buffer of exactly that size.
    void replace(const char* text, std::int32_t bytes);

    char* text_;
    std::int32_t length_;
    std::int32_t capacity_;
};
