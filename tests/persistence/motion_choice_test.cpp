// The reduced-motion choice beside the options: its stored form, and values
// that are not it read as full motion.
#include <gtest/gtest.h>

#include <string>

#include "game/persistence/motion_choice.h"
#include "game/persistence/options.h"
#include "persistence/temp_store.h"

using namespace velmora;

namespace {

const std::string kKey = "[Software\\\\Orvane Studios\\\\Velmora]\n";

TEST(MotionChoice, StoredAsItsOwnValueAndReadBack) {
    TempStore t;
    EXPECT_FALSE(readReducedMotion(t.store())) << "full motion until asked";
    OptionsRecord options;
    options.musicVolume = 30;
    ASSERT_TRUE(writeOptions(options, t.store()));
    for (bool reduced : {true, false, true}) {
        ASSERT_TRUE(writeReducedMotion(reduced, t.store()));
        EXPECT_EQ(readReducedMotion(t.store()), reduced);
    }
    EXPECT_NE(t.readHive().find("\"Reduced Motion\"=hex:01,00,00,00\n"), std::string::npos);
    OptionsRecord read;
    ASSERT_TRUE(readOptions(read, t.store()));
    EXPECT_EQ(read.musicVolume, 30) << "the options stay as they were";
}

TEST(MotionChoice, AValueNotOfItsFormIsFullMotion) {
    const char* forms[] = {
        "hex:01",              // short
        "hex:01,00,00,00,00",  // long
        "\"1\"",               // a string
        "dword:00000001",      // another type
        "hex:00,00,00,00",     // off, as written
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        TempStore t;
        t.writeHive(kKey + "\"Reduced Motion\"=" + form + "\n");
        EXPECT_FALSE(readReducedMotion(t.store()));
    }
}

}  // namespace
