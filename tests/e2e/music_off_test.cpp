// Music turned all the way down is held where it is, not decoded and
// mixed unheard; any other volume plays it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/test_store.h"
#include "e2e/game_run_fixture.h"
#include "framework/sound/music_player.h"
#include "game/persistence/options.h"
#include "game/sound/game_sound.h"

namespace {

using MusicOffTest = GameRunTest;

TEST_F(MusicOffTest, VolumeZeroHoldsTheMenuTrack) {
    for (int volume : {0, 50}) {
        SCOPED_TRACE(volume);
        velmora::OptionsRecord options;
        options.musicVolume = volume;
        ASSERT_TRUE(velmora::writeOptions(options, testStore()));
        std::vector<std::int16_t> audio(2 * 512);
        // The track starts on the music thread, some frames after the menu
        // shows: the 30 frames compared begin once it has started.
        int startedAt = -1;
        std::uint32_t first = 0, last = 0;
        platform.setPresentHook([&](const qf::platform::PresentedFrame&) {
            platform.pullAudio(audio.data(), 512);  // as the sound card would
            CMusicPlayer* player = CMusicPlayer::current();
            const std::uint32_t at =
                player && player->streamBuffer() ? player->streamBuffer()->currentPosition() : 0u;
            const bool started = context().sound->lastMusicTrack() == velmora::kMenuTrack &&
                                 (volume == 0 || at != 0);
            if (startedAt < 0 && started) {
                startedAt = platform.presentCount();
                first = at;
            }
            if (startedAt >= 0 && platform.presentCount() == startedAt + 30) {
                last = at;
                closeNow();
            } else if (platform.presentCount() > 3000) {
                closeNow();
            }
        });
        EXPECT_EQ(runGame(), 0);
        ASSERT_GE(startedAt, 0) << "the menu track never started";
        if (volume == 0) {
            EXPECT_EQ(last, first);
        } else {
            EXPECT_NE(last, first);
        }
    }
}

}  // namespace
