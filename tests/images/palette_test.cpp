/*
 * Checks how palettes share colour tables and who owns palette sets. Equal tables are stored once,
 * so tests compare addresses to see sharing. A set holds palettes of its own that point to those
 * shared tables, and images take and return whole sets as raw pointers, which the caller deletes
 * once they are handed back.
 */
#include "framework/images/palette.h"

#include <gtest/gtest.h>

#include "framework/images/animated_image.h"
#include "framework/images/dib_section.h"

namespace {

QF_Table ramp(std::uint32_t base) {
    QF_Table t;
    for (int i = 0; i < 256; ++i) t[i] = base + static_cast<std::uint32_t>(i);
    return t;
}

TEST(PaletteStore, EqualTablesAreStoredOnce) {
    const QF_Table* a = PaletteMgr::storeTable(ramp(1000));
    EXPECT_EQ(PaletteMgr::storeTable(ramp(1000)), a);
    QF_Table changed = ramp(1000);
    // Changes just the last entry, from 1255 to 1254, so a comparison that stops early would
    // wrongly merge the two tables.
    changed[255] ^= 1;
    const QF_Table* b = PaletteMgr::storeTable(changed);
    EXPECT_NE(b, a);
    EXPECT_EQ(*b, changed);
    EXPECT_EQ(PaletteMgr::storeTable(changed), b);
}

TEST(PaletteSet, SlotsCopyAndReplaceOnTheSameStoredTables) {
    const QF_PaletteI red(PaletteMgr::storeTable(ramp(7)));
    QF_PaletteSetI set(3);
    EXPECT_EQ(set.count(), 3);
    set.setItem(1, &red);
    set.setItem(3, &red);  // outside: nothing changes
    set.setItem(-1, &red);
    ASSERT_NE(set.item(1), nullptr);
    EXPECT_NE(set.item(1), &red) << "the slot holds a palette of its own";
    EXPECT_EQ(set.item(1)->table(), red.table());
    EXPECT_EQ(set.item(0), nullptr);
    EXPECT_EQ(set.item(3), nullptr);

    // Copying makes new palettes over the same tables, which is why clearing a slot in the
    // original leaves the copy's slot filled.
    QF_PaletteSetI copy(set);
    ASSERT_EQ(copy.count(), 3);
    EXPECT_NE(copy.item(1), set.item(1));
    EXPECT_EQ(copy.item(1)->table(), red.table());
    set.setItem(1, nullptr);
    EXPECT_EQ(set.item(1), nullptr);
    EXPECT_NE(copy.item(1), nullptr);
    EXPECT_EQ(QF_PaletteSetI().count(), 1);
}

TEST(PaletteSet, MadeFromAnEightBitDibHoldsItsColourTable) {
    BITMAPINFOHEADER h;
    h.biWidth = 2;
    h.biHeight = 2;
    h.biBitCount = 8;
    const QF_Colour colours[2] = {QF_Colour::rgb(1, 2, 3), QF_Colour::rgb(4, 5, 6)};
    DIB_Section dib(h, nullptr, colours, 2);
    // The DIB supplies two colours; the remaining entries of the 256 must come out zero.
    QF_PaletteSetI set(dib);
    ASSERT_EQ(set.count(), 1);
    ASSERT_NE(set.item(0), nullptr);
    EXPECT_EQ(set.item(0)->colour(1), QF_Colour::rgb(4, 5, 6));
    EXPECT_EQ(set.item(0)->colour(2), QF_Colour{}) << "entries past the table are zero";

    // Pixels of 24 bits hold their colours directly, so there is no table to make a palette from.
    h.biBitCount = 24;
    EXPECT_EQ(DIB_Section(h, nullptr, nullptr, 0).makePalette(), nullptr);
}

// Installing and taking palette sets hands ownership back and forth; an
// animated image with a sheet keeps the set on the sheet.
TEST(ImagePaletteSets, InstallTakeAndPassToTheSheet) {
    QF_StaticImageI image;
    auto* first = new QF_PaletteSetI(2);
    EXPECT_EQ(image.setPaletteSet(first), nullptr);
    // Returning null here matters: callers delete what they get back, and handing out the set
    // still installed would leave the image with a dangling pointer.
    EXPECT_EQ(image.setPaletteSet(first), nullptr) << "the same set again changes nothing";
    EXPECT_EQ(image.paletteSet(), first);
    auto* second = new QF_PaletteSetI(3);
    QF_PaletteSetI* previous = image.setPaletteSet(second);
    EXPECT_EQ(previous, first);
    delete previous;
    // Taking empties the image, so the delete below is the single release of this set.
    QF_PaletteSetI* taken = image.takePaletteSet();
    EXPECT_EQ(taken, second);
    EXPECT_EQ(image.paletteSet(), nullptr);
    delete taken;

    QF_AnimatedImageI sheetless;
    auto* own = new QF_PaletteSetI(1);
    EXPECT_EQ(sheetless.setPaletteSet(own), nullptr);
    EXPECT_EQ(sheetless.setPaletteSet(own), nullptr) << "its own set stays";
    EXPECT_EQ(sheetless.paletteSet(), own);
    delete sheetless.takePaletteSet();

    QF_AnimatedImageI withSheet;
    // The sheet has to be in place before the set is installed; without one the animated image
    // keeps the set itself.
    withSheet.adoptSheet(std::make_unique<QF_StaticImageI>());
    auto* sheetSet = new QF_PaletteSetI(4);
    EXPECT_EQ(withSheet.setPaletteSet(sheetSet), nullptr);
    EXPECT_EQ(withSheet.sheet()->paletteSet(), sheetSet);
    EXPECT_EQ(withSheet.paletteSet(), sheetSet) << "the sheet's set is reported";
    // Taking through the animated image empties the sheet too, so the sheet keeps no pointer to
    // the deleted set.
    QF_PaletteSetI* back = withSheet.takePaletteSet();
    EXPECT_EQ(back, sheetSet);
    EXPECT_EQ(withSheet.sheet()->paletteSet(), nullptr);
    delete back;
}

}  // namespace
