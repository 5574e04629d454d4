// The sound device rests while nothing plays: the mixer tells the platform
// each time that changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/sound/ds_buffer.h"
#include "sound_fixture.h"

namespace {

using RestingDeviceTest = SoundTest;

// The steps share two buffers and run in order, so each expectation builds on what the earlier
// steps left. The held music is still looping while the sound plays over it, which is why letting
// it go turns the device on again without another play call.
TEST_F(RestingDeviceTest, PlaysOnlyWhileABufferPlaysUnheld) {
    const QF_WaveFormat format = QF_WaveFormat::pcm(2, 44100, 16);
    // 64 frames of 4 bytes each (two channels of 16 bits). The later pull of 100 frames therefore
    // runs past the end of a sound that does not loop.
    std::unique_ptr<QF_dsBuffer> sound = engineImpl->createSoundBuffer(64 * 4, format);
    std::unique_ptr<QF_dsBuffer> music = engineImpl->createSoundBuffer(64 * 4, format);
    struct Step {
        const char* name;
        std::function<void()> act;
        bool playing;
    } steps[] = {
        {"an engine with buffers, none playing", [] {}, false},
        {"a sound starts", [&] { sound->play(false); }, true},
        {"it ends in the mix", [&] { pull(100); }, false},
        {"the music loops", [&] { music->play(true); }, true},
        {"the music is held (volume 0, the pause)", [&] { music->setHeld(true); }, false},
        {"a sound plays over the held music", [&] { sound->play(false); }, true},
        {"the sound is stopped", [&] { sound->stop(); }, false},
        {"the music is let go", [&] { music->setHeld(false); }, true},
        {"the playing music is destroyed", [&] { music.reset(); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(platform.audioPlaying(), s.playing);
    }
}

}  // namespace
