// Little-endian field access on the streams image records live in. Reads
// past the end give zero bytes, as the record readers expect; the known end
// of the stream bounds every allocation a record can ask for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

// Memory that reading one stream may still spend on pictures and slots.
// Packed data grows at most this much (a 2-byte run gives 129 bytes), so
// a stream can never ask for more than its size times the factor; the
// slack keeps small files of well packed pictures. Shared by every read of one file,
// so records referred to many times cannot multiply it.
struct ReadBudget {
    static constexpr std::int64_t kGrowth = 65;
    static constexpr std::int64_t kSlack = std::int64_t{1} << 20;
    // What one record, slot or palette costs in memory, roughly.
    static constexpr std::int64_t kObject = 256;
    // Streams whose size reads as absurd (a folder reports the largest
    // offset there is) get a budget that saturates rather than wraps.
    static ReadBudget forSize(std::int64_t bytes) {
        constexpr std::int64_t kLargest = (INT64_MAX - kSlack) / kGrowth;
        return ReadBudget{std::clamp<std::int64_t>(bytes, 0, kLargest) * kGrowth + kSlack};
    }
    std::int64_t left = 0;
};

class RecordReader {
public:
    // Reads spend from `budget` when given, else from one of their own
    // sized by the rest of the stream.
    explicit RecordReader(std::FILE* stream, ReadBudget* budget = nullptr);

    std::FILE* stream() const { return stream_; }
    std::uint32_t u32();
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    // Reads `size` bytes into `out`, zero-filling what the stream lacks;
    // returns the bytes actually read. A read cut short marks the reader.
    std::size_t read(void* out, std::size_t size);
    // Up to `size` bytes, never more than the stream still holds; asking
    // for more marks the reader as cut short.
    std::vector<std::uint8_t> bytes(std::int64_t size);
    // Moves on by `size` bytes; past the end marks the reader as cut short.
    void skip(std::int64_t size);
    std::int64_t tell() const;
    void seek(std::int64_t position);
    // Bytes left before the end; a large value when the end is unknown.
    std::int64_t remaining() const;
    // Takes `bytes` from the budget; false, taking nothing, when it cannot.
    bool spend(std::int64_t bytes);
    // The size of the whole stream; -1 when unknown.
    std::int64_t size() const { return end_; }
    // True once a read or skip wanted bytes past the end of the stream: the
    // record being read was cut off.
    bool ranShort() const { return short_; }
    // How pixel blocks are read: as stored; true-colour pictures packed in
    // byte planes as 32-bit ones, top row first, the layout of a display
    // surface, which can then take their pixels as they are
    // (DIB_Section::moveToSurface); or not at all, the pixels left zero,
    // for a picture's size alone.
    enum class Pixels { AsStored, SurfaceLayout, Skipped };
    void setPixels(Pixels how) { pixels_ = how; }
    Pixels pixels() const { return pixels_; }

private:
    Pixels pixels_ = Pixels::AsStored;
    std::FILE* stream_;
    std::int64_t end_ = -1;
    bool short_ = false;
    ReadBudget own_;
    ReadBudget* budget_;
};

class RecordWriter {
public:
    explicit RecordWriter(std::FILE* stream) : stream_(stream) {}

    void u32(std::uint32_t value);
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void write(const void* data, std::size_t size);
    std::int64_t tell() const;
    void seek(std::int64_t position);
    // False once any write failed.
    bool ok() const { return ok_ && stream_; }

private:
    std::FILE* stream_;
    bool ok_ = true;
};

// Little-endian words inside byte buffers.
inline std::uint32_t loadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void storeU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}
inline std::uint16_t loadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
