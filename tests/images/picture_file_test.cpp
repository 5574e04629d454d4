/*
 * Builds small BMP, PCX and record files byte by byte, loads them through the picture loaders and
 * checks which ones load and what pixels and palettes result. The builders produce valid files,
 * and the failure cases mostly change a few bytes of one, so that a refusal can be traced to that
 * change. The fixture gives a test its own temporary folder and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/images/compression.h"
#include "framework/images/image_loader.h"
#include "framework/images/pcx_file.h"
#include "image_bytes.h"

namespace {

using image_test::Bytes;

// A 3 by 2 BMP; 8 bits with 4 colours or 24 bits. Rows hold their row
// number in every pixel byte.
Bytes bmp(int bits, bool topDown = false) {
    const int w = 3, h = 2;
    // Rows are padded to four bytes: 3 pixels take 4 bytes at 8 bits and 12 at 24 bits.
    const int stride = ((w * bits + 31) / 32) * 4;
    const int colours = bits == 8 ? 4 : 0;
    // Pixels follow the 14-byte file header, the 40-byte info header and the colour table: offset
    // 70 at 8 bits, 54 at 24.
    const std::uint32_t offset = 14 + 40 + 4 * colours;
    Bytes b;
    b.bytes({'B', 'M'}).u32(offset + stride * h).u32(0).u32(offset);
    b.header(w, topDown ? -h : h, static_cast<std::uint16_t>(bits));
    // The number of colours sits 32 bytes into the info header, which header() leaves at zero.
    b.patch32(14 + 32, static_cast<std::uint32_t>(colours));
    // Entries are stored blue first, so colour 2 has a blue of 20, the value the palette check
    // looks for.
    for (int i = 0; i < colours; ++i) b.bytes({std::uint8_t(10 * i), 0, 0, 0});
    for (int r = 0; r < h; ++r)
        b.fill(static_cast<std::size_t>(stride), static_cast<std::uint8_t>(r + 1));
    return b;
}

// A 4 by 2 PCX with one plane: row y is four bytes of y + 1, packed as runs.
Bytes pcx8() {
    Bytes b;
    // The four 16-bit values are xmin, ymin, xmax and ymax. The limits are inclusive, so 3 and 1
    // mean 4 by 2.
    b.bytes({10, 5, 1, 8}).u16(0).u16(0).u16(3).u16(1);
    // Pads to offset 65 for the plane count, followed by the bytes per line at 66, then fills the
    // header to its 128 bytes.
    b.fill(65 - b.size(), 0).bytes({1}).u16(4).fill(128 - 68, 0);
    // The top two bits mark a run and the low six hold its length: 0xC4 is four copies of the next
    // byte.
    b.bytes({0xC4, 1, 0xC4, 2});
    // The marker 12 comes before the 768 palette bytes that end the file.
    b.bytes({12});
    for (int i = 0; i < 256; ++i) b.bytes({std::uint8_t(i), 0, 0});
    return b;
}

class PictureFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/velmora-pictures-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Writing the same name again replaces the earlier file, which the loops over variants rely
    // on.
    std::string file(const std::string& name, const Bytes& bytes) {
        const std::string path = dir_ + "/" + name;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    std::string dir_;
};

TEST_F(PictureFiles, NameEndingsChooseTheLoader) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool loads;
    };
    // The .png entry and the one named just bmp hold valid BMP bytes, so they fail by name alone.
    const Case cases[] = {
        {"lower.bmp", bmp(8), true},
        {"UPPER.BMP", bmp(24), true},
        {"picture.Pcx", pcx8(), true},
        {"picture.png", bmp(8), false},
        {"bmp", bmp(8), false},
        {"truncated.bmp",
         [] {
             Bytes b = bmp(24);
             // The byte removed is row padding, not a pixel, yet the file must still be refused as
             // too short.
             b.data.pop_back();
             return b;
         }(),
         false},
        {"not-a.bmp", Bytes().fill(80, 0), false},
        {"absurd-sides.bmp",
         [] {
             // Sides and depth whose product overflows any integer type.
             Bytes b = bmp(24);
             b.patch32(14 + 4, 0x7FFFFFFF);
             // Read as a signed height this is -2147483648, whose positive counterpart does not
             // fit in 32 bits.
             b.patch32(14 + 8, 0x80000000u);
             b.data[14 + 14] = 0xFF;
             b.data[14 + 15] = 0xFF;
             return b;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file(c.name, c.bytes);
        EXPECT_EQ(loadImage(path.c_str()) != nullptr, c.loads);
    }
    EXPECT_EQ(loadImage((dir_ + "/missing.bmp").c_str()), nullptr);
    EXPECT_EQ(loadImage(nullptr), nullptr);
}

TEST_F(PictureFiles, OnlyRegularFilesLoad) {
    // Opening a FIFO without a writer would wait for ever.
    const std::string fifo = dir_ + "/fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(loadImage(fifo.c_str()), nullptr);
    EXPECT_EQ(PcxFile::fromPath((dir_ + "/fifo.bmp").c_str()).width(), 0);
    // On Linux, fopen can open a folder for reading, so a successful open is not proof of a
    // regular file.
    std::filesystem::create_directory(dir_ + "/folder.pcx");
    EXPECT_EQ(loadImage((dir_ + "/folder.pcx").c_str()), nullptr);
}

TEST_F(PictureFiles, BmpPixelsPalettesAndRowOrder) {
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        auto image = loadStaticImage(file("p.bmp", bmp(8, topDown)).c_str());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), 3);
        EXPECT_EQ(image->height(), 2);
        EXPECT_EQ(image->hasColourKey(), 0);
        // Stored rows are 1 then 2: bottom-up files put row 1 at the bottom.
        EXPECT_EQ(image->dib()->row(0)[0], topDown ? 1 : 2);
        ASSERT_NE(image->paletteSet(), nullptr);
        EXPECT_EQ(image->paletteSet()->item(0)->colour(2).blue, 20);
    }
    auto colour = loadStaticImage(file("c.bmp", bmp(24)).c_str());
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->bitsPerPixel(), 24);
    EXPECT_EQ(colour->paletteSet(), nullptr);
}

TEST_F(PictureFiles, EightBitPcxTopRowIsTheFilesFirstRow) {
    auto image = loadStaticImage(file("p.pcx", pcx8()).c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->bitsPerPixel(), 8);
    // The file stores its top row first while the DIB is bottom-up, so the rows are reversed in
    // storage; row(0) still means the top.
    EXPECT_TRUE(image->dib()->bottomUp());
    EXPECT_EQ(image->dib()->row(0)[3], 1);
    EXPECT_EQ(image->dib()->row(1)[0], 2);
    EXPECT_EQ(image->dib()->colourAt(0, 0), QF_Colour::rgb(1, 0, 0));
}

TEST_F(PictureFiles, ThreePlanePcxBecomesBlueGreenRed) {
    // 2 by 1, 4 bytes per line and plane: red plane, green plane, blue plane.
    Bytes b;
    b.bytes({10, 5, 1, 8}).u16(0).u16(0).u16(1).u16(0);
    b.fill(65 - b.size(), 0).bytes({3}).u16(4).fill(128 - 68, 0);
    // Bytes below 0xC0 stand for themselves, so no run marks are needed. The two zeros ending a
    // plane's line are padding beyond the width of 2 and must be skipped.
    b.bytes({10, 11, 0, 0, 20, 21, 0, 0, 30, 31, 0, 0});
    auto image = loadStaticImage(file("c.pcx", b).c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel(), 24);
    EXPECT_EQ(image->dib()->colourAt(0, 0), QF_Colour::rgb(10, 20, 30));
    EXPECT_EQ(image->dib()->colourAt(1, 0), QF_Colour::rgb(11, 21, 31));
    EXPECT_EQ(image->paletteSet(), nullptr);
}

TEST_F(PictureFiles, PcxHeadersThatCannotBeShownLoadNothing) {
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t value;
    };
    // Each case overwrites one header byte. For the last, offset 4 is the low byte of xmin, and 5
    // exceeds the xmax of 3.
    const Case cases[] = {
        {"four bits per pixel", 3, 4},
        {"two planes", 65, 2},
        {"lines shorter than the width", 66, 2},
        {"xmax before xmin", 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = pcx8();
        b.data[c.at] = c.value;
        image_test::File f = image_test::streamOf(b.data);
        EXPECT_EQ(PcxFile(f.get()).width(), 0);
    }
}

TEST_F(PictureFiles, RecordFilesByKind) {
    auto image = loadStaticImage(file("p.bmp", bmp(24)).c_str());
    image->setCodec(QF_Compression::find(1));
    std::string cim = dir_ + "/p.cim";
    std::FILE* f = std::fopen(cim.c_str(), "wb");
    ASSERT_TRUE(image->write(f));
    // Closing flushes the buffered record; copying before that could pick up an incomplete file.
    std::fclose(f);
    // The copy has identical bytes, so the different results below come from the name ending.
    std::filesystem::copy_file(cim, dir_ + "/p.can");
    EXPECT_NE(loadStaticImage(cim.c_str()), nullptr);
    EXPECT_NE(loadImage((dir_ + "/p.can").c_str()), nullptr);
    EXPECT_EQ(loadStaticImage((dir_ + "/p.can").c_str()), nullptr)
        << "only .cim is a static record file";

    QF_StaticImageI empty;
    f = std::fopen(cim.c_str(), "wb");
    empty.write(f);
    std::fclose(f);
    EXPECT_EQ(loadStaticImage(cim.c_str()), nullptr) << "a record without pixels loads nothing";
    // The record itself is readable: loadImage accepts it without pixels, while loadStaticImage
    // does not.
    EXPECT_NE(loadImage(cim.c_str()), nullptr);
}

}  // namespace
