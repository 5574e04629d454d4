// Dialogs over a board that moves (pieces falling, a swap turning, a few
// thousand specks), dimmed as behind an open dialog: frames drawn only
// where they changed, cut around the dialog, and sent in part show what
// the same frames drawn and sent whole show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "framework/core/dd_surface.h"
#include "framework/core/frame_damage.h"
#include "game/dialogs/pause_dialog.h"
#include "play_fixture.h"

namespace play_test {
namespace {

// One play of the scene, on a play screen of its own: the mixing surface
// records (and frames go in part) when partial presenting is on as it is
// made.
class MotionRun : public PlayScreenTest {
public:
    MotionRun() {
        // The dialog has a context of its own, so that the board does not
        // stand still behind it.
        dialogContext_.window = window();
        dialogContext_.bitmapTable = pictures();
        dialogContext_.dialogs = &switch_;
        dialogContext_.store = &testStore();
        dialogs_[0] = std::make_unique<CPauseDialog>(dialogContext_, 260, 128, 280, 190);
        dialogs_[1] = std::make_unique<CPauseDialog>(dialogContext_, 170, 170, 300, 140);
    }
    ~MotionRun() override {
        for (auto& dialog : dialogs_) dialog.reset();
    }
    void TestBody() override {}

    // The frames the window shows, and how many of them went in part.
    std::vector<std::vector<std::uint8_t>> play(int* inPart) {
        std::srand(1);
        resume({.layout = oneMove()});
        frame();
        for (int c = 0; c < 6; ++c) board().eatPiece(7, c);
        clickCell(3, 6);
        clickCell(3, 7);
        EXPECT_TRUE(board().swapRunning());
        for (int i = 0; view().particles().particles().size() < 2000; ++i) {
            EmitterParams burst = EmitterParams::eatBurst();
            burst.x = static_cast<float>(220 + (i * 97) % 380);
            burst.y = static_cast<float>(60 + (i * 53) % 340);
            view().placeEmitter(burst);
            view().updateParticles(1.0f);
        }
        std::vector<std::vector<std::uint8_t>> shown;
        *inPart = 0;
        for (int i = 0; i < 12; ++i) {
            screen_->update(16.0f, true);
            layerSurface()->adjustBrightness(0, 0, 640, 480, 80, 2);
            // Now and then the other dialog, elsewhere.
            dialogs_[(i / 3) % 2]->drawOn(layer());
            present();
            const qf::platform::PresentedFrame& f = platform.frames().back();
            if (!f.whole && !f.changed.empty()) ++*inPart;
            shown.push_back(f.pixels);
        }
        return shown;
    }

private:
    velmora::GameContext dialogContext_;
    velmora::CDialogSwitch switch_;
    std::unique_ptr<CPauseDialog> dialogs_[2];
};

TEST(DialogOverMotionTest, FramesDrawnInPartsShowWhatWholeDrawingShows) {
    const bool before = qf::frame::partialPresent();
    int inPart = 0;
    qf::frame::setPartialPresent(false);
    const auto whole = std::make_unique<MotionRun>()->play(&inPart);
    EXPECT_EQ(inPart, 0);
    qf::frame::setPartialPresent(true);
    const auto parts = std::make_unique<MotionRun>()->play(&inPart);
    qf::frame::setPartialPresent(before);
    // Every frame changed and went in part.
    EXPECT_EQ(inPart, static_cast<int>(parts.size()));
    ASSERT_EQ(parts.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        ASSERT_EQ(parts[i].size(), whole[i].size());
        const auto [at, _] = std::mismatch(parts[i].begin(), parts[i].end(), whole[i].begin());
        if (at != parts[i].end()) {
            const std::size_t byte = static_cast<std::size_t>(at - parts[i].begin());
            ADD_FAILURE() << "frame " << i << " differs at (" << (byte % 2560) / 4 << ", "
                          << byte / 2560 << ")";
        }
    }
}

}  // namespace
}  // namespace play_test
