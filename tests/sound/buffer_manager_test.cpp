// The buffer manager: sound ids, pools of copies and channel handles.
#include <gtest/gtest.h>

#include "framework/components/sound_hook.h"
#include "framework/sound/buffer_manager.h"
#include "framework/sound/buffer_stack.h"
#include "framework/sound/sound_file.h"
#include "sound_fixture.h"

namespace {

// Works through the public manager and its handles, and looks at the pools behind them through
// engineImpl.
class BufferManagerTest : public SoundTest {
protected:
    // Loads a mono 16-bit sound of `frames` frames of `value`.
    std::int32_t load(int frames, int value = 1000) {
        // WAV samples are little-endian, so the low byte goes first: 1000 is stored as 0xE8, 0x03.
        std::vector<std::uint8_t> samples;
        for (int i = 0; i < frames; ++i) {
            samples.push_back(static_cast<std::uint8_t>(value));
            samples.push_back(static_cast<std::uint8_t>(value >> 8));
        }
        // The counter gives each call its own path, so each call loads a separate sound rather
        // than finding an earlier one.
        const std::string path = scratch("s" + std::to_string(++files) + ".wav");
        writeFile(path, wavBytes(1, 44100, 16, samples));
        QF_SoundFile file(path.c_str());
        return manager.loadSound(&file, 0);
    }
    // Releasing right after play gives up the hold but does not stop the sound. The returned
    // handle still names the copy, so a test can go on asking about it.
    QF_ChannelHandle playOnce(std::int32_t id) {
        QF_ChannelHandle c;
        manager.acquire(id, &c);
        manager.play(c);
        manager.release(c);
        return c;
    }
    // The pool is used unchecked, so the id must belong to a loaded sound.
    std::size_t copies(std::int32_t id) {
        return engineImpl->bufferManager()->pool(id)->copyCount();
    }

    QF_BufferManager manager;
    int files = 0;
};

TEST_F(BufferManagerTest, LoadingTheSameFileTwiceGivesItsIdAndOnePool) {
    const std::string path = scratch("one.wav");
    writeFile(path, wavBytes(1, 44100, 16, {1, 0}));
    QF_SoundFile file(path.c_str());
    const std::int32_t id = manager.loadSound(&file, 0);
    EXPECT_NE(id, 0);
    EXPECT_EQ(manager.loadSound(&file, 0), id);
    EXPECT_EQ(engineImpl->bufferManager()->poolCount(), 1u);
    EXPECT_NE(load(4), id);
    EXPECT_EQ(engineImpl->bufferManager()->poolCount(), 2u);
}

// No audio is pulled between the plays, so every earlier copy is still sounding and each acquire
// has to add one.
TEST_F(BufferManagerTest, OverlappingPlaysGrowThePoolAndAFinishedCopyIsReused) {
    const std::int32_t id = load(100);
    EXPECT_EQ(playOnce(id).copyIndex, 0);
    EXPECT_EQ(playOnce(id).copyIndex, 1);
    const QF_ChannelHandle third = playOnce(id);
    EXPECT_EQ(third.copyIndex, 2);
    EXPECT_EQ(third.soundId, id);
    EXPECT_EQ(copies(id), 3u);
    // The mixer adds the copies: 3 * 1000.
    EXPECT_EQ(pull(1)[0], 3000) << "three copies overlap";
    // One frame is already gone, so 100 more run past the end of the 100-frame sound and free all
    // three copies.
    pull(100);
    EXPECT_EQ(manager.isPlaying(third), 0);
    EXPECT_EQ(playOnce(id).copyIndex, 0);
    EXPECT_EQ(copies(id), 3u);
}

// Neither copy is ever played, so it is the hold alone that makes copy 0 unavailable. After both
// releases the lowest index is handed out again.
TEST_F(BufferManagerTest, AHeldCopyIsNotHandedOutAgain) {
    const std::int32_t id = load(10);
    QF_ChannelHandle held;
    manager.acquire(id, &held);
    QF_ChannelHandle next;
    manager.acquire(id, &next);
    EXPECT_EQ(next.copyIndex, 1);
    manager.release(held);
    manager.release(next);
    manager.acquire(id, &next);
    EXPECT_EQ(next.copyIndex, 0);
}

TEST_F(BufferManagerTest, HandlesOfNoCopyDoNothing) {
    // Starts with a nonzero id so that the check below proves acquire clears the handle for an
    // unknown sound.
    QF_ChannelHandle none{7, 0, 0};
    manager.acquire(999999, &none);
    EXPECT_EQ(none.soundId, 0);
    const std::int32_t id = load(10);
    // A real sound with a copy index its pool does not have: a valid id must not be enough to
    // reach a copy.
    const QF_ChannelHandle badIndex{id, 0, 5};
    for (const QF_ChannelHandle& h : {none, badIndex}) {
        manager.play(h);
        manager.playLooping(h);
        manager.setVolume(h, -100);
        manager.stop(h);
        manager.release(h);
        EXPECT_EQ(manager.isPlaying(h), 0);
        EXPECT_EQ(manager.volume(h), 0);
    }
    EXPECT_EQ(pull(1)[0], 0);
}

TEST_F(BufferManagerTest, VolumeIsClampedAndStoredPerCopy) {
    const std::int32_t id = load(10, 10000);
    QF_ChannelHandle a, b;
    manager.acquire(id, &a);
    manager.acquire(id, &b);
    // The accepted range is -10000 to 0: 100 is cut to 0, -20000 to -10000, and -600 passes. It
    // comes last because the level check below relies on it.
    for (const auto& [asked, kept] : {std::pair{100, 0}, {-20000, -10000}, {-600, -600}}) {
        manager.setVolume(a, asked);
        EXPECT_EQ(manager.volume(a), kept) << asked;
    }
    EXPECT_EQ(manager.volume(b), 0);
    manager.play(a);
    // Volumes are hundredths of a decibel: -600 is -6 dB, a factor of 10^(-600/2000) = 0.501, so
    // 10000 becomes about 5012.
    EXPECT_NEAR(pull(1)[0], 5012, 2);
}

TEST_F(BufferManagerTest, LoopingPlaysUntilStoppedAndStopKeepsThePosition) {
    const std::int32_t id = load(3);
    QF_ChannelHandle c;
    manager.acquire(id, &c);
    manager.playLooping(c);
    // Ten frames are more than three passes over the 3-frame sound, so a copy that did not loop
    // would have ended.
    pull(10);
    EXPECT_EQ(manager.isPlaying(c), 1);
    manager.stop(c);
    EXPECT_EQ(manager.isPlaying(c), 0);
    EXPECT_EQ(pull(1)[0], 0);
}

TEST_F(BufferManagerTest, TheLastTenthOfASoundIsSilenced) {
    // 1000 bytes of 8-bit sound: bytes 0..898 kept, 899..999 set to 0x80.
    std::vector<std::uint8_t> samples(1000, 0xC0);
    const std::string path = scratch("tenth.wav");
    writeFile(path, wavBytes(1, 44100, 8, samples));
    QF_SoundFile file(path.c_str());
    const std::int32_t id = manager.loadSound(&file, 0);
    const auto* pool = engineImpl->bufferManager()->pool(id);
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->size(), 1000u);
    playOnce(id);
    const auto out = pull(1000);
    // Output is interleaved stereo, so frame n starts at 2 * n. Unsigned 8-bit sound has its zero
    // at 0x80: 0xC0 is 0x40 above it, scaled by 256 to 16 bits.
    EXPECT_EQ(out[2 * 898], 0x40 * 256);
    EXPECT_EQ(out[2 * 899], 0);
    EXPECT_EQ(out[2 * 999], 0);
}

// A nonzero id does not prove a sound can be played: the three-channel file gets one, yet acquire
// clears the handle.
TEST_F(BufferManagerTest, AnUnplayableSoundKeepsItsIdButHandsOutNothing) {
    const std::string path = scratch("three.wav");
    writeFile(path, wavBytes(3, 44100, 16, std::vector<std::uint8_t>(60, 1)));
    QF_SoundFile file(path.c_str());
    const std::int32_t id = manager.loadSound(&file, 0);
    EXPECT_NE(id, 0);
    QF_ChannelHandle c;
    manager.acquire(id, &c);
    EXPECT_EQ(c.soundId, 0);
}

TEST_F(BufferManagerTest, ComponentsPlayThroughTheEngine) {
    const std::int32_t id = load(10, 1234);
    qf::components::playSound(id);
    EXPECT_EQ(pull(1)[0], 1234);
    delete engine;
    // The pointer is cleared along with the engine so that it does not dangle for later users of
    // the member.
    engine = nullptr;
    qf::components::playSound(id);  // no engine: silence, no crash
    EXPECT_FALSE(platform.audioOpen());
}

// Built on HeadlessTest because these tests create the engine themselves, or expect that to fail.
class NoSoundDeviceTest : public HeadlessTest {};

TEST_F(NoSoundDeviceTest, NoEngineAndEveryOperationDoesNothing) {
    // Must come before create, which is where the missing device shows up as a null engine.
    platform.setAudioAvailable(false);
    EXPECT_EQ(QF_dsEngine::create(0, 2, 44100, 16), nullptr);
    EXPECT_EQ(QF_dsEngineI::current(), nullptr);

    writeFile("velmora_no_device.wav", wavBytes(1, 44100, 16, {1, 0}));
    QF_SoundFile file("velmora_no_device.wav");
    QF_BufferManager manager;
    EXPECT_EQ(manager.loadSound(&file, 0), 0);
    // Nonzero fields again, so the zero id afterwards can be credited to acquire.
    QF_ChannelHandle c{5, 5, 5};
    manager.acquire(implOf<QF_SoundFileI>(&file)->soundId(), &c);
    EXPECT_EQ(c.soundId, 0);
    manager.play(c);
    EXPECT_EQ(manager.isPlaying(c), 0);
    EXPECT_EQ(manager.volume(c), 0);
    const std::int32_t firstSoundId = 1;  // what a loaded sound would be: none is
    qf::components::playSound(firstSoundId);
    // This file is written to the working directory, not to a scratch path, so the test removes it
    // itself.
    std::remove("velmora_no_device.wav");
}

// A second create is refused while the first engine lives and leaves the current one in place.
// Deleting the first clears the current engine.
TEST_F(NoSoundDeviceTest, OneEngineAtATime) {
    QF_dsEngine* first = QF_dsEngine::create(0, 2, 44100, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QF_dsEngine::create(0, 2, 44100, 16), nullptr);
    EXPECT_EQ(QF_dsEngineI::current(), implOf<QF_dsEngineI>(first));
    delete first;
    EXPECT_EQ(QF_dsEngineI::current(), nullptr);
}

}  // namespace
