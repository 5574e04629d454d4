#include "framework/sound/riff_reader.h"

#include <algorithm>

namespace {

// Chunks looked at in one walk before the file is taken as no sound: a
// real sound file has a handful, and a file of zeros is nothing but empty
// chunks, one every 8 bytes, however long it is.
constexpr int kMaxChunks = 256;

std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The first byte after `size` bytes from `start`, padded to an even size,
// never past `limit`; `start + size` already lies within it.
long endOfChunk(long start, long size, long limit) {
    // With start 20, size 5 and limit 100 the end is 25, and the pad byte makes it 26.
    const long end = start + size;
    return end < limit ? end + (size & 1) : limit;
}

}  // namespace

QF_RiffReader::QF_RiffReader(std::FILE* file) : file_(file) {
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0) {
        fileSize_ = std::max(0L, std::ftell(file_));
        std::fseek(file_, 0, SEEK_SET);
    }
}

bool QF_RiffReader::seek(long offset) {
    if (!file_ || offset < 0 || offset > fileSize_) return false;
    // A seek drops what the stream has buffered: an empty chunk moves nowhere.
    if (offset == position_ && std::ftell(file_) == offset) return true;
    if (std::fseek(file_, offset, SEEK_SET) != 0) return false;
    position_ = offset;
    return true;
}

bool QF_RiffReader::read(void* out, std::size_t bytes) {
    if (!file_ || bytes > static_cast<std::size_t>(fileSize_ - position_)) return false;
    if (std::fread(out, 1, bytes, file_) != bytes) return false;
    position_ += static_cast<long>(bytes);
    return true;
}

// A header claiming 4000000000 bytes with 100 left before the limit yields a size of 100.
bool QF_RiffReader::readHeader(long limit, std::uint32_t* id, long* size) {
    if (limit - position_ < 8) return false;
    std::uint8_t h[8];
    if (!read(h, sizeof h)) return false;
    *id = le32(h);
    *size = static_cast<long>(
        std::min<std::uint64_t>(le32(h + 4), static_cast<std::uint64_t>(limit - position_)));
    return true;
}

bool QF_RiffReader::descendRiff(std::uint32_t formType, QF_RiffChunk* out) {
    std::uint32_t id = 0;
    long size = 0;
    for (int chunks = 0; chunks < kMaxChunks && readHeader(fileSize_, &id, &size); ++chunks) {
        const long start = position_;
        std::uint8_t form[4];
        if (id == qfFourCC('R', 'I', 'F', 'F') && size >= 4 && read(form, 4) &&
            le32(form) == formType) {
            *out = {id, formType, position_, size - 4};
            return true;
        }
        if (!seek(endOfChunk(start, size, fileSize_))) return false;
    }
    return false;
}

bool QF_RiffReader::descendChunk(std::uint32_t id, const QF_RiffChunk& parent, QF_RiffChunk* out) {
    const long limit =
        parent.size < fileSize_ - parent.dataOffset ? parent.dataOffset + parent.size : fileSize_;
    std::uint32_t found = 0;
    long size = 0;
    for (int chunks = 0; chunks < kMaxChunks && readHeader(limit, &found, &size); ++chunks) {
        if (found == id) {
            *out = {id, 0, position_, size};
            return true;
        }
        if (!seek(endOfChunk(position_, size, limit))) return false;
    }
    return false;
}

bool QF_RiffReader::ascend(const QF_RiffChunk& chunk) {
    if (chunk.dataOffset < 0) return false;
    const long start = std::min(chunk.dataOffset, fileSize_);
    return seek(endOfChunk(start, std::clamp(chunk.size, 0L, fileSize_ - start), fileSize_));
}
