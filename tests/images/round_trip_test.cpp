// Every record kind goes through the archive writer and back through the
// reader: the pictures, palettes, keys and frames survive, and writing what
// was read gives the same bytes again.
#include <gtest/gtest.h>

#include "framework/images/animated_image.h"
#include "framework/images/archive_writer.h"
#include "framework/images/compression.h"
#include "framework/images/image_table.h"
#include "image_bytes.h"

namespace {

using image_test::contents;
using image_test::File;
using image_test::streamOf;

// Builds images with predictable content, writes them out, reads them back and compares the two
// sides. makeDib derives the pixels from a seed, makeImage wraps them with an optional codec, and
// writeArchive numbers each entry by its position in the vector, so vector positions double as
// archive indices. The first test sends a mixed set through ImageArchiveWriter and QF_ImageTable,
// checks it field by field, then writes the loaded images again and compares the bytes. The second
// skips the archive and puts single records through write and readImageRecord.
std::unique_ptr<DIB_Section> makeDib(int width, int height, int bits, std::uint32_t seed) {
    BITMAPINFOHEADER h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = static_cast<std::uint16_t>(bits);
    // 16-bit pixels need the three channel masks below (5 bits red, 6 green, 5 blue). The other
    // depths pass null instead.
    h.biCompression = bits == 16 ? BI_BITFIELDS : BI_RGB;
    const std::uint32_t masks565[3] = {0xF800, 0x07E0, 0x001F};
    std::vector<QF_Colour> colours;
    if (bits <= 8) {
        // A full table for the depth: 2, 16 or 256 entries. Red counts up and blue counts down, so
        // no two entries are equal and a shifted or reordered table shows in the comparison.
        for (int i = 0; i < (1 << bits); ++i)
            colours.push_back(
                QF_Colour::rgb(std::uint8_t(i), std::uint8_t(seed), std::uint8_t(255 - i)));
    }
    auto dib = std::make_unique<DIB_Section>(h, bits == 16 ? masks565 : nullptr, colours.data(),
                                             colours.size());
    // Runs and noise both, so packed data has run and literal packets.
    // Row padding stays zero, as in every DIB.
    std::uint32_t x = seed;
    // Bytes of a row that hold pixels, rounded up: 7 pixels at 4 bits are 28 bits, so 4 bytes; at
    // 24 bits they are 21 bytes of a row that is 24 long. The loop stops there, which keeps the
    // padding untouched.
    const int used = (width * bits + 7) / 8;
    for (int y = 0; y < dib->height(); ++y) {
        for (int i = 0; i < used; ++i) {
            // The state advances for run bytes too, and its unsigned overflow wraps by definition,
            // so one seed gives the same pixels on every platform.
            x = x * 1103515245u + 12345u;
            // Blocks of seven bytes alternate, counted from the start of each row: 0 to 6 noise, 7
            // to 13 the seed byte, 14 to 20 noise again. Rows of seven bytes or fewer are noise
            // alone.
            dib->row(y)[i] = (i / 7) % 2 ? std::uint8_t(seed) : std::uint8_t(x >> 16);
        }
    }
    return dib;
}

// A null codec leaves the image raw. One codec object is shared by many images, so nobody here
// deletes it.
std::unique_ptr<QF_StaticImageI> makeImage(int width, int height, int bits, std::uint32_t seed,
                                           QF_Compression* codec) {
    auto image = std::make_unique<QF_StaticImageI>(makeDib(width, height, bits, seed));
    image->setCodec(codec);
    return image;
}

// Null pointers are passed on as empty entries. The check is an EXPECT because gtest's ASSERT
// macros return without a value and cannot be used in a function that returns one.
std::vector<std::uint8_t> writeArchive(const std::vector<QF_ImageI*>& images) {
    ImageArchiveWriter writer;
    for (std::size_t i = 0; i < images.size(); ++i) writer.setEntry(static_cast<int>(i), images[i]);
    File f(std::tmpfile());
    EXPECT_TRUE(writer.write(f.get()));
    return contents(f.get());
}

// A failed ASSERT leaves this helper only, and the calling test goes on. The byte counts are
// asserted before std::equal, which would otherwise read past the end of a smaller second picture.
void expectSamePixels(const QF_StaticImageI* a, const QF_StaticImageI* b) {
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->dib(), nullptr);
    EXPECT_EQ(a->bitsPerPixel(), b->bitsPerPixel());
    EXPECT_EQ(a->width(), b->width());
    EXPECT_EQ(a->height(), b->height());
    ASSERT_EQ(a->dib()->pixelBytes(), b->dib()->pixelBytes());
    EXPECT_TRUE(std::equal(a->dib()->pixels(), a->dib()->pixels() + a->dib()->pixelBytes(),
                           b->dib()->pixels()));
    EXPECT_EQ(a->dib()->colourTable(), b->dib()->colourTable());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(a->dib()->mask(c), b->dib()->mask(c));
}

TEST(ImageRoundTrip, EveryRecordKindSurvivesWriterAndReader) {
    QF_Compression* rle = QF_Compression::find(1);
    std::vector<std::unique_ptr<QF_ImageI>> originals;
    // Static pictures at every depth, raw and packed; odd widths make the
    // byte planes leave a remainder.
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        // The cast gives both list elements one type; a bare nullptr beside rle would not deduce.
        for (QF_Compression* codec : {static_cast<QF_Compression*>(nullptr), rle}) {
            // The depth is the seed, so the raw and the packed picture of one depth have equal
            // pixels and differ only in how they are stored.
            originals.push_back(makeImage(7, 5, bits, static_cast<std::uint32_t>(bits), codec));
        }
    }
    // Keys, and a palette set with an empty slot and a palette without colours.
    auto keyed = makeImage(9, 3, 8, 3, rle);
    keyed->setColourKeyIndex(4);
    keyed->setColourKeyColour(QF_Colour::rgb(1, 2, 3));
    auto set = std::make_unique<QF_PaletteSetI>(3);
    // Slot 0 takes the palette the image already has, so this has to come before the old set is
    // deleted below. Slot 1 is never filled.
    set->setItem(0, keyed->paletteSet()->item(0));
    QF_PaletteI uncoloured;
    set->setItem(2, &uncoloured);
    // setPaletteSet takes over the released set and hands back the previous one, which the caller
    // must delete.
    delete keyed->setPaletteSet(set.release());
    originals.push_back(std::move(keyed));
    // A picture without pixels.
    originals.push_back(std::make_unique<QF_StaticImageI>());
    // An animated image: a packed sheet, frames on it, a frame with its own
    // 24-bit picture, an empty slot, and a palette set of its own.
    auto anim = std::make_unique<QF_AnimatedImageI>();
    // The frames below point at anim->sheet(), so the sheet has to be adopted before they are
    // made.
    anim->adoptSheet(makeImage(12, 8, 8, 11, rle));
    anim->setColumns(3);
    anim->setFrameRate(8);
    for (int i = 0; i < 2; ++i) {
        // Right and bottom are inclusive: the rectangles are {0,0,3,7} and {4,0,7,7}, each 4 by 8
        // pixels of the 12 by 8 sheet.
        RECT r{i * 4, 0, i * 4 + 3, 7};
        anim->addFrame(
            std::make_unique<QF_ImageFrameI>(anim.get(), false, r, anim->sheet(), nullptr));
    }
    anim->addFrame(std::make_unique<QF_ImageFrameI>(anim.get(), true, RECT{}, nullptr,
                                                    makeImage(3, 3, 24, 5, rle)));
    // A null frame still takes a slot, which is why four frames are expected after reading.
    anim->addFrame(nullptr);
    anim->setCodec(rle);
    anim->setColourKeyIndex(2);
    originals.push_back(std::move(anim));
    // An animated image without a sheet, unpacked.
    auto sheetless = std::make_unique<QF_AnimatedImageI>();
    sheetless->addFrame(std::make_unique<QF_ImageFrameI>(sheetless.get(), true, RECT{}, nullptr,
                                                         makeImage(2, 2, 32, 9, nullptr)));
    // A set of two empty slots. If there was no earlier set, the delete gets null and does
    // nothing.
    delete sheetless->setPaletteSet(new QF_PaletteSetI(2));
    originals.push_back(std::move(sheetless));

    std::vector<QF_ImageI*> raw;
    for (auto& o : originals) raw.push_back(o.get());
    // Everything from position 2 on moves up by one. The twelve static pictures then fill 0, 1 and
    // 3 to 12, the keyed one is 13, the one without pixels 14, the animation 15 and the sheetless
    // one 16. The literal indices below depend on this, so an image added earlier in the list
    // shifts them.
    raw.insert(raw.begin() + 2, nullptr);  // an empty entry
    const std::vector<std::uint8_t> first = writeArchive(raw);

    File f = streamOf(first);
    std::unique_ptr<QF_ImageTable> table(QF_ImageTable::create(f.get()));
    // The empty entry counts as well, which makes 17. A wrong count has to stop the test here
    // because later lines index `read` by fixed numbers.
    ASSERT_EQ(table->count(), static_cast<int>(raw.size()));
    table->loadAll();
    std::vector<QF_ImageI*> read;
    for (int i = 0; i < table->count(); ++i) read.push_back(implOf<QF_ImageI>(table->getImage(i)));
    EXPECT_EQ(read[2], nullptr);

    for (std::size_t i = 0; i < raw.size(); ++i) {
        SCOPED_TRACE(i);
        if (!raw[i]) continue;
        ASSERT_NE(read[i], nullptr);
        EXPECT_EQ(read[i]->isAnimated(), raw[i]->isAnimated());
        // Only the presence of a codec is compared here; the record test below compares the codec
        // itself.
        EXPECT_EQ(read[i]->codec() != nullptr, raw[i]->codec() != nullptr);
        EXPECT_EQ(read[i]->hasColourKey(), raw[i]->hasColourKey());
        EXPECT_EQ(read[i]->colourKeyIndex(), raw[i]->colourKeyIndex());
        auto* s = dynamic_cast<QF_StaticImageI*>(raw[i]);
        // Static pictures with pixels are compared in full. The one without pixels and the
        // animations fail this condition and get their own checks further down.
        if (s && s->dib()) expectSamePixels(s, dynamic_cast<QF_StaticImageI*>(read[i]));
    }

    auto* keyedRead = dynamic_cast<QF_StaticImageI*>(read[13]);
    ASSERT_NE(keyedRead, nullptr);
    QF_Colour key;
    keyedRead->colourKeyColour(&key);
    EXPECT_EQ(key, QF_Colour::rgb(1, 2, 3));
    ASSERT_EQ(keyedRead->paletteSet()->count(), 3);
    // An empty slot and a palette without colours must stay distinct: slot 1 reads back as a null
    // item, slot 2 as an item whose table is null.
    EXPECT_NE(keyedRead->paletteSet()->item(0)->table(), nullptr);
    EXPECT_EQ(keyedRead->paletteSet()->item(1), nullptr);
    ASSERT_NE(keyedRead->paletteSet()->item(2), nullptr);
    EXPECT_EQ(keyedRead->paletteSet()->item(2)->table(), nullptr);
    EXPECT_EQ(dynamic_cast<QF_StaticImageI*>(read[14])->dib(), nullptr);

    auto* animRead = dynamic_cast<QF_AnimatedImageI*>(read[15]);
    ASSERT_NE(animRead, nullptr);
    EXPECT_EQ(animRead->frameRate(), 8);
    EXPECT_EQ(animRead->columns(), 3);
    ASSERT_EQ(animRead->frameCount(), 4);
    // Pointer equality: the frame has to refer to the loaded sheet itself and not to a second copy
    // of its pixels.
    EXPECT_EQ(animRead->frame(1)->image(), animRead->sheet());
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(animRead->frame(1)->rect(), (RECT{4, 0, 7, 7}));
    ASSERT_TRUE(animRead->frame(2)->ownsImage());
    expectSamePixels(dynamic_cast<QF_AnimatedImageI*>(raw[15])->frame(2)->image(),
                     animRead->frame(2)->image());
    EXPECT_EQ(animRead->frame(3), nullptr);
    // The width of one frame, columns 0 to 3 inclusive, and not the sheet's 12.
    EXPECT_EQ(animRead->width(), 4);
    auto* sheetlessRead = dynamic_cast<QF_AnimatedImageI*>(read[16]);
    ASSERT_NE(sheetlessRead, nullptr);
    ASSERT_NE(sheetlessRead->paletteSet(), nullptr);
    EXPECT_EQ(sheetlessRead->paletteSet()->count(), 2);

    // Catches differences in stored fields that have no check of their own above. The table still
    // owns the images in `read`, so it must be alive here.
    EXPECT_EQ(writeArchive(read), first) << "writing what was read gives the same archive";
}

TEST(ImageRoundTrip, RecordFilesHoldOneRecord) {
    struct Case {
        int width, height, bits;
        bool packed;  // byte planes cannot hold every picture whole
    };
    // Rows are padded to four bytes. 5x4 at 24 bits is 16 * 4 = 64 bytes; three planes of 21 hold
    // 63, and byte 63 is padding, so packing loses nothing. 1x2 at 24 bits is 4 * 2 = 8 bytes;
    // three planes of 2 hold 6, and byte 6 is the last colour byte of the second pixel.
    const Case cases[] = {
        {5, 4, 24, true}, {5, 4, 16, true},
        {3, 3, 32, true}, {1, 2, 24, false},  // 8 bytes in 3 planes: picture byte 6 would be lost
        {2, 1, 24, true},                     // 8 bytes, but bytes 6 and 7 are padding
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.bits);
        auto image = makeImage(c.width, c.height, c.bits, 1, QF_Compression::find(1));
        File f(std::tmpfile());
        ASSERT_TRUE(image->write(f.get()));
        // Writing leaves the position at the end of the record, so the reader needs it moved back
        // to the start.
        std::rewind(f.get());
        std::unique_ptr<QF_ImageI> back(readImageRecord(f.get(), nullptr));
        expectSamePixels(image.get(), dynamic_cast<QF_StaticImageI*>(back.get()));
        // A picture the planes cannot hold is stored raw: it reads back without a codec although
        // one was set, and its pixels still match.
        EXPECT_EQ(back->codec(), c.packed ? QF_Compression::find(1) : nullptr);
    }
}

}  // namespace
