// The software mixer: sums, volumes, cursors, looping and notifications.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "framework/sound/ds_buffer.h"
#include "sound_fixture.h"

namespace {

// Makes small buffers with known samples, so that the tests can compare the mixed output frame by
// frame.
class MixerTest : public SoundTest {
protected:
    // A stereo 16-bit buffer holding `frames` of (left, right).
    std::unique_ptr<QF_dsBuffer> stereo(const std::vector<std::pair<int, int>>& frames,
                                        int rate = 44100) {
        // Four bytes a frame: two channels of 16 bits.
        auto buffer = engineImpl->createSoundBuffer(static_cast<std::uint32_t>(frames.size() * 4),
                                                    QF_WaveFormat::pcm(2, rate, 16));
        std::uint32_t locked = 0;
        // A length of 0 locks the whole buffer, which the loop below relies on to write every
        // frame.
        auto* p = reinterpret_cast<std::int16_t*>(buffer->lock(0, 0, &locked));
        for (std::size_t i = 0; i < frames.size(); ++i) {
            p[2 * i] = static_cast<std::int16_t>(frames[i].first);
            p[2 * i + 1] = static_cast<std::int16_t>(frames[i].second);
        }
        // A buffer gives out one lock at a time, so a test could not lock it again if this were
        // left out.
        buffer->unlock();
        return buffer;
    }
    std::unique_ptr<QF_dsBuffer> constant(int value, int frames) {
        return stereo(
            std::vector<std::pair<int, int>>(static_cast<std::size_t>(frames), {value, value}));
    }
};

TEST_F(MixerTest, NothingPlayingIsSilence) {
    // Filled but never played: holding samples alone must not make a buffer heard.
    auto buffer = constant(1000, 8);
    for (std::int16_t s : pull(8)) EXPECT_EQ(s, 0);
}

TEST_F(MixerTest, TwoBuffersSumAndSaturate) {
    struct Case {
        int a, b, expected;
    };
    // Sums are clamped to the 16-bit range. 30000 + 30000 is 60000 and gives 32767, where wrapping
    // round would give -5536.
    for (const Case c : {Case{1000, 2000, 3000}, Case{30000, 30000, 32767},
                         Case{-30000, -30000, -32768}, Case{20000, -5000, 15000}}) {
        auto first = constant(c.a, 4);
        auto second = constant(c.b, 4);
        first->play(false);
        second->play(false);
        for (std::int16_t s : pull(4)) EXPECT_EQ(s, c.expected) << c.a << " + " << c.b;
    }
}

TEST_F(MixerTest, VolumeAttenuatesInHundredthsOfADecibel) {
    struct Case {
        int volume;
        int expected;
    };
    // 20000 at -6 dB is about half, at -20 dB a tenth; -10000 is silent.
    for (const Case c : {Case{0, 20000}, Case{-600, 10024}, Case{-2000, 2000}, Case{-10000, 0},
                         Case{-20000, 0}, Case{500, 20000}}) {
        auto buffer = constant(20000, 2);
        buffer->setVolume(c.volume);
        buffer->play(false);
        const auto out = pull(2);
        EXPECT_NEAR(out[0], c.expected, 2) << c.volume;
        // The stored volume is clamped as well: 500 reads back as 0 and -20000 as -10000.
        EXPECT_EQ(buffer->volume(), std::clamp(c.volume, -10000, 0));
    }
}

TEST_F(MixerTest, OneShotEndsAndLoopWraps) {
    auto once = stereo({{1, -1}, {2, -2}, {3, -3}});
    once->play(false);
    // Two frames more than the buffer holds, so the output must be filled up with zeros after the
    // end.
    const auto a = pull(5);
    EXPECT_EQ(a, (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3, 0, 0, 0, 0}));
    EXPECT_EQ(once->getStatus(), 0u);

    auto loop = stereo({{1, 1}, {2, 2}, {3, 3}});
    loop->setCurrentPosition(4);  // from the second frame
    loop->play(true);
    EXPECT_EQ(loop->getStatus(), QF_DSBSTATUS_PLAYING | QF_DSBSTATUS_LOOPING);
    // Starting at frame 1, seven frames take the cursor to 8, which modulo 3 is frame 2. That is
    // the byte offset 8 expected after stop().
    const auto b = pull(7);
    EXPECT_EQ(b, (std::vector<std::int16_t>{2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 2, 2}));
    loop->stop();
    EXPECT_EQ(loop->getStatus(), 0u);
    EXPECT_EQ(loop->currentPosition(), 8u) << "stop keeps the cursor";
}

TEST_F(MixerTest, StatusTurnsOffAtTheLastFrame) {
    auto once = constant(5, 4);
    once->play(false);
    // Exactly the buffer's length: the status must clear and the cursor return to 0 within this
    // pull, not at the start of the next one.
    pull(4);
    EXPECT_EQ(once->getStatus(), 0u);
    EXPECT_EQ(once->currentPosition(), 0u);
}

TEST_F(MixerTest, DuplicateSharesSamplesButKeepsItsOwnCursorAndVolume) {
    auto original = stereo({{100, 100}, {200, 200}, {300, 300}, {400, 400}});
    original->setVolume(-600);
    auto copy = original->duplicate();
    // A copy starts with the volume its original has at that moment; setting it afterwards leaves
    // the original's alone.
    EXPECT_EQ(copy->volume(), -600);
    copy->setVolume(0);

    // Samples written through the original are heard through the copy.
    std::uint32_t locked = 0;
    // Byte 12 is the fourth and last frame, and 4 bytes cover both of its channels.
    auto* p = reinterpret_cast<std::int16_t*>(original->lock(12, 4, &locked));
    ASSERT_EQ(locked, 4u);
    p[0] = p[1] = 4000;
    original->unlock();

    // Byte 8 is the third frame, so two pulled frames give the untouched 300 and then the
    // rewritten 4000.
    copy->setCurrentPosition(8);
    copy->play(false);
    EXPECT_EQ(pull(2), (std::vector<std::int16_t>{300, 300, 4000, 4000}));
    EXPECT_EQ(original->getStatus(), 0u);
    EXPECT_EQ(original->currentPosition(), 0u);

    original->play(false);
    const auto out = pull(1);
    EXPECT_NEAR(out[0], 50, 1) << "the original keeps its own -6 dB";
}

TEST_F(MixerTest, MonoEightBitAndLowRatesReachBothEars) {
    // Two bytes are two mono frames. At 22050 Hz each one lasts two output frames, so the sound
    // fills four of the five pulled.
    auto buffer = engineImpl->createSoundBuffer(2, QF_WaveFormat::pcm(1, 22050, 8));
    std::uint32_t locked = 0;
    std::uint8_t* p = buffer->lock(0, 0, &locked);
    // Eight-bit samples are unsigned with silence at 0x80. The distance from there is scaled by
    // 256: +10 becomes 2560 and -20 becomes -5120.
    p[0] = 0x80 + 10;
    p[1] = 0x80 - 20;
    buffer->unlock();
    buffer->play(false);
    EXPECT_EQ(pull(5), (std::vector<std::int16_t>{2560, 2560, 2560, 2560, -5120, -5120, -5120,
                                                  -5120, 0, 0}));
}

TEST_F(MixerTest, BuffersTheMixerCannotPlayAreRefused) {
    // One reason for refusal in each line: no bytes, three channels, 24 bits, a rate of zero.
    EXPECT_EQ(engineImpl->createSoundBuffer(0, QF_WaveFormat::pcm(2, 44100, 16)), nullptr);
    EXPECT_EQ(engineImpl->createSoundBuffer(64, QF_WaveFormat::pcm(3, 44100, 16)), nullptr);
    EXPECT_EQ(engineImpl->createSoundBuffer(64, QF_WaveFormat::pcm(2, 44100, 24)), nullptr);
    EXPECT_EQ(engineImpl->createSoundBuffer(64, QF_WaveFormat::pcm(2, 0, 16)), nullptr);
    // Four bits are raised to eight.
    auto raised = engineImpl->createBuffer(64, QF_WaveFormat::pcm(1, 8000, 4), false, false);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->format().bitsPerSample, 8);
    // One channel of eight bits makes one byte a frame, so the alignment must follow the raised
    // depth.
    EXPECT_EQ(raised->format().blockAlign, 1);
}

TEST_F(MixerTest, LockIsCutToTheBufferAndOneAtATime) {
    auto buffer = constant(0, 4);
    std::uint32_t locked = 0;
    // The buffer is 16 bytes long, so offset 16 is just past its end. A refused lock must not
    // leave the buffer locked, or the next one would fail.
    EXPECT_EQ(buffer->lock(16, 4, &locked), nullptr);
    // 100 bytes are asked for at offset 8, but only the 8 up to the end are granted; the range
    // does not wrap round to the start.
    EXPECT_NE(buffer->lock(8, 100, &locked), nullptr);
    EXPECT_EQ(locked, 8u);
    EXPECT_EQ(buffer->lock(0, 4, &locked), nullptr);
    EXPECT_TRUE(buffer->unlock());
    EXPECT_FALSE(buffer->unlock());
}

TEST_F(MixerTest, NotificationsFireWhenTheCursorReachesTheirOffsets) {
    auto buffer = constant(1, 100);
    auto half = std::make_shared<QF_AutoEvent>();
    auto wrap = std::make_shared<QF_AutoEvent>();
    auto stopped = std::make_shared<QF_AutoEvent>();
    // Offsets must lie inside the 400 bytes, so 400 itself is refused. A refusal does not prevent
    // a later valid set.
    EXPECT_FALSE(buffer->setNotificationPositions({{400, half}}));
    ASSERT_TRUE(
        buffer->setNotificationPositions({{200, half}, {0, wrap}, {QF_DSBPN_OFFSETSTOP, stopped}}));
    buffer->play(true);

    using std::chrono::milliseconds;
    // Stops at byte 196, one frame before the offset 200.
    pull(49);
    EXPECT_FALSE(half->waitFor(milliseconds(0)));
    pull(1);
    EXPECT_TRUE(half->waitFor(milliseconds(0))) << "at frame 50";
    EXPECT_FALSE(wrap->waitFor(milliseconds(0)));
    // 99 frames in all, byte 396. Offset 0 has not fired yet, so starting to play at 0 does not
    // count as reaching it.
    pull(49);
    EXPECT_FALSE(wrap->waitFor(milliseconds(0)));
    pull(1);
    EXPECT_TRUE(wrap->waitFor(milliseconds(0))) << "as the last frame is played";
    // The successful wait above used up the event, and the cursor has not passed byte 200 a second
    // time.
    EXPECT_FALSE(half->waitFor(milliseconds(0)));
    buffer->stop();
    EXPECT_TRUE(stopped->waitFor(milliseconds(0)));
}

TEST_F(MixerTest, NotificationWakesAWaitingThread) {
    auto buffer = constant(1, 100);
    auto event = std::make_shared<QF_AutoEvent>();
    // Byte 160 is frame 40. The same event also serves the stop, so the waiting thread is woken
    // twice by one object.
    ASSERT_TRUE(buffer->setNotificationPositions({{160, event}, {QF_DSBPN_OFFSETSTOP, event}}));
    buffer->play(false);
    pull(39);
    // A frame short of the position: the event is not set (the mixing is
    // done on this thread, so nothing is still to come).
    EXPECT_FALSE(event->waitFor(std::chrono::milliseconds(0)));
    std::atomic<int> wakes{0};
    std::thread waiter([&] {
        event->wait();
        wakes = 1;
        event->wait();
        wakes = 2;
    });
    pull(1);
    // The first wake has to be seen before more is mixed. The stop sets the same event, and if it
    // came before the thread had taken the first signal, the two could count as one and the second
    // wait() would never return.
    EXPECT_TRUE(waitUntil([&] { return wakes.load() == 1; }));
    pull(60);  // to the end of a one-shot: the stop notification
    EXPECT_TRUE(waitUntil([&] { return wakes.load() == 2; }));
    waiter.join();
}

}  // namespace
