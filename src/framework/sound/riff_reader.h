// Walks the chunks of a RIFF file on a standard stream. Every chunk is kept
// inside its parent and inside the file, whatever its header claims, and a
// walk gives up after a few hundred chunks.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr std::uint32_t qfFourCC(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}

struct QF_RiffChunk {
    std::uint32_t id = 0;
    std::uint32_t formType = 0;  // RIFF chunks only
    long dataOffset = 0;         // first byte after the header (and form type)
    long size = 0;               // bytes of data, cut to what the file holds
};

class QF_RiffReader {
public:
    // The stream stays the caller's.
    explicit QF_RiffReader(std::FILE* file);

    bool seek(long offset);
    // From the current position, the first RIFF chunk of `formType`.
    bool descendRiff(std::uint32_t formType, QF_RiffChunk* out);
    // From the current position, the first chunk `id` inside `parent`.
    bool descendChunk(std::uint32_t id, const QF_RiffChunk& parent, QF_RiffChunk* out);
    // To the first byte after `chunk` (padded to an even size).
    bool ascend(const QF_RiffChunk& chunk);
    // Exactly `bytes` from the current position.
    bool read(void* out, std::size_t bytes);
    long fileSize() const { return fileSize_; }

private:
    bool readHeader(long limit, std::uint32_t* id, long* size);

    std::FILE* file_;
    long fileSize_ = 0;
    long position_ = 0;
};
