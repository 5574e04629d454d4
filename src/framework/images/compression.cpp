/*
 * Run-length packing, and the list by which codecs are found. A codec adds itself to the list when
 * constructed and leaves it when destroyed, and a lookup walks the list in order of construction.
 * The two built-in codecs are made during lookups, so a codec registered earlier under the same id
 * is found ahead of them.
 */
#include "framework/images/compression.h"

#include "framework/images/deflate_codec.h"

#include <algorithm>
#include <vector>

namespace {

// Built on first use, before any codec registers, so it outlives them all.
std::vector<QF_Compression*>& registry() {
    static std::vector<QF_Compression*> codecs;
    return codecs;
}

QF_Compression* builtInRle() {
    static QF_RLE rle(1);
    return &rle;
}

QF_Compression* builtInDeflate() {
    static QF_Deflate deflate;
    return &deflate;
}

// Packets never read past the packed data: a literal cut short copies the
// bytes that are there, a run without its byte writes nothing.
int unpack(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out, std::size_t room,
           std::size_t* written) {
    // The packed bytes 02 41 42 43 83 20 give three literal bytes, 41 42 43, and then 20 five
    // times (3 + 2), eight bytes in all.
    std::size_t pos = 0;
    std::size_t count = 0;
    while (pos < packedSize) {
        const std::uint8_t control = packed[pos++];
        if (control < 0x80) {
            const std::size_t n = std::min<std::size_t>(control + 1u, packedSize - pos);
            for (std::size_t i = 0; i < n; ++i) {
                // Room is tested before each byte, so a failed call has already filled the output
                // up to its end.
                if (count >= room) {
                    *written = count;
                    return -1;
                }
                out[count++] = packed[pos++];
            }
        } else {
            if (pos >= packedSize) break;
            const std::uint8_t value = packed[pos++];
            const std::size_t n = (control & 0x7Fu) + 2u;
            for (std::size_t i = 0; i < n; ++i) {
                if (count >= room) {
                    *written = count;
                    return -1;
                }
                out[count++] = value;
            }
        }
    }
    *written = count;
    return 0;
}

}  // namespace

QF_Compression::QF_Compression(std::uint32_t id) : id_(id) { registry().push_back(this); }

QF_Compression::~QF_Compression() {
    auto& codecs = registry();
    codecs.erase(std::remove(codecs.begin(), codecs.end(), this), codecs.end());
}

QF_Compression* QF_Compression::find(std::uint32_t id) {
    // The built-in is made before the walk because its constructor appends to the same list;
    // appending during the loop would invalidate the loop's iterators.
    QF_Compression* fallback = id == 1 ? builtInRle() : builtInDeflate();
    for (QF_Compression* codec : registry()) {
        if (codec->id() == id) return codec;
    }
    return id == 1 || id == QF_Deflate::kId ? fallback : nullptr;
}

int QF_RLE::decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out,
                   std::size_t* outSize) {
    if (!outSize) return -1;
    std::size_t written = 0;
    // Null input counts as empty and decodes to zero bytes. A null output has no room, so it fails
    // as soon as a byte is due.
    if (!packed) packedSize = 0;
    const std::size_t room = out ? *outSize : 0;
    if (unpack(packed, packedSize, out, room, &written) != 0) return -1;
    *outSize = written;
    return 0;
}

int QF_RLE::encode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                   std::size_t* outSize) {
    if (!outSize || (inSize && !in)) return -1;
    const std::size_t room = out ? *outSize : 0;
    std::size_t count = 0;
    std::size_t literalStart = 0;  // first byte not yet packed
    auto put = [&](std::uint8_t b) {
        if (count >= room) return false;
        out[count++] = b;
        return true;
    };
    auto flushLiteral = [&](std::size_t end) {
        while (literalStart < end) {
            // 128 is the longest literal, since its control byte n - 1 must stay below 0x80.
            const std::size_t n = std::min<std::size_t>(end - literalStart, 128);
            if (!put(static_cast<std::uint8_t>(n - 1))) return false;
            for (std::size_t i = 0; i < n; ++i) {
                if (!put(in[literalStart + i])) return false;
            }
            literalStart += n;
        }
        return true;
    };
    std::size_t pos = 0;
    while (pos < inSize) {
        // A run stops at 129 bytes, the most a control byte can hold: 0x80 | 127. Longer runs
        // continue in further packets.
        std::size_t run = 1;
        while (pos + run < inSize && run < 129 && in[pos + run] == in[pos]) ++run;
        // A pair inside a literal costs as much either way; leave it there.
        const bool pending = literalStart < pos;
        if (run >= 3 || (run == 2 && !pending)) {
            if (!flushLiteral(pos)) return -1;
            // AAAAB becomes 82 41 for the four As, then 00 42 for the lone B.
            if (!put(static_cast<std::uint8_t>(0x80 | (run - 2))) || !put(in[pos])) return -1;
            pos += run;
            literalStart = pos;
        } else {
            // literalStart stays where it is, so these bytes join the literal that the next run or
            // the end of the input flushes.
            pos += run;
        }
    }
    if (!flushLiteral(inSize)) return -1;
    *outSize = count;
    return 0;
}
