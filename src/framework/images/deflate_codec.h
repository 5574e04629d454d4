// Deflate (zlib) for the pixel data of image records, codec id 2: the
// archives of the larger scales hold four to sixteen times the pixels of
// res/images.dat, mostly lettering whose anti-aliased edges the run-length
// codec cannot pack.
#pragma once

#include "framework/images/compression.h"

class QF_Deflate : public QF_Compression {
public:
    static constexpr std::uint32_t kId = 2;
    explicit QF_Deflate(std::uint32_t id = kId) : QF_Compression(id) {}

    int encode(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out,
               std::size_t* outSize) override;
    // Fails on damaged data and on data that would unpack to more than the
    // room given.
    int decode(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out,
               std::size_t* outSize) override;
};
