// The game's effects: slots loaded from res/sound and the volume curve.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "framework/sound/buffer_manager.h"
#include "framework/sound/buffer_stack.h"
#include "game/sound/sound_effects.h"
#include "game/sound/volume_curve.h"
#include "sound_fixture.h"

namespace {

// Pins the curve at its ends, at its middle and outside its range, then checks that the whole
// range never gets quieter as the setting rises.
TEST(VolumeCurve, MapsSettingsToAttenuations) {
    struct Case {
        int setting;
        std::int32_t attenuation;
    };
    // Results are hundredths of a decibel, so 100 is -0.14 dB rather than full level. Settings
    // outside 0 to 100 are clamped: -5 gives what 0 gives, and 250 what 100 gives.
    for (const Case c :
         {Case{0, -10000}, Case{50, -531}, Case{100, -14}, Case{-5, -10000}, Case{250, -14}}) {
        EXPECT_EQ(velmora::volumeToAttenuation(c.setting), c.attenuation) << c.setting;
    }
    // Starts at 1 because each setting is compared with the one below it.
    for (int v = 1; v <= 100; ++v)
        EXPECT_GE(velmora::volumeToAttenuation(v), velmora::volumeToAttenuation(v - 1)) << v;
}

class EffectsTest : public SoundTest {
protected:
    // Builds a resource tree in the scratch directory and points the platform's executable
    // directory at it, so it must run before a test calls load(). The trailing slash ends the
    // directory name.
    EffectsTest() {
        std::filesystem::create_directories(dir / "res/sound");
        platform.setExecutableDir(dir.string() + "/");
        // 400 bytes are 200 mono frames, long enough for a second play to begin while the first
        // still sounds.
        const std::vector<std::uint8_t> tone(400, 0x20);  // 16-bit mono, 0x2020
        for (const char* name : {"adjustsound.wav", "eat.wav", "levelbegin.wav", "click.wav"})
            writeFile((dir / "res/sound" / name).string(), wavBytes(1, 44100, 16, tone));
        // Only the first four bytes of a WAV header, so this slot fails to load in every test of
        // the fixture.
        writeFile((dir / "res/sound/levelcomplete.wav").string(), {'R', 'I', 'F', 'F'});
    }
};

TEST_F(EffectsTest, EachFileHasItsSlotAndABrokenOneIsSilent) {
    velmora::CSoundEffects effects;
    testing::internal::CaptureStderr();
    effects.load();
    const std::string told = testing::internal::GetCapturedStderr();
    // Each refused file is told on one line, so counting newlines counts the refusals.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_NE(told.find("res/sound/levelcomplete.wav"), std::string::npos) << told;
    EXPECT_NE(effects.soundId(velmora::kSoundAdjust), 0);
    EXPECT_NE(effects.soundId(velmora::kSoundEat), 0);
    EXPECT_EQ(effects.soundId(velmora::kSoundLevelComplete), 0);
    EXPECT_NE(effects.soundId(velmora::kSoundLevelBegin), 0);
    const auto outside = static_cast<velmora::SoundSlot>(7);  // no such slot: nothing
    EXPECT_EQ(effects.soundId(outside), 0);
    // Id 0 means no sound: playing the broken slot or one out of range must add nothing to the
    // mix.
    effects.play(velmora::kSoundLevelComplete, 100);
    effects.play(outside, 100);
    EXPECT_EQ(pull(1)[0], 0);
}

TEST_F(EffectsTest, FilesThatAreNotRegularOrNotPlayableAreToldAndSilent) {
    // Opening a FIFO without a writer would wait for ever.
    const auto sounds = dir / "res/sound";
    // The regular file has to go first, since mkfifo() fails on a path that exists.
    std::filesystem::remove(sounds / "eat.wav");
    ASSERT_EQ(mkfifo((sounds / "eat.wav").c_str(), 0600), 0);
    std::filesystem::remove(sounds / "adjustsound.wav");
    std::filesystem::create_directory(sounds / "adjustsound.wav");
    // Three channels: a WAV the mixer does not play.
    writeFile((sounds / "levelbegin.wav").string(),
              wavBytes(3, 44100, 16, std::vector<std::uint8_t>(60, 1)));
    velmora::CSoundEffects effects;
    testing::internal::CaptureStderr();
    effects.load();
    const std::string told = testing::internal::GetCapturedStderr();
    // Three files spoiled here plus the fixture's broken levelcomplete.wav.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 4) << told;
    for (const char* name : {"adjustsound.wav", "eat.wav", "levelcomplete.wav", "levelbegin.wav"})
        EXPECT_NE(told.find(name), std::string::npos) << name;
    for (velmora::SoundSlot slot :
         {velmora::kSoundAdjust, velmora::kSoundEat, velmora::kSoundLevelBegin})
        effects.play(slot, 100);
    EXPECT_EQ(pull(1)[0], 0);
}

TEST_F(EffectsTest, RepeatedPlaysOverlapAtTheSoundVolume) {
    velmora::CSoundEffects effects;
    effects.load();
    effects.play(velmora::kSoundEat, 100);
    pull(10);
    // Only 10 of the 200 frames have been mixed, so the first copy is still playing and the pool
    // has to use a second one.
    effects.play(velmora::kSoundEat, 100);
    const std::int32_t id = effects.soundId(velmora::kSoundEat);
    EXPECT_EQ(engineImpl->bufferManager()->pool(id)->copyCount(), 2u);
    // Two copies at -0.14 dB each.
    EXPECT_NEAR(pull(1)[0], 2 * 0x2020 * 0.984, 4);
}

// A plain TEST without the sound fixture, so no engine is set up; the id stays 0 after load().
TEST(EffectsWithoutEngine, LoadAndPlayDoNothing) {
    velmora::CSoundEffects effects;
    effects.load();
    effects.play(velmora::kSoundEat, 50);
    EXPECT_EQ(effects.soundId(velmora::kSoundEat), 0);
}

}  // namespace
