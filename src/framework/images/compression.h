// Codecs for the pixel data of image records, and the registry that finds
// them by id.
#pragma once

#include <cstddef>
#include <cstdint>

class QF_Compression {
public:
    // Registers the codec under `id`; the newest codec does not shadow an
    // older one with the same id.
    explicit QF_Compression(std::uint32_t id);
    virtual ~QF_Compression();
    QF_Compression(const QF_Compression&) = delete;
    QF_Compression& operator=(const QF_Compression&) = delete;

    // Both take the input bytes and their count, the output and an in-out
    // count: the room on entry, the bytes written on success. 0 on success,
    // -1 when the output would overflow (the count is then left alone).
    virtual int encode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                       std::size_t* outSize) = 0;
    virtual int decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out,
                       std::size_t* outSize) = 0;

    std::uint32_t id() const { return id_; }

    // The first registered codec with `id`; the built-in run-length codec
    // for id 1 and deflate for id 2 (deflate_codec.h) when none is
    // registered under it.
    static QF_Compression* find(std::uint32_t id);

private:
    std::uint32_t id_;
};

// Byte-oriented run-length packets: a control byte 0x00-0x7F is followed by
// control + 1 literal bytes, a control byte 0x80-0xFF by one byte repeated
// (control & 0x7F) + 2 times.
class QF_RLE : public QF_Compression {
public:
    explicit QF_RLE(std::uint32_t id = 1) : QF_Compression(id) {}

    int encode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
               std::size_t* outSize) override;
    int decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out,
               std::size_t* outSize) override;

    // Room that always suffices for encoding `size` bytes.
    static std::size_t maxEncodedSize(std::size_t size) { return size + size / 128 + 1; }
};
