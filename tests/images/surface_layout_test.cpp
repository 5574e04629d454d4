// The ways a picture's pixels are read. True-colour pictures packed in
// byte planes, read in a display surface's layout: the same colours as
// read the usual way, whatever the row order, padding and codec; a 32-bit
// surface takes the pixels as they are; a record cut anywhere reads
// safely. Pixels skipped: the size alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bitmap_fixture.h"
#include "framework/images/archive_writer.h"
#include "framework/images/compression.h"
#include "framework/images/image_table.h"
#include "image_bytes.h"

namespace image_test {
namespace {

// A 24-bit picture of noise and runs, so packed planes have both packets.
std::unique_ptr<QF_StaticImageI> truePicture(int width, int height, QF_Compression* codec) {
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = 24;
    auto dib = std::make_unique<DIB_Section>(h, nullptr, nullptr, 0);
    std::uint32_t seed = 7;
    for (int y = 0; y < dib->height(); ++y)
        for (int i = 0; i < width * 3; ++i) {
            seed = seed * 1103515245u + 12345u;
            dib->row(y)[i] = (i / 5) % 2 ? std::uint8_t(y * 8) : std::uint8_t(seed >> 16);
        }
    auto image = std::make_unique<QF_StaticImageI>(std::move(dib));
    image->setCodec(codec);
    return image;
}

std::vector<std::uint8_t> archiveOf(QF_ImageI* image) {
    ImageArchiveWriter writer;
    writer.setEntry(0, image);
    File f(std::tmpfile());
    EXPECT_TRUE(writer.write(f.get()));
    return contents(f.get());
}

std::unique_ptr<QF_StaticImageI> readBack(const std::vector<std::uint8_t>& bytes, bool layout,
                                          bool* cutShort = nullptr) {
    File f = streamOf(bytes);
    QF_ImageDir dir(f.get());
    return dir.readCopy(
        0, cutShort, layout ? RecordReader::Pixels::SurfaceLayout : RecordReader::Pixels::AsStored);
}

using SurfaceLayoutTest = BitmapTest;

TEST_P(SurfaceLayoutTest, ReadsTheColoursOfTheUsualLayout) {
    struct Case {
        const char* name;
        int width, height;  // a negative height: top row first
        std::uint32_t codec;
    };
    const Case cases[] = {
        {"width of whole words, bottom row first", 8, 5, 2},
        {"padded rows", 7, 5, 2},
        {"padded rows, top row first", 5, -6, 2},
        {"one pixel", 1, 1, 2},
        {"run-length packed", 9, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = truePicture(c.width, c.height, QF_Compression::find(c.codec));
        const std::vector<std::uint8_t> bytes = archiveOf(picture.get());
        auto usual = readBack(bytes, false);
        auto wide = readBack(bytes, true);
        ASSERT_TRUE(usual && wide && usual->dib() && wide->dib());
        EXPECT_EQ(usual->bitsPerPixel(), 24);
        EXPECT_EQ(wide->bitsPerPixel(), 32);
        EXPECT_FALSE(wide->dib()->bottomUp());
        ASSERT_EQ(wide->width(), usual->width());
        ASSERT_EQ(wide->height(), usual->height());
        int differ = 0;
        for (int y = 0; y < usual->height(); ++y)
            for (int x = 0; x < usual->width(); ++x)
                differ += !(wide->dib()->colourAt(x, y) == usual->dib()->colourAt(x, y));
        EXPECT_EQ(differ, 0);

        // A surface of the display takes the pixels as they are at 32 bits,
        // and a copy at any other depth: the same picture either way.
        const int h = usual->height(), w = usual->width();
        std::unique_ptr<QF_ddSurface> moved(QF_ddSurface::createOffscreen(
            dd_, w, h, nullptr, false, 0, "moved", dd_->getPrimarySurface()));
        std::unique_ptr<QF_ddSurface> copied(QF_ddSurface::createOffscreen(
            dd_, w, h, nullptr, false, 0, "copied", dd_->getPrimarySurface()));
        wide->dib()->moveToSurface(moved.get());
        usual->dib()->copyToSurface(copied.get(), 0, 0);
        EXPECT_EQ(wide->dib()->hasBitmap(), GetParam().format.bitsPerPixel != 32)
            << "the pixels are handed over only in the surface's own format";
        differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differ += !(at(*moved, x, y) == at(*copied, x, y));
        EXPECT_EQ(differ, 0);
    }
}

// Cut after every byte: never a read outside the picture (the sanitizers
// watch), and a record cut short says so.
TEST_P(SurfaceLayoutTest, ARecordCutAnywhereReadsSafely) {
    auto picture = truePicture(13, 9, QF_Compression::find(2));
    const std::vector<std::uint8_t> bytes = archiveOf(picture.get());
    int cut = 0;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        bool cutShort = false;
        auto read = readBack({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)},
                             true, &cutShort);
        cut += cutShort;
        EXPECT_FALSE(read && !cutShort && read->dib() && read->dib()->hasBitmap() &&
                     size < bytes.size() - 1)
            << "a whole picture from " << size << " of " << bytes.size() << " bytes";
    }
    EXPECT_GT(cut, 0);
}

// For a picture's size alone nothing of its pixels is unpacked: the size
// is the picture's, every pixel zero.
TEST_P(SurfaceLayoutTest, PixelsSkippedGiveTheSizeAlone) {
    for (std::uint32_t codec : {0u, 1u, 2u}) {
        SCOPED_TRACE(codec);
        auto picture = truePicture(11, -7, codec ? QF_Compression::find(codec) : nullptr);
        const std::vector<std::uint8_t> bytes = archiveOf(picture.get());
        File f = streamOf(bytes);
        QF_ImageDir dir(f.get());
        auto shape = dir.readCopy(0, nullptr, RecordReader::Pixels::Skipped);
        ASSERT_TRUE(shape && shape->dib() && shape->dib()->hasBitmap());
        EXPECT_EQ(shape->width(), 11);
        EXPECT_EQ(shape->height(), 7);
        const DIB_Section& dib = *shape->dib();
        EXPECT_TRUE(std::all_of(dib.pixels(), dib.pixels() + dib.pixelBytes(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SurfaceLayoutTest, testing::ValuesIn(kDepths), depthName);

}  // namespace
}  // namespace image_test
