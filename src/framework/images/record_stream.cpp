/*
 * Reads and writes 32-bit fields and byte runs on a stdio stream while tracking where the stream
 * ends. The reader measures the end once, at construction, and remaining(), bytes(), skip() and
 * seek() all work from that figure. Running out of data does not stop a read: the missing bytes
 * become zero and a flag stays set, so callers test ranShort() afterwards. The writer likewise
 * remembers a failure until ok() is asked.
 */
#include "framework/images/record_stream.h"

#include <algorithm>
#include <cstring>

namespace {
// Streams without a known end (pipes) are trusted this far.
constexpr std::int64_t kUnknownRemaining = std::int64_t{1} << 26;
}  // namespace

RecordReader::RecordReader(std::FILE* stream, ReadBudget* budget)
    : stream_(stream), budget_(budget ? budget : &own_) {
    if (!stream_) return;
    // On a pipe ftello fails, so end_ stays -1 and the length counts as unknown.
    const off_t here = ftello(stream_);
    if (here >= 0 && fseeko(stream_, 0, SEEK_END) == 0) {
        end_ = ftello(stream_);
        fseeko(stream_, here, SEEK_SET);
    }
    // Needs end_ first, since remaining() depends on it; a null stream leaves this budget at zero.
    own_ = ReadBudget::forSize(remaining());
}

bool RecordReader::spend(std::int64_t bytes) {
    if (bytes < 0 || bytes > budget_->left) return false;
    budget_->left -= bytes;
    return true;
}

std::uint32_t RecordReader::u32() {
    std::uint8_t b[4];
    read(b, sizeof b);
    return loadU32(b);
}

std::size_t RecordReader::read(void* out, std::size_t size) {
    std::size_t got = 0;
    if (stream_ && size) got = std::fread(out, 1, size, stream_);
    if (got < size) {
        std::memset(static_cast<std::uint8_t*>(out) + got, 0, size - got);
        short_ = true;
    }
    return got;
}

std::vector<std::uint8_t> RecordReader::bytes(std::int64_t size) {
    std::vector<std::uint8_t> data;
    if (size <= 0 || !stream_) return data;
    const std::int64_t want = std::min(size, std::max<std::int64_t>(remaining(), 0));
    if (want < size) short_ = true;
    data.resize(static_cast<std::size_t>(want));
    // The outer resize drops the tail that a short read did not fill.
    data.resize(read(data.data(), data.size()));
    return data;
}

void RecordReader::skip(std::int64_t size) {
    if (size <= 0) return;
    if (size > remaining()) short_ = true;
    const std::int64_t here = tell();
    // Adding first could overflow; seek() then cuts the target to the known end.
    seek(size > INT64_MAX - here ? INT64_MAX : here + size);
}

std::int64_t RecordReader::tell() const { return stream_ ? ftello(stream_) : 0; }

void RecordReader::seek(std::int64_t position) {
    if (!stream_) return;
    if (end_ >= 0) position = std::min(position, end_);
    if (position >= 0) fseeko(stream_, static_cast<off_t>(position), SEEK_SET);
}

std::int64_t RecordReader::remaining() const {
    if (!stream_) return 0;
    if (end_ < 0) return kUnknownRemaining;
    const std::int64_t here = ftello(stream_);
    return here < 0 ? 0 : end_ - here;
}

void RecordWriter::u32(std::uint32_t value) {
    std::uint8_t b[4];
    storeU32(b, value);
    write(b, sizeof b);
}

void RecordWriter::write(const void* data, std::size_t size) {
    if (!stream_ || !size) return;
    if (std::fwrite(data, 1, size, stream_) != size) ok_ = false;
}

std::int64_t RecordWriter::tell() const { return stream_ ? ftello(stream_) : 0; }

void RecordWriter::seek(std::int64_t position) {
    if (stream_ && fseeko(stream_, static_cast<off_t>(position), SEEK_SET) != 0) ok_ = false;
}
