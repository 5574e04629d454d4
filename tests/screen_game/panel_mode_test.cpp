// The side panel names the mode of the game in play, and none before one
// is played.
#include <gtest/gtest.h>

#include "game/common/picture_numbers.h"
#include "game/screen/side_panel.h"
#include "play_fixture.h"

namespace play_test {
namespace {

namespace pic = velmora::picture;

class PanelModeTest : public PlayScreenTest {
protected:
    // The pointer starts as null and getObject fills it in, so null means that the line has no
    // picture.
    QF_Object* modeLineShows() {
        QF_Object* shown = nullptr;
        screen_->panel().modeLine()->getObject(QF_ATTR_PICTURE, &shown);
        return shown;
    }
    // Results are compared as pointers, which works because the line shows the table's own bitmap
    // object.
    QF_Object* picture(int n) { return pictures()->getBitmap(n); }
};

TEST_F(PanelModeTest, TheLineNamesTheModeInPlayAndFollowsANewGame) {
    frame();
    EXPECT_EQ(modeLineShows(), nullptr) << "no game yet";
    for (int mode : {1, 2, 0}) {  // timed, hidden pieces, untimed
        SCOPED_TRACE(mode);
        resume({.layout = oneMove(), .mode = mode});
        frame();
        EXPECT_EQ(modeLineShows(), picture(pic::kPanelModeLine + mode));
    }
    board().startNewGame(velmora::GameMode::Timed);
    frame();
    EXPECT_EQ(modeLineShows(),
              picture(pic::kPanelModeLine + velmora::modeNumber(velmora::GameMode::Timed)));
}

}  // namespace
}  // namespace play_test
