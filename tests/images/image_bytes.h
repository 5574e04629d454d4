// Helpers for the image tests: byte layouts built field by field, and
// streams over them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <vector>

namespace image_test {

// Appending methods return the object itself, so a layout is written as one chain in file order.
struct Bytes {
    std::vector<std::uint8_t> data;

    // The low byte goes first whatever the host's order: 40 becomes 28 00 00 00 in hex.
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Bytes& u16(std::uint16_t v) {
        data.push_back(static_cast<std::uint8_t>(v));
        data.push_back(static_cast<std::uint8_t>(v >> 8));
        return *this;
    }
    Bytes& bytes(std::initializer_list<std::uint8_t> list) {
        data.insert(data.end(), list.begin(), list.end());
        return *this;
    }
    Bytes& bytes(const std::vector<std::uint8_t>& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
    Bytes& fill(std::size_t n, std::uint8_t v) {
        data.insert(data.end(), n, v);
        return *this;
    }
    // A 40-byte BITMAPINFOHEADER.
    Bytes& header(std::int32_t width, std::int32_t height, std::uint16_t bits,
                  std::uint32_t compression = 0) {
        // The casts keep the bit pattern of negative sizes, so a height of -2, a top-down picture,
        // is stored as FE FF FF FF.
        u32(40).u32(static_cast<std::uint32_t>(width)).u32(static_cast<std::uint32_t>(height));
        u16(1).u16(bits).u32(compression);
        return u32(0).u32(0).u32(0).u32(0).u32(0);
    }
    std::size_t size() const { return data.size(); }
    // Overwrites four bytes in place and does not grow the data, so at + 3 must already lie inside
    // it.
    void patch32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A temporary file holding `bytes`, positioned at its start.
inline File streamOf(const std::vector<std::uint8_t>& bytes) {
    // A file from tmpfile is deleted when closed, so dropping the File also cleans up the disk.
    File f(std::tmpfile());
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    std::rewind(f.get());
    return f;
}

// Everything written to a temporary file, as bytes.
inline std::vector<std::uint8_t> contents(std::FILE* f) {
    // C requires a flush or a seek between writing and reading the same stream.
    std::fflush(f);
    std::rewind(f);
    std::vector<std::uint8_t> out;
    // An int keeps the byte 0xFF apart from EOF.
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

}  // namespace image_test
