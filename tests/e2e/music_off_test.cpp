// Music turned all the way down is held where it is, not decoded and
// mixed unheard; any other volume plays it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "e2e/game_run_fixture.h"
#include "framework/sound/music_player.h"
#include "game/persistence/options.h"

namespace {

using MusicOffTest = GameRunTest;

TEST_F(MusicOffTest, VolumeZeroHoldsTheMenuTrack) {
    for (int volume : {0, 50}) {
        SCOPED_TRACE(volume);
        velmora::OptionsRecord options;
        options.musicVolume = volume;
        ASSERT_TRUE(velmora::writeOptions(options));
        std::vector<std::int16_t> audio(2 * 512);
        std::uint32_t at10 = 0, at40 = 0;
        const int start = platform.presentCount();
        platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
            platform.pullAudio(audio.data(), 512);  // as the sound card would
            CMusicPlayer* player = CMusicPlayer::current();
            const std::uint32_t at =
                player && player->streamBuffer() ? player->streamBuffer()->currentPosition() : 0u;
            if (platform.presentCount() == start + 10) at10 = at;
            if (platform.presentCount() == start + 40) at40 = at;
        });
        EXPECT_EQ(runUntilClosedAt(start + 45), 0);
        if (volume == 0) {
            EXPECT_EQ(at40, at10);
        } else {
            EXPECT_NE(at40, at10);
        }
    }
}

}  // namespace
