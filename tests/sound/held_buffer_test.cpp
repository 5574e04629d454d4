// A held buffer (the game's pause) keeps its place until let go.
#include <gtest/gtest.h>

#include "framework/sound/ds_buffer.h"
#include "sound_fixture.h"

namespace {

using HeldBufferTest = SoundTest;

// Holds a looping buffer in mid-play and checks that the mixer gives zeros while the cursor stands
// still and the status still says playing, then that sound goes on from the same byte.
TEST_F(HeldBufferTest, IsSilentAndKeepsItsPlaceUntilLetGo) {
    auto buffer = engineImpl->createSoundBuffer(64 * 4, QF_WaveFormat::pcm(2, 44100, 16));
    std::uint32_t locked = 0;
    auto* p = reinterpret_cast<std::int16_t*>(buffer->lock(0, 0, &locked));
    for (int i = 0; i < 128; ++i) p[i] = 1000;
    buffer->unlock();
    buffer->play(true);
    pull(8);
    const std::uint32_t place = buffer->currentPosition();
    buffer->setHeld(true);
    for (std::int16_t s : pull(16)) EXPECT_EQ(s, 0);
    EXPECT_EQ(buffer->currentPosition(), place);
    EXPECT_NE(buffer->getStatus() & QF_DSBSTATUS_PLAYING, 0u) << "held, not stopped";
    buffer->setHeld(false);
    for (std::int16_t s : pull(8)) EXPECT_EQ(s, 1000);
    // Eight frames of 4 bytes take the cursor from 32 to 64.
    EXPECT_EQ(buffer->currentPosition(), place + 8 * 4);
}

}  // namespace
