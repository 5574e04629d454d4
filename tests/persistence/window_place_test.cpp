// The stored window place: its layout, hives without it, and values a user
// or a damaged file may leave, none of which may move the window off every
// display or shrink it below the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/options.h"
#include "game/persistence/window_place.h"
#include "persistence/temp_store.h"

using namespace velmora;

namespace {

const char* const kKey = "[Software\\\\Orvane Studios\\\\Velmora]\n";

TEST(WindowPlaceValue, SixteenLittleEndianBytesBesideTheOptions) {
    TempStore t;
    ASSERT_TRUE(writeOptions(OptionsRecord{}, t.store()));
    const WindowPlaceRecord place{-20, 300, 1280, 0x03c0};
    ASSERT_TRUE(writeWindowPlace(place, t.store()));
    const std::string hive = t.readHive();
    EXPECT_NE(hive.find("\"Window\"=hex:ec,ff,ff,ff,2c,01,00,00,00,05,00,00,c0,03,00,00\n"),
              std::string::npos)
        << hive;
    EXPECT_NE(hive.find("\"Options\"=hex:"), std::string::npos) << "the options stay";
    WindowPlaceRecord read;
    ASSERT_TRUE(readWindowPlace(read, t.store()));
    EXPECT_EQ(read, place);
}

TEST(WindowPlaceValue, MissingShortOrHostileValuesLeaveTheDefaults) {
    const struct {
        const char* what;
        std::string hive;  // without the key line; empty: no file at all
    } cases[] = {
        {"no hive", ""},
        {"a hive of an earlier version", "\"Options\"=hex:32,00,00,00,32,00,00,00,01,01,00,00\n"},
        {"short", "\"Window\"=hex:10,00,00,00,10,00,00,00,80,02,00\n"},
        {"long", "\"Window\"=hex:10,00,00,00,10,00,00,00,80,02,00,00,e0,01,00,00,00\n"},
        {"a string", "\"Window\"=\"640x480\"\n"},
        {"smaller than the picture",
         "\"Window\"=hex:10,00,00,00,10,00,00,00,7f,02,00,00,e0,01,00,00\n"},
        {"negative size", "\"Window\"=hex:10,00,00,00,10,00,00,00,00,00,00,80,e0,01,00,00\n"},
        {"huge size", "\"Window\"=hex:10,00,00,00,10,00,00,00,ff,ff,ff,7f,ff,ff,ff,7f\n"},
        {"far away", "\"Window\"=hex:00,00,00,40,10,00,00,00,80,02,00,00,e0,01,00,00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore t;
        if (!c.hive.empty()) t.writeHive(std::string(kKey) + c.hive);
        WindowPlaceRecord r{1, 2, 3, 4};
        EXPECT_FALSE(readWindowPlace(r, t.store()));
        EXPECT_EQ(r, (WindowPlaceRecord{1, 2, 3, 4}));
    }
}

}  // namespace
