/*
 * Lays out an archive as an 8-byte header, a directory of 24 bytes per entry and then the records.
 * The directory comes first but needs the offsets of the records, so every record is built in
 * memory before the header goes out. A record that fails therefore ends the job before anything is
 * put into the stream.
 */
#include "framework/images/archive_writer.h"

#include <cstdlib>
#include <limits>

#include "framework/images/compression.h"
#include "framework/images/image.h"
#include "framework/images/record_stream.h"

namespace {

// One record laid out in memory, so the directory can be written first.
bool recordBytes(QF_ImageI* image, std::vector<std::uint8_t>* out) {
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* mem = open_memstream(&data, &size);
    if (!mem) return false;
    const bool ok = image->write(mem);
    // Closing the memory stream makes `data` and `size` final, so it must come before the copy.
    std::fclose(mem);
    out->assign(data, data + size);
    std::free(data);
    return ok;
}

}  // namespace

void ImageArchiveWriter::setEntry(int index, QF_ImageI* image) {
    if (index < 0) return;
    if (index >= count()) entries_.resize(static_cast<std::size_t>(index) + 1, nullptr);
    entries_[index] = image;
}

bool ImageArchiveWriter::write(std::FILE* stream) const {
    if (!stream) return false;
    RecordWriter out(stream);
    const std::int64_t start = std::max<std::int64_t>(out.tell(), 0);
    std::vector<std::vector<std::uint8_t>> records(entries_.size());
    // With 3 entries at position 0 the first record starts at 8 + 72 = 80; if it takes 100 bytes,
    // the next starts at 180.
    std::int64_t offset = start + 8 + 24 * static_cast<std::int64_t>(entries_.size());
    std::vector<std::int32_t> offsets(entries_.size(), 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // An empty entry keeps offset 0 and adds no bytes, but still gets its directory slot, so
        // later indices hold.
        if (!entries_[i]) continue;
        if (!recordBytes(entries_[i], &records[i])) return false;
        // Record offsets are signed 32-bit words.
        if (offset > std::numeric_limits<std::int32_t>::max()) return false;
        offsets[i] = static_cast<std::int32_t>(offset);
        offset += static_cast<std::int64_t>(records[i].size());
    }
    out.u32(1);  // version
    out.i32(count());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        QF_Compression* codec = entries_[i] ? entries_[i]->codec() : nullptr;
        out.i32(offsets[i]);
        out.u32(codec ? codec->id() : 0);
        for (int w = 0; w < 4; ++w) out.u32(0);
    }
    for (const auto& r : records) out.write(r.data(), r.size());
    return out.ok();
}
