/*
 * Packs and unpacks whole buffers with zlib, each in a single call with no state kept between
 * calls. The caller's count changes only on success.
 */
#include "framework/images/deflate_codec.h"

#include <zlib.h>

#include <limits>

int QF_Deflate::encode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
                       std::size_t* outSize) {
    if (!outSize || (inSize && !in) || !out) return -1;
    // zlib's counters can be narrower than size_t, so larger sizes are refused before the casts
    // could cut them.
    if (inSize > std::numeric_limits<uLong>::max() || *outSize > std::numeric_limits<uLongf>::max())
        return -1;
    uLongf room = static_cast<uLongf>(*outSize);
    if (compress2(out, &room, in, static_cast<uLong>(inSize), Z_DEFAULT_COMPRESSION) != Z_OK)
        return -1;
    *outSize = room;
    return 0;
}

int QF_Deflate::decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out,
                       std::size_t* outSize) {
    if (!outSize || !packed || !out) return -1;
    if (packedSize > std::numeric_limits<uInt>::max() ||
        *outSize > std::numeric_limits<uInt>::max())
        return -1;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return -1;
    z.next_in = const_cast<Bytef*>(packed);
    z.avail_in = static_cast<uInt>(packedSize);
    z.next_out = out;
    z.avail_out = static_cast<uInt>(*outSize);
    const int status = inflate(&z, Z_FINISH);
    // The total is read before inflateEnd, which runs ahead of the status test so that a failure
    // also releases zlib's memory.
    const std::size_t written = z.total_out;
    inflateEnd(&z);
    // Only Z_STREAM_END means that the whole stream was unpacked and its checksum matched; input
    // cut short or too little room ends with another status.
    if (status != Z_STREAM_END) return -1;
    *outSize = written;
    return 0;
}
