// The options service: the store is read once, at load(); what is in
// effect afterwards is what was read or stored through the service, the
// volumes heard move apart from the stored ones and come back to them.
#include <gtest/gtest.h>

#include <vector>

#include "game/persistence/options_service.h"
#include "temp_store.h"

namespace {

TEST(OptionsService, ReadsTheStoreOnceAtLoad) {
    TempStore temp;
    temp.writeHive(kSoundHive);  // music 10, sound 20, no help
    velmora::COptionsService service(temp.store());
    EXPECT_EQ(service.options().musicVolume, 50) << "the defaults before the read";
    ASSERT_TRUE(service.load());
    EXPECT_EQ(service.options().musicVolume, 10);
    EXPECT_EQ(service.options().soundVolume, 20);
    EXPECT_EQ(service.options().showHelp, 0);
    EXPECT_EQ(service.musicVolume(), 10);
    // A later change of the file is not read again: the run keeps its own.
    ASSERT_TRUE(velmora::writeOptions(optionsWithMusic(90), temp.store()));
    EXPECT_EQ(service.options().musicVolume, 10);
}

TEST(OptionsService, AFirstStartKeepsTheDefaults) {
    TempStore temp;
    velmora::COptionsService service(temp.store());
    EXPECT_FALSE(service.load());
    EXPECT_EQ(service.options().musicVolume, 50);
    EXPECT_EQ(service.options().showHelp, 1);
    EXPECT_EQ(service.options().fullScreen, 1);
}

TEST(OptionsService, StoringWritesAndPutsTheOptionsInEffect) {
    TempStore temp;
    velmora::COptionsService service(temp.store());
    velmora::OptionsRecord wanted = optionsWithMusic(30);
    wanted.soundVolume = 70;
    wanted.fullScreen = 0;
    ASSERT_TRUE(service.store(wanted));
    EXPECT_EQ(service.options().fullScreen, 0);
    EXPECT_EQ(service.musicVolume(), 30);
    EXPECT_EQ(service.soundVolume(), 70);
    velmora::OptionsRecord read;
    ASSERT_TRUE(velmora::readOptions(read, temp.store()));
    EXPECT_EQ(read.musicVolume, 30);
    EXPECT_EQ(read.fullScreen, 0);
}

TEST(OptionsService, HeardVolumesMoveApartFromTheStoredOnesAndComeBack) {
    TempStore temp;
    velmora::COptionsService service(temp.store());
    std::vector<std::pair<int, int>> told;
    service.setVolumeListener([&](int music, int sound) { told.emplace_back(music, sound); });
    service.hearVolumes(5, 95);
    EXPECT_EQ(service.musicVolume(), 5);
    EXPECT_EQ(service.soundVolume(), 95);
    EXPECT_EQ(service.options().musicVolume, 50) << "nothing stored";
    velmora::OptionsRecord read;
    EXPECT_FALSE(velmora::readOptions(read, temp.store())) << "nothing written";
    service.forgetHeardVolumes();
    EXPECT_EQ(service.musicVolume(), 50);
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{5, 95}, {50, 50}}));
    service.setVolumeListener(nullptr);
    service.hearVolumes(1, 1);
    EXPECT_EQ(told.size(), 2u);
}

}  // namespace
