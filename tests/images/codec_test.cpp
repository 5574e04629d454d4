/*
 * Checks a run-length codec in both directions, then the lookup of codecs by id. A control byte
 * below 0x80 announces control + 1 literal bytes; from 0x80 up it asks for control - 126 copies of
 * the next byte. The count passed by pointer goes in as the room in the output and comes back as
 * the bytes produced when the call returns 0. Hand-written packets pin down the decoder, which the
 * round trips then use to check the encoder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/images/compression.h"

namespace {

using Buf = std::vector<std::uint8_t>;

struct DecodeCase {
    const char* name;
    Buf packed;
    Buf expected;
};

Buf repeat(std::size_t n, std::uint8_t v) { return Buf(n, v); }

// 0x7F announces 128 bytes, the longest literal. Steps of 7 wrap at 256 but keep neighbours
// different.
Buf literal128() {
    Buf b{0x7F};
    for (int i = 0; i < 128; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
    return b;
}

Buf literal128Output() {
    Buf b;
    for (int i = 0; i < 128; ++i) b.push_back(static_cast<std::uint8_t>(i * 7));
    return b;
}

TEST(RleDecode, PacketsUnpackToTheirBytes) {
    const std::vector<DecodeCase> cases = {
        {"literal of three", {0x02, 0x61, 0x62, 0x63}, {0x61, 0x62, 0x63}},
        {"shortest run", {0x80, 0x78}, {0x78, 0x78}},
        {"longest run", {0xFF, 0x78}, repeat(129, 0x78)},
        {"longest literal", literal128(), literal128Output()},
        {"literal then run", {0x00, 0x41, 0x81, 0x42}, {0x41, 0x42, 0x42, 0x42}},
        {"nothing packed", {}, {}},
        // Packets cut short by the end of the packed data never read past it.
        {"literal cut short", {0x05, 0x01, 0x02}, {0x01, 0x02}},
        {"run without its byte", {0x00, 0x09, 0x85}, {0x09}},
    };
    QF_RLE rle;
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 300 bytes outsize the longest result, 129, so out[count] below stays a valid index and
        // still holds the 0xEE marker.
        Buf out(300, 0xEE);
        std::size_t count = out.size();
        ASSERT_EQ(rle.decode(c.packed.data(), c.packed.size(), out.data(), &count), 0);
        ASSERT_EQ(count, c.expected.size());
        EXPECT_EQ(Buf(out.begin(), out.begin() + static_cast<long>(count)), c.expected);
        EXPECT_EQ(out[count], 0xEE) << "wrote past its output";
    }
}

TEST(RleDecode, OverflowFillsTheRoomAndFails) {
    struct Case {
        const char* name;
        Buf packed;
        std::size_t room;
        Buf filled;
    };
    const std::vector<Case> cases = {
        {"run past the room", {0x84, 0x33}, 4, repeat(4, 0x33)},
        {"literal past the room", {0x03, 1, 2, 3, 4}, 2, {1, 2}},
        {"second packet past the room", {0x80, 0x10, 0x80, 0x20}, 3, {0x10, 0x10, 0x20}},
        {"no room at all", {0x00, 0x01}, 0, {}},
    };
    QF_RLE rle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four spare marker bytes keep out[c.room] valid even with no room. What fits is written
        // before the failure: 0x84 asks for six copies, and a room of 4 gets four.
        Buf out(c.room + 4, 0xEE);
        std::size_t count = c.room;
        EXPECT_EQ(rle.decode(c.packed.data(), c.packed.size(), out.data(), &count), -1);
        EXPECT_EQ(count, c.room) << "the count is not reported on failure";
        EXPECT_EQ(Buf(out.begin(), out.begin() + static_cast<long>(c.room)), c.filled);
        EXPECT_EQ(out[c.room], 0xEE);
    }
}

TEST(RleDecode, ExactFitSucceeds) {
    QF_RLE rle;
    const Buf packed{0x82, 0x01};
    Buf out(4);
    // 0x82 asks for 0x82 - 126 = 4 copies, so a full output alone is no error.
    std::size_t count = 4;
    EXPECT_EQ(rle.decode(packed.data(), packed.size(), out.data(), &count), 0);
    EXPECT_EQ(count, 4u);
}

// Every input over a small alphabet up to a few bytes, plus long runs and
// literals around the packet limits, comes back unchanged.
TEST(RleEncode, RoundTripsEveryShortInputAndThePacketLimits) {
    QF_RLE rle;
    std::vector<Buf> inputs;
    for (int len = 0; len <= 6; ++len) {
        int total = 1;
        for (int i = 0; i < len; ++i) total *= 3;
        // The base 3 digits of n, lowest first, are the bytes: length 3 and n = 5 give 2, 1, 0.
        for (int n = 0; n < total; ++n) {
            Buf b;
            for (int i = 0, v = n; i < len; ++i, v /= 3)
                b.push_back(static_cast<std::uint8_t>(v % 3));
            inputs.push_back(b);
        }
    }
    // 258 is two full runs of 129, and 259 leaves one byte over.
    for (std::size_t n : {127u, 128u, 129u, 130u, 131u, 258u, 259u, 1000u}) {
        inputs.push_back(repeat(n, 5));
        Buf varied;
        for (std::size_t i = 0; i < n; ++i) varied.push_back(static_cast<std::uint8_t>(i));
        inputs.push_back(varied);
    }
    for (const Buf& in : inputs) {
        Buf packed(QF_RLE::maxEncodedSize(in.size()));
        std::size_t packedCount = packed.size();
        ASSERT_EQ(rle.encode(in.data(), in.size(), packed.data(), &packedCount), 0);
        // The spare byte gives an empty input a real buffer and lets a result one byte too long
        // show in the count.
        Buf out(in.size() + 1);
        std::size_t outCount = out.size();
        ASSERT_EQ(rle.decode(packed.data(), packedCount, out.data(), &outCount), 0);
        out.resize(outCount);
        ASSERT_EQ(out, in);
    }
}

TEST(RleEncode, PacksRunsShortAndReportsTooLittleRoom) {
    QF_RLE rle;
    const Buf in = repeat(129, 9);
    Buf packed(8);
    std::size_t count = packed.size();
    ASSERT_EQ(rle.encode(in.data(), in.size(), packed.data(), &count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(packed[0], 0xFF);
    const Buf varied{1, 2, 3, 4};
    // The count, not the 8-byte buffer, tells the encoder its room. Four differing bytes need
    // five: a control byte and the literals.
    count = 3;
    EXPECT_EQ(rle.encode(varied.data(), varied.size(), packed.data(), &count), -1);
}

TEST(CodecRegistry, FindsRegisteredCodecsAndFallsBackToTheBuiltInOne) {
    QF_Compression* builtIn = QF_Compression::find(1);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->id(), 1u);
    EXPECT_EQ(QF_Compression::find(0), nullptr);
    EXPECT_EQ(QF_Compression::find(42), nullptr);
    {
        // Construction registers a codec under its id and destruction removes it, so the inner
        // scope leaves id 42 empty again.
        QF_RLE mine(42);
        EXPECT_EQ(QF_Compression::find(42), &mine);
        QF_RLE later(42);
        EXPECT_EQ(QF_Compression::find(42), &mine) << "the first registered wins";
    }
    EXPECT_EQ(QF_Compression::find(42), nullptr) << "a destroyed codec leaves the registry";
}

}  // namespace
