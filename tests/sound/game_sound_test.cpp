// The game's music choice over dialog switches, and its effects, on the
// headless platform with tracks made for the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <unistd.h>

#include "game/sound/game_sound.h"
#include "sound_fixture.h"

namespace {

class GameSoundTest : public HeadlessTest {
protected:
    GameSoundTest() {
        dir = std::filesystem::temp_directory_path() /
              ("velmora_game_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "res/sound");
        for (const char* name : {"menumusic.ogg", "gamemusic1.ogg", "gamemusic2.ogg"})
            writeOgg((dir / "res/sound" / name).string(), 4410);
        writeFile((dir / "res/sound/eat.wav").string(),
                  wavBytes(1, 44100, 16, std::vector<std::uint8_t>(400, 0x20)));
        platform.setExecutableDir(dir.string() + "/");
    }
    ~GameSoundTest() override {
        sound.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // With the default volumes; nothing is read or stored.
    void start() { sound = std::make_unique<velmora::CGameSound>(0, options); }
    velmora::MusicTrack lastMusicTrack() const { return sound->lastMusicTrack(); }
    velmora::COptionsService options;
    std::unique_ptr<velmora::CGameSound> sound;

    bool becomes(velmora::MusicTrack track) {
        return waitUntil([&] { return lastMusicTrack() == track; });
    }
    bool becomesGameTrack() {
        return waitUntil([this] {
            return lastMusicTrack() == velmora::kGameTrack1 ||
                   lastMusicTrack() == velmora::kGameTrack2;
        });
    }
    // Mixes a few frames: whether any music is heard (no effect plays).
    bool musicHeard() {
        std::int16_t out[2 * 64] = {};
        platform.pullAudio(out, 64);
        return std::any_of(std::begin(out), std::end(out), [](std::int16_t s) { return s != 0; });
    }
    // Until the track started plays: its thread has filled and started it.
    bool heard() {
        return waitUntil([&] { return musicHeard(); });
    }

    std::filesystem::path dir;
};

TEST_F(GameSoundTest, TheMenuPlaysFirstAndLeavingForTheGamePicksAGameTrack) {
    start();
    EXPECT_EQ(lastMusicTrack(), velmora::kNoTrack);
    sound->followMusic(0, -1);
    EXPECT_EQ(lastMusicTrack(), velmora::kMenuTrack);
    sound->followMusic(4, 0);  // one dialog replaces another: the music stays
    EXPECT_EQ(lastMusicTrack(), velmora::kMenuTrack);
    sound->followMusic(-1, 4);
    EXPECT_TRUE(becomesGameTrack());
}

TEST_F(GameSoundTest, ReturningFromTheEndOfAGameKeepsTheMusic) {
    start();
    sound->followMusic(0, -1);
    ASSERT_TRUE(heard());
    for (int slot : {10, 11}) {
        sound->followMusic(-1, slot);
        // A change of track stops the one playing before it returns: the
        // menu is still heard, so none was asked for.
        EXPECT_TRUE(musicHeard()) << slot;
        EXPECT_EQ(lastMusicTrack(), velmora::kMenuTrack) << slot;
    }
}

TEST_F(GameSoundTest, ADialogOverARunningGameBringsBackTheMenuMusic) {
    start();
    sound->followMusic(-1, 2);  // first switch back to the game: a game track
    EXPECT_TRUE(becomesGameTrack());
    ASSERT_TRUE(heard());
    sound->followMusic(0, -1);  // no game runs: the music stays
    EXPECT_TRUE(musicHeard()) << "the game track was stopped";
    EXPECT_NE(lastMusicTrack(), velmora::kMenuTrack);
    sound->followMusic(-1, 0);
    sound->setGameRunningQuery([] { return true; });
    sound->followMusic(0, -1);
    EXPECT_TRUE(becomes(velmora::kMenuTrack));
}

TEST_F(GameSoundTest, EffectsPlayAtTheSoundVolume) {
    start();
    sound->play(velmora::kSoundEat);
    std::int16_t out[2 * 200];
    platform.pullAudio(out, 1);
    EXPECT_NEAR(out[0], 0x2020 * std::pow(10.0, -531 / 2000.0), 2);
    options.hearVolumes(50, 0);
    platform.pullAudio(out, 200);
    sound->play(velmora::kSoundEat);
    platform.pullAudio(out, 1);
    EXPECT_EQ(out[0], 0);
}

TEST_F(GameSoundTest, WithoutASoundDeviceEverythingIsSilent) {
    platform.setAudioAvailable(false);
    start();
    sound->followMusic(0, -1);
    sound->followMusic(-1, 0);
    sound->play(velmora::kSoundEat);
    options.hearVolumes(100, 100);
    EXPECT_EQ(lastMusicTrack(), velmora::kNoTrack);
    EXPECT_FALSE(platform.audioOpen());
}

}  // namespace
