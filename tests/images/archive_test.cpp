#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "framework/images/animated_image.h"
#include "framework/images/archive_writer.h"
#include "framework/images/compression.h"
#include "framework/images/image_table.h"
#include "image_bytes.h"

namespace {

using image_test::Bytes;
using image_test::File;
using image_test::streamOf;

constexpr std::uint32_t kMagic = 0x39041125;

// A pixel block of an 8-bit picture with `colours` grey entries.
Bytes block8(int width, int height, std::uint32_t colours, const Bytes& data) {
    // The fields run in reading order: magic, version, a further 1, the header, the colour count
    // with 4 bytes per entry, the row count, the stride and the rows. Callers supply the rows with
    // their padding already in place.
    Bytes b;
    b.u32(kMagic).u32(1).u32(1).header(width, height, 8).u32(colours);
    for (std::uint32_t i = 0; i < colours; ++i)
        b.bytes({std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 0});
    // Rows are padded to a multiple of 4 bytes: a width of 3 gives (3 + 3) & ~3 = 4, and a width
    // of 8 stays 8.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) & ~3u;
    b.u32(static_cast<std::uint32_t>(height)).u32(stride);
    return b.bytes(data.data);
}

// A static image record around an optional pixel block.
Bytes staticRecord(std::uint32_t packed, std::uint32_t codec, const Bytes* block,
                   const Bytes* paletteSet = nullptr) {
    // Tag 5 marks a static record. The palette set and the pixel block are each announced by a 1
    // and followed by their bytes, or replaced by a 0. The codec is stored here and again in the
    // archive's directory, so the tests pass the same number to both.
    Bytes r;
    r.u32(5).u32(1).u32(packed).u32(codec).u32(0x00112233).u32(7).u32(1);
    r.u32(paletteSet ? 1 : 0);
    if (paletteSet) r.bytes(paletteSet->data);
    r.u32(block ? 1 : 0);
    if (block) r.bytes(block->data);
    return r;
}

// An archive of records; an empty record makes an empty entry.
Bytes archive(const std::vector<std::pair<Bytes, std::uint32_t>>& records) {
    Bytes a;
    a.u32(1).u32(static_cast<std::uint32_t>(records.size()));
    // The header takes 8 bytes and a directory entry 24, so with two records the first starts at 8
    // + 48 = 56. The records are appended below in the same order, which keeps these running
    // offsets right.
    std::uint32_t offset = 8 + 24 * static_cast<std::uint32_t>(records.size());
    for (const auto& [record, codec] : records) {
        // Offset 0 marks an empty entry; no record can start there because the header does.
        a.u32(record.size() ? offset : 0).u32(codec).u32(0).u32(0).u32(0).u32(0);
        offset += static_cast<std::uint32_t>(record.size());
    }
    for (const auto& [record, codec] : records) a.bytes(record.data);
    return a;
}

struct Opened {
    File file;
    std::unique_ptr<QF_ImageTable> table;
};

Opened open(const Bytes& bytes) {
    Opened o{streamOf(bytes.data), nullptr};
    o.table.reset(QF_ImageTable::create(o.file.get()));
    return o;
}

QF_StaticImageI* staticAt(QF_ImageTable& table, int i) {
    return implOf<QF_StaticImageI>(table.getImage(i));
}

// An image that is missing and one without pixels both give an empty vector, so a test that must
// tell them apart checks the image pointer too. The bytes include the row padding.
std::vector<std::uint8_t> pixelsOf(QF_StaticImageI* image) {
    if (!image || !image->dib()) return {};
    const DIB_Section* d = image->dib();
    return {d->pixels(), d->pixels() + d->pixelBytes()};
}

TEST(ImageArchive, EmptyArchiveAndEmptyEntriesGiveNoImages) {
    EXPECT_EQ(QF_ImageTable::create(nullptr), nullptr);
    Opened none = open(archive({}));
    EXPECT_EQ(none.table->count(), 0);
    EXPECT_EQ(none.table->getImage(0), nullptr);
    EXPECT_EQ(none.table->getImage(-1), nullptr);

    const Bytes block = block8(1, 1, 1, Bytes().bytes({9, 0, 0, 0}));
    Opened o = open(archive({{Bytes(), 0}, {staticRecord(0, 0, &block), 0}}));
    ASSERT_EQ(o.table->count(), 2);
    o.table->loadAll();
    EXPECT_EQ(o.table->getImage(0), nullptr);
    ASSERT_NE(staticAt(*o.table, 1), nullptr);
    EXPECT_EQ(o.table->getImage(2), nullptr);
}

TEST(ImageArchive, EntriesStillLoadAfterTheCallerClosedItsStream) {
    const Bytes block = block8(1, 1, 0, Bytes().bytes({6, 0, 0, 0}));
    const Bytes bytes = archive({{staticRecord(0, 0, &block), 0}});
    // A file, and a stream in memory as the browser reads its files: its
    // bytes go with it when it is closed.
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "in memory" : "a file");
        auto held = std::make_unique<std::vector<std::uint8_t>>(bytes.data);
        File f = inMemory ? File(fmemopen(held->data(), held->size(), "rb")) : streamOf(bytes.data);
        ASSERT_NE(f, nullptr);
        std::unique_ptr<QF_ImageTable> table(QF_ImageTable::create(f.get()));
        f.reset();
        held.reset();
        EXPECT_EQ(pixelsOf(staticAt(*table, 0)), (std::vector<std::uint8_t>{6, 0, 0, 0}));
    }
}

TEST(ImageArchive, ReadsStaticRecordFieldsAndRawPixels) {
    // Two rows of 3 pixels, each padded to 4 bytes, bottom row first.
    const Bytes block = block8(3, 2, 4, Bytes().bytes({1, 2, 3, 0, 4, 5, 6, 0}));
    Opened o = open(archive({{staticRecord(0, 0, &block), 0}}));
    QF_StaticImageI* image = staticAt(*o.table, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 3);
    EXPECT_EQ(image->height(), 2);
    EXPECT_EQ(image->isPaletted(), 1);
    EXPECT_EQ(image->hasColourKey(), 1);
    EXPECT_EQ(image->colourKeyIndex(), 7u);
    QF_Colour key;
    image->colourKeyColour(&key);
    EXPECT_EQ(key, (QF_Colour{0x33, 0x22, 0x11, 0x00}));
    EXPECT_EQ(image->codec(), nullptr);
    EXPECT_EQ(image->dib()->row(0)[0], 4) << "the top row is stored last";
    EXPECT_EQ(image->dib()->colourTable().size(), 4u);
}

TEST(ImageArchive, PackedFlagClearReadsRawUnderCodecOne) {
    // Read as packed data, 0x80 0x78 would be a run of two 0x78, so the result would not begin
    // with 0x80. The record's packed flag decides, not its codec number.
    const Bytes block = block8(4, 1, 0, Bytes().bytes({0x80, 0x78, 0x02, 0x61}));
    Opened o = open(archive({{staticRecord(0, 1, &block), 1}}));
    EXPECT_EQ(pixelsOf(staticAt(*o.table, 0)), (std::vector<std::uint8_t>{0x80, 0x78, 0x02, 0x61}));
}

TEST(ImageArchive, PackedEightBitPixelsAreUnpacked) {
    Bytes packedData;
    // First the unpacked size 8, then the packed size 4. A control byte of 0x80 or more repeats
    // the next byte (control & 0x7F) + 2 times, so 0x86 gives eight fives; a lower one copies
    // control + 1 bytes. The row is full by then, and the trailing literal 7 is dropped.
    packedData.u32(8).u32(4).bytes({0x86, 0x05, 0x00, 0x07});
    Bytes block;
    block.u32(kMagic).u32(1).u32(1).header(8, 1, 8).u32(0).u32(1).u32(8).bytes(packedData.data);
    Opened o = open(archive({{staticRecord(1, 1, &block), 1}}));
    QF_StaticImageI* image = staticAt(*o.table, 0);
    EXPECT_EQ(pixelsOf(image), (std::vector<std::uint8_t>{5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(image->codec(), QF_Compression::find(1));
}

TEST(ImageArchive, BytePlanesInterleaveAndLeaveTheRemainderZero) {
    // 2 by 1 at 24 bits: 8 raw bytes in 3 planes of 2; raw bytes 6 and 7
    // belong to no plane.
    Bytes block;
    block.u32(kMagic).u32(1).u32(1).header(2, 1, 24).u32(0xFF0000).u32(0xFF00).u32(0xFF);
    // One row, a stride of 8 (6 bytes of colour padded to a multiple of 4), 3 planes and 2 bytes
    // in each. Byte i of plane p goes to raw byte 3 * i + p, so plane 1 fills bytes 1 and 4. A
    // plane's packed length stands before its data.
    block.u32(1).u32(8).u32(3).u32(2);
    block.u32(3).bytes({0x01, 0x10, 0x13});  // plane 0: bytes 0 and 3
    block.u32(3).bytes({0x01, 0x11, 0x14});  // plane 1: bytes 1 and 4
    block.u32(2).bytes({0x80, 0x12});        // plane 2: a run of two
    Opened o = open(archive({{staticRecord(1, 1, &block), 1}}));
    EXPECT_EQ(pixelsOf(staticAt(*o.table, 0)),
              (std::vector<std::uint8_t>{0x10, 0x11, 0x12, 0x13, 0x14, 0x12, 0, 0}));
}

TEST(ImageArchive, SameEntryGivesTheSameHandle) {
    const Bytes block = block8(1, 1, 0, Bytes().fill(4, 0));
    Opened o = open(archive({{staticRecord(0, 0, &block), 0}}));
    QF_Image* first = o.table->getImage(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(o.table->getImage(0), first);
    implOf<QF_ImageTableI>(o.table.get())->releaseImage(0);
    QF_Image* again = o.table->getImage(0);
    ASSERT_NE(again, nullptr) << "a released entry reads its record anew";
    EXPECT_NE(implOf<QF_StaticImageI>(again), nullptr);
}

// An animated record with a sheet and three slots: a frame on the sheet, a
// frame that sets owns-image without carrying one, and an empty slot.
Bytes animatedRecord(bool ownFrame) {
    const Bytes sheetBlock = block8(8, 4, 0, Bytes().fill(32, 3));
    const Bytes frameBlock = block8(2, 2, 0, Bytes().fill(8, 9));
    Bytes r;
    r.u32(6).u32(1).u32(0).u32(0).u32(0).u32(5).u32(12).u32(1);
    r.u32(0);  // no palette set
    r.u32(1).bytes(staticRecord(0, 0, &sheetBlock).data);
    r.u32(2).u32(3);
    // A slot opens with 1 when a frame is present. The rectangle's edges are inclusive: 4 to 7 and
    // 0 to 3 make a frame of 4 by 4. The last two words say whether the frame owns an image and
    // whether one follows.
    r.u32(1).u32(7).u32(1).u32(0).u32(4).u32(0).u32(7).u32(3).u32(0).u32(0);
    r.u32(1).u32(7).u32(1).u32(0).u32(0).u32(0).u32(3).u32(3).u32(1).u32(ownFrame ? 1 : 0);
    if (ownFrame) r.bytes(staticRecord(0, 0, &frameBlock).data);
    r.u32(0);
    return r;
}

TEST(ImageArchive, FramesUseTheSheetUnlessTheyCarryAnImage) {
    for (bool ownFrame : {false, true}) {
        SCOPED_TRACE(ownFrame ? "second frame carries an image" : "second frame has none");
        Opened o = open(archive({{animatedRecord(ownFrame), 0}}));
        auto* anim = implOf<QF_AnimatedImageI>(o.table->getImage(0));
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->isAnimated(), 1);
        EXPECT_EQ(anim->frameRate(), 12);
        EXPECT_EQ(anim->columns(), 2);
        ASSERT_EQ(anim->frameCount(), 3);
        ASSERT_NE(anim->sheet(), nullptr);
        EXPECT_EQ(anim->frame(0)->image(), anim->sheet());
        EXPECT_EQ(anim->frame(0)->width(), 4);
        EXPECT_EQ(anim->frame(0)->height(), 4);
        EXPECT_EQ(anim->width(), 4) << "the size of the first present frame";
        EXPECT_EQ(anim->frame(2), nullptr);
        QF_ImageFrameI* second = anim->frame(1);
        ASSERT_NE(second, nullptr);
        // The owns-image flag is set in both records, but it counts only when an image really
        // follows; otherwise the frame falls back to the sheet.
        EXPECT_EQ(second->ownsImage(), ownFrame);
        if (ownFrame) {
            EXPECT_EQ(second->image()->width(), 2);
        } else {
            EXPECT_EQ(second->image(), anim->sheet());
        }
    }
}

TEST(ImageArchive, PalettesWithEqualColoursShareOneTable) {
    Bytes set;
    set.u32(4).u32(3);
    for (int slot = 0; slot < 2; ++slot) {
        set.u32(1).u32(3);
        for (int i = 0; i < 256; ++i) set.bytes({std::uint8_t(i), 1, 2, 0});
    }
    set.u32(0);
    const Bytes block = block8(1, 1, 0, Bytes().fill(4, 0));
    Opened o = open(
        archive({{staticRecord(0, 0, &block, &set), 0}, {staticRecord(0, 0, &block, &set), 0}}));
    QF_PaletteSetI* a = staticAt(*o.table, 0)->paletteSet();
    QF_PaletteSetI* b = staticAt(*o.table, 1)->paletteSet();
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->count(), 3);
    EXPECT_EQ(a->item(2), nullptr);
    ASSERT_NE(a->item(0)->table(), nullptr);
    EXPECT_EQ(a->item(0)->table(), a->item(1)->table());
    // Sharing reaches across images: both records carry their own copy of the set, yet the tables
    // are one object.
    EXPECT_EQ(a->item(0)->table(), b->item(0)->table());
    EXPECT_EQ(a->item(0)->colour(5), (QF_Colour{5, 1, 2, 0}));
}

// Damaged archives: each case breaks one part; that part reads as missing
// or empty and the intact entry beside it still loads.
TEST(ImageArchive, DamagedPartsReadAsMissingAndTheRestLoads) {
    const Bytes good = block8(2, 1, 0, Bytes().bytes({1, 2, 0, 0}));
    auto header8 = [](Bytes& b, int w, int h) { b.u32(kMagic).u32(1).u32(1).header(w, h, 8); };
    struct Case {
        const char* name;
        Bytes record;
        std::uint32_t codec;
        bool expectImage;
        std::vector<std::uint8_t> expectPixels;  // empty: no pixels
    };
    std::vector<Case> cases;
    {
        Bytes b;
        header8(b, 2, 1);
        b.u32(257);
        cases.push_back({"colour count above 256", staticRecord(0, 0, &b), 0, true, {}});
    }
    {
        Bytes b;
        b.u32(kMagic).u32(2).u32(1);
        cases.push_back({"pixel block version 2", staticRecord(0, 0, &b), 0, true, {}});
    }
    {
        Bytes b;
        b.u32(0x12345678);
        cases.push_back({"wrong pixel magic", staticRecord(0, 0, &b), 0, true, {}});
    }
    {
        Bytes b;
        header8(b, 2, 1);
        // No colours, 1 row, stride 4, then an unpacked size of 400 and 2 packed bytes. They
        // unfold to three sevens; the picture's memory is 4 bytes and the last stays zero.
        b.u32(0).u32(1).u32(4).u32(400).u32(2).bytes({0x81, 0x07});
        cases.push_back({"unpacked size beyond the pixel memory",
                         staticRecord(1, 1, &b),
                         1,
                         true,
                         {7, 7, 7, 0}});
    }
    {
        Bytes b;
        header8(b, 2, 1);
        b.u32(0).u32(1).u32(4).u32(4).u32(100).bytes({0x81, 0x07});
        cases.push_back(
            {"packed size beyond the file", staticRecord(1, 1, &b), 1, true, {7, 7, 7, 0}});
    }
    {
        Bytes b;
        header8(b, 2, 1);
        b.u32(0).u32(1000).u32(4000).bytes({5, 6});
        cases.push_back(
            {"raw rows beyond the pixel memory", staticRecord(0, 0, &b), 0, true, {5, 6, 0, 0}});
    }
    {
        Bytes b;
        header8(b, 100000, 1);
        b.u32(0).u32(1).u32(100000);
        cases.push_back({"absurd width", staticRecord(0, 0, &b), 0, true, {}});
    }
    {
        Bytes b;
        header8(b, 4000, 4000);
        // 4000 by 4000 makes 16,000,000 bytes, far over the budget of 1 MiB plus 65 times the file
        // that the next test works with.
        b.u32(0).u32(4000).u32(4000);
        cases.push_back({"picture far larger than the file", staticRecord(0, 0, &b), 0, true, {}});
    }
    {
        Bytes b;
        b.u32(kMagic).u32(1).u32(1).header(2, 1, 16).u32(0xF800).u32(0x7E0).u32(0x1F);
        // Two planes of 2 bytes. Plane 0 unpacks to 0x0A twice and fills bytes 0 and 2; plane 1
        // claims a huge length with no data behind it, so bytes 1 and 3 stay zero.
        b.u32(1).u32(4).u32(2).u32(2).u32(2).bytes({0x80, 0x0A}).u32(0x7FFFFFFF);
        cases.push_back(
            {"plane that unpacks short", staticRecord(1, 1, &b), 1, true, {0x0A, 0, 0x0A, 0}});
    }
    {
        Bytes b;
        b.u32(kMagic).u32(1).u32(1).header(1, 1, 32).u32(0xFF0000).u32(0xFF00).u32(0xFF);
        // Plane count times length does not fit in 32 bits, so a wrapped product must not pass for
        // a small size. The 4 pixel bytes stay zero.
        b.u32(1).u32(4).u32(0xFFFFFFFF).u32(0xFFFFFFFF);
        cases.push_back(
            {"absurd plane count and length", staticRecord(1, 1, &b), 1, true, {0, 0, 0, 0}});
    }
    cases.push_back({"unknown record tag", Bytes().u32(9).u32(1), 0, false, {}});
    cases.push_back(
        {"codec without a registered codec", staticRecord(1, 77, &good), 77, false, {}});
    {
        Bytes r;
        r.u32(6).u32(1).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(1).u32(
            0x7FFFFFFF);
        cases.push_back({"frame count beyond the file", r, 0, true, {}});
    }
    {
        Bytes r;
        r.u32(5).u32(1).u32(0).u32(0).u32(0).u32(0).u32(0).u32(1).u32(4).u32(0x7FFFFFFF).u32(1);
        cases.push_back({"palette slots beyond the file", r, 0, true, {}});
    }
    {
        Bytes r = staticRecord(0, 0, &good);
        // The row is 1, 2 and two padding bytes. Dropping three leaves the 1, and the lost 2 reads
        // as zero.
        r.data.resize(r.size() - 3);
        cases.push_back({"truncated pixel rows", r, 0, true, {1, 0, 0, 0}});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The damaged record comes last so truncation cuts only it.
        Opened o = open(archive({{staticRecord(0, 0, &good), 0}, {c.record, c.codec}}));
        ASSERT_EQ(o.table->count(), 2);
        o.table->loadAll();
        EXPECT_EQ(pixelsOf(staticAt(*o.table, 0)), (std::vector<std::uint8_t>{1, 2, 0, 0}));
        QF_Image* damaged = o.table->getImage(1);
        EXPECT_EQ(damaged != nullptr, c.expectImage);
        if (auto* s = implOf<QF_StaticImageI>(damaged)) {
            EXPECT_EQ(pixelsOf(s), c.expectPixels);
        }
    }
}

// Entries that all point at one record whose packed pixels unfold to far
// more than the file: the pixel memory of all loads together stays within
// what the file's size allows, and releasing an image gives its share back.
TEST(ImageArchive, ManyEntriesOfOneRecordCannotMultiplyItsMemory) {
    Bytes packed;
    // 0xFF repeats the next byte 127 + 2 = 129 times, so 2032 pairs, 4064 bytes, unfold to 262,128
    // of the 262,144 pixels.
    for (int i = 0; i < 512 * 512 / 129; ++i) packed.bytes({0xFF, 0x11});
    Bytes block;
    block.u32(kMagic).u32(1).u32(1).header(512, 512, 8).u32(0).u32(512).u32(512);
    block.u32(512 * 512).u32(static_cast<std::uint32_t>(packed.size())).bytes(packed.data);
    const Bytes record = staticRecord(1, 1, &block);
    const int entries = 200;
    Bytes a;
    a.u32(1).u32(entries);
    // All 200 directory entries hold the same offset, 8 + 24 * 200 = 4808, where the single record
    // starts.
    for (int i = 0; i < entries; ++i) a.u32(8 + 24 * entries).u32(1).u32(0).u32(0).u32(0).u32(0);
    a.bytes(record.data);
    ASSERT_LT(a.size(), 10000u);
    Opened o = open(a);
    int loaded = 0;
    for (int i = 0; i < entries; ++i)
        loaded += staticAt(*o.table, i) && staticAt(*o.table, i)->dib();
    // At about 9,000 bytes the file allows 585,000 + 1,048,576 bytes, enough for three loads of
    // 524,288 but not a fourth.
    EXPECT_GE(loaded, 1);
    // Each load takes 512 KiB (the pixels and their display copy) of a
    // budget of 65 times the file plus 1 MiB.
    EXPECT_LE(loaded, 3);
    auto* dir = &implOf<QF_ImageTableI>(o.table.get())->dir();
    for (int i = 0; i < entries; ++i) dir->releaseImage(i);
    EXPECT_NE(staticAt(*o.table, entries - 1)->dib(), nullptr)
        << "released memory can be spent again";
}

// An archive cut off at any byte after its directory: every record the
// cut reaches is marked as cut short, the records before it are not.
TEST(ImageArchive, RecordsACutReachesAreMarkedCutShort) {
    const Bytes raw = block8(3, 2, 4, Bytes().fill(8, 1));
    Bytes packed;
    // The last two packed bytes come after the row is already full. A cut through them must still
    // mark the record, so filling the pixels is not proof that a record is whole.
    packed.u32(kMagic).u32(1).u32(1).header(8, 1, 8).u32(0).u32(1).u32(8);
    packed.u32(8).u32(4).bytes({0x86, 0x05, 0x00, 0x07});
    Bytes planes;
    planes.u32(kMagic).u32(1).u32(1).header(2, 1, 24).u32(0xFF0000).u32(0xFF00).u32(0xFF);
    planes.u32(1).u32(8).u32(3).u32(2);
    for (int p = 0; p < 3; ++p) planes.u32(2).bytes({0x80, std::uint8_t(p)});
    const std::vector<std::pair<Bytes, std::uint32_t>> records = {
        {staticRecord(0, 0, &raw), 0},
        {staticRecord(1, 1, &packed), 1},
        {animatedRecord(true), 0},
        {staticRecord(1, 1, &planes), 1},
    };
    const Bytes whole = archive(records);
    std::vector<std::size_t> ends;
    std::size_t end = 8 + 24 * records.size();
    const std::size_t directoryEnd = end;
    for (const auto& record : records) ends.push_back(end += record.first.size());
    // The first cut keeps just the directory, so all four entries are marked; the last keeps the
    // whole archive, where none may be. A cut exactly at ends[i] spares record i, hence the strict
    // comparison below.
    for (std::size_t cut = directoryEnd; cut <= whole.size(); ++cut) {
        Bytes b;
        b.data.assign(whole.data.begin(), whole.data.begin() + static_cast<std::ptrdiff_t>(cut));
        Opened o = open(b);
        o.table->loadAll();
        QF_ImageDir& dir = implOf<QF_ImageTableI>(o.table.get())->dir();
        for (std::size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(dir.entry(static_cast<int>(i))->cutShort(), ends[i] > cut)
                << "cut at " << cut << ", entry " << i;
    }
}

TEST(ImageArchive, AFolderReadAsAnArchiveHoldsNothing) {
    // A folder opens for reading but reports the largest offset as its end.
    File folder(std::fopen(testing::TempDir().c_str(), "rb"));
    ASSERT_NE(folder, nullptr);
    // Reads from a folder fail, so a large end offset alone must not pass for room for entries.
    // The result is an empty table, not the null that a null stream gives.
    std::unique_ptr<QF_ImageTable> table(QF_ImageTable::create(folder.get()));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count(), 0);
}

TEST(ImageArchive, AbsurdOrTruncatedDirectoriesAreCutToTheFile) {
    struct Case {
        const char* name;
        Bytes bytes;
        int count;
    };
    // An entry takes 24 bytes, and one that is partly present still counts: 48 bytes hold two, and
    // 30 bytes hold one and the start of a second, so the third is dropped. 0x80000000 is negative
    // as a signed 32-bit number.
    const std::vector<Case> cases = {
        {"nothing at all", Bytes(), 0},
        {"negative count", Bytes().u32(1).u32(0x80000000u), 0},
        {"huge count, two entries present", Bytes().u32(1).u32(0x7FFFFFFF).fill(48, 0), 2},
        {"last entry cut short", Bytes().u32(1).u32(3).fill(30, 0), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened o = open(c.bytes);
        ASSERT_NE(o.table, nullptr);
        EXPECT_EQ(o.table->count(), c.count);
        o.table->loadAll();
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(o.table->getImage(i), nullptr);
    }
}

TEST(ImageArchive, AHugeCountOverASparseTailReadsOnlyTheEntriesAskedFor) {
    // 2^31-1 entries over a 4 GiB file that is almost all hole: the reader
    // asks for three, and those three are all it reads or keeps.
    const Bytes block = block8(1, 1, 0, Bytes().fill(4, 7));
    Bytes bytes = archive({{staticRecord(0, 0, &block), 0}, {Bytes(), 0}, {Bytes(), 0}});
    storeU32(bytes.data.data() + 4, 0x7FFFFFFF);
    File file(std::tmpfile());
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data.data(), 1, bytes.data.size(), file.get()), bytes.data.size());
    ASSERT_EQ(std::fflush(file.get()), 0);
    ASSERT_EQ(::ftruncate(fileno(file.get()), std::int64_t{4} << 30), 0);
    std::rewind(file.get());
    std::unique_ptr<QF_ImageTable> table(QF_ImageTable::create(file.get(), 3));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count(), 3);
    ASSERT_NE(table->getImage(0), nullptr);
    EXPECT_EQ(table->getImage(1), nullptr);
    EXPECT_EQ(table->getImage(3), nullptr);
}

}  // namespace
