// The blit-log lines of scaled labels and the native-window component.
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "display/display_fixture.h"
#include "fake_bitmap.h"
#include "framework/components/manager.h"
#include "framework/components/win32.h"

namespace {

using Lines = std::vector<std::string>;

// The lines of components: surfaces, screens and layers indent theirs.
Lines componentLinesOf(const std::function<void()>& body) {
    // Runs the body with the blit log captured and keeps the lines that start with QF_ at column
    // 0; rfind with position 0 matches nowhere else, so indented lines drop out.
    Lines lines;
    for (const std::string& line : blitLogOf(body)) {
        if (line.rfind("QF_", 0) == 0) lines.push_back(line);
    }
    return lines;
}

class TraceTest : public ComponentTest {};

TEST_F(TraceTest, ScaledLabelLogsItsSizeWhenItDraws) {
    FakeBitmapHandle picture(4, 4, kRed);
    // A width of 0 ends the draw before anything is logged, hence the empty list.
    struct Case {
        int width, height;
        Lines expected;
    } cases[] = {
        {30, 20, {"QF_ScaledLabel::draw - width=30, height=20\n"}},
        {0, 20, {}},
    };
    for (const Case& c : cases) {
        Owned scaled(QF_CreateComponent(QF_KIND_SCALEDLABEL, nullptr, QF_ATTR_WIDTH, c.width,
                                        QF_ATTR_HEIGHT, c.height, QF_ATTR_PICTURE, &picture.handle,
                                        0));
        show(scaled.get());
        Lines blit = componentLinesOf([&] { implOf<QF_ComponentI>(scaled.get())->draw(); });
        EXPECT_EQ(blit, c.expected) << c.width;
        screen->setLayerComponent(nullptr, kLayer);
    }
}

TEST_F(TraceTest, NativeWindowComponentSaysWhatItCannotHost) {
    // The native component is created as a child of the board, so showing the board activates it
    // too.
    Owned board(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, 5, QF_ATTR_Y, 6, 0));
    std::unique_ptr<QF_Win32> native(
        QF_CreateWin32(static_cast<QF_Manager*>(board.get()), 0, "EDIT", "", 0, 40, 30));
    // Set before the board is shown, because activation logs the position it finds.
    native->setValue(QF_ATTR_REL_X, 2);
    Lines blit = componentLinesOf([&] {
        show(board.get());
        implOf<QF_ComponentI>(board.get())->activate(window);  // only the first one counts
        implOf<QF_ComponentI>(native.get())->draw();
    });
    // X is the board's 5 plus the relative 2. Only REL_X was set, and Y is logged as 0. Comparing
    // the whole list proves that the second activate added no lines, while draw still logs its
    // own.
    EXPECT_EQ(blit, (Lines{
                        "QF_Win32I::activate - X,Y = 7,0;  offsetX,Y = 2,0; width,height=40,30\n",
                        "QF_Win32I::activate - no native child window for class EDIT on this "
                        "platform\n",
                        "QF_Win32I::draw\n",
                    }));
}

}  // namespace
