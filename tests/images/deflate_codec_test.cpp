/*
 * Packs and unpacks byte buffers with the deflate codec, found by its id or made directly, and
 * checks both the result codes and the bytes. The count passed by pointer goes in as the room of
 * the output and comes back as the bytes written, so it has to be set before each call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/images/compression.h"
#include "framework/images/deflate_codec.h"

namespace {

using Buf = std::vector<std::uint8_t>;

Buf sample() {
    Buf b;
    // Every seventh byte varies and the rest are 200, so the data has both repeats and changes.
    for (int i = 0; i < 5000; ++i) b.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? i : 200));
    return b;
}

// Packs into a buffer 64 bytes larger than the input, as small input can grow, then cuts it to the
// count returned.
Buf packed(const Buf& in) {
    QF_Deflate deflate;
    Buf out(in.size() + 64);
    std::size_t count = out.size();
    EXPECT_EQ(deflate.encode(in.data(), in.size(), out.data(), &count), 0);
    out.resize(count);
    return out;
}

TEST(DeflateCodec, IsFoundUnderItsIdAndRoundTrips) {
    QF_Compression* codec = QF_Compression::find(QF_Deflate::kId);
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec->id(), 2u);
    for (const Buf& in : {Buf{}, Buf{42}, sample()}) {
        Buf out(in.size() + 64);
        std::size_t count = out.size();
        ASSERT_EQ(codec->encode(in.data(), in.size(), out.data(), &count), 0);
        // One byte more than needed: the decoder must report the true size, not the room, and
        // empty input still gets a valid buffer.
        Buf back(in.size() + 1, 0xEE);
        std::size_t room = back.size();
        ASSERT_EQ(codec->decode(out.data(), count, back.data(), &room), 0);
        ASSERT_EQ(room, in.size());
        EXPECT_EQ(Buf(back.begin(), back.begin() + static_cast<long>(room)), in);
    }
}

// Read from files: damaged or oversized data fails and writes no further
// than the room given.
TEST(DeflateCodec, BadDataFailsWithinItsRoom) {
    const Buf good = packed(sample());
    Buf cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    Buf flipped = good;
    flipped[good.size() / 2] ^= 0x5A;
    struct Case {
        const char* name;
        Buf data;
        std::size_t room;
    };
    const Case cases[] = {
        {"cut short", cut, 5000},
        {"damaged", flipped, 5000},
        {"more than the room", good, 100},
        {"not deflate at all", Buf(64, 0xFF), 5000},
    };
    QF_Deflate deflate;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sixteen guard bytes follow the room the decoder is told of; a write past it would change
        // an 0xEE.
        Buf out(c.room + 16, 0xEE);
        std::size_t room = c.room;
        EXPECT_NE(deflate.decode(c.data.data(), c.data.size(), out.data(), &room), 0);
        for (std::size_t i = c.room; i < out.size(); ++i) ASSERT_EQ(out[i], 0xEE) << i;
    }
}

TEST(DeflateCodec, EncodingIntoTooLittleRoomFails) {
    const Buf in = sample();
    QF_Deflate deflate;
    Buf out(8);
    std::size_t count = out.size();
    EXPECT_NE(deflate.encode(in.data(), in.size(), out.data(), &count), 0);
}

}  // namespace
