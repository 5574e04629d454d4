/*
 * Builds a dialog's component tree and turns window input into calls on its controls. The
 * constructor makes the root board, installs the callbacks and adds the frame; subclasses then add
 * controls, which join both the owning list and the focus ring. Pointer events go from the screen
 * callback to the control that claimed the component. Keys go through the input hub's routes, or
 * straight to the open dialog when there are none, and keyDown turns them into navigate calls that
 * move the focus or press a control.
 */
#include "game/dialogs/dialog_box.h"

#include "framework/components/bboard.h"
#include "framework/components/factory.h"
#include "framework/images/bitmap.h"
#include "game/common/game_context.h"
#include "game/dialogs/button.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/dialog_switch.h"
#include "framework/components/layer.h"
#include "framework/platform/platform.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

// A free function because it runs for the base class initialiser, before context_ is set. Without
// a window the screen gets a null implementation.
QF_Implementation* windowOf(const velmora::GameContext& context) {
    return context.window ? context.window->getImplementation() : nullptr;
}

// The corners, then the edges and the filling, which tile. The edges and the filling come after the
// corners, so they draw over them.
enum class Piece { Corner, Tiled };

// Positions are relative to the dialog's top left corner. Width and height count for tiled pieces
// only; corners carry 0 and addFrame does not read them.
struct FramePiece {
    Piece kind;
    int picture;
    int x, y, width, height;
};

// Each edge starts half its own picture in and is one picture shorter than its side. For a 400 by
// 300 dialog with a 40 by 20 top picture, the top edge starts at x 20 and is 360 wide, and the
// first filling is 360 by 260 at (20, 20). The fillings use the top height for the bottom and the
// right width for the left, so opposite edges need equal thickness.
std::vector<FramePiece> framePieces(const velmora::GameContext& context, int w, int h) {
    using namespace velmora::picture;
    const int topRightW = context.pictureWidth(kFrameTopRight);
    const int bottomRightW = context.pictureWidth(kFrameBottomRight);
    const int bottomRightH = context.pictureHeight(kFrameBottomRight);
    const int bottomLeftH = context.pictureHeight(kFrameBottomLeft);
    const int topW = context.pictureWidth(kFrameTop), topH = context.pictureHeight(kFrameTop);
    const int rightW = context.pictureWidth(kFrameRight);
    const int rightH = context.pictureHeight(kFrameRight);
    const int bottomW = context.pictureWidth(kFrameBottom);
    const int bottomH = context.pictureHeight(kFrameBottom);
    const int leftW = context.pictureWidth(kFrameLeft);
    const int leftH = context.pictureHeight(kFrameLeft);
    return {
        {Piece::Corner, kFrameTopLeft, 0, 0, 0, 0},
        {Piece::Corner, kFrameTopRight, w - topRightW, 0, 0, 0},
        {Piece::Corner, kFrameBottomRight, w - bottomRightW, h - bottomRightH, 0, 0},
        {Piece::Corner, kFrameBottomLeft, 0, h - bottomLeftH, 0, 0},
        {Piece::Tiled, kFrameTop, topW / 2, 0, w - topW, topH},
        {Piece::Tiled, kFrameFill, topW / 2, topH, w - topW, h - 2 * topH},
        {Piece::Tiled, kFrameRight, w - rightW, rightH / 2, rightW, h - rightH},
        {Piece::Tiled, kFrameFill, rightW, rightH / 2, w - 2 * rightW, h - rightH},
        {Piece::Tiled, kFrameBottom, bottomW / 2, h - bottomH, w - bottomW, bottomH},
        {Piece::Tiled, kFrameLeft, 0, leftH / 2, leftW, h - leftH},
    };
}

}  // namespace

CDialogBox::CDialogBox(velmora::GameContext& context, int x, int y, int width, int height)
    : QF_Screen(windowOf(context)),
      context_(context),
      x_(x),
      y_(y),
      width_(width),
      height_(height) {
    root_.reset(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, x, QF_ATTR_Y, y,
                                   QF_ATTR_WIDTH, width, QF_ATTR_HEIGHT, height, 0));
    rootImpl_ = implOf<QF_BBoardI>(root_.get());
    setLayerComponent(root_.get(), 0);
    // The callbacks capture the hub by reference and not the dialog. The hub belongs to the
    // context, which outlives the dialog, so the reference stays valid.
    const velmora::CInputHub& input = context_.input;
    setEventCallback(
        [&input](QF_Component* component, std::int32_t code, std::int32_t a, std::int32_t b) {
            // Frame pieces and plain labels are no controls, and a press outside
            // the rectangle comes with no component: both end here.
            if (!component && code == QF_EVENT_MOVE) input.routePointer(a, b);
            // A move over no component has already gone to the hub; the dispatch then finds no
            // control and changes nothing.
            dispatchControlEvent(component, code, a, b);
            return 0;
        });
    // Keys go through the game's router; a dialog shown without one (as the
    // dialog tests show it) takes them itself.
    setKeyDownCallback([&input](std::uint32_t key, std::int32_t lParam) {
        // The routes are checked on each key and not once at construction, so routes added later
        // take effect. The fallback asks for the dialog open at that moment, and passes no shift,
        // so Tab goes forward there.
        if (input.hasInputRoutes())
            input.routeKeyDown(key, lParam);
        else if (CDialogBox* dialog = velmora::openedDialog())
            dialog->keyDown(key, false);
    });
    setKeyUpCallback([&input](std::uint32_t key, std::int32_t lParam) {
        if (input.hasInputRoutes())
            input.routeKeyUp(key, lParam);
        else if (CDialogBox* dialog = velmora::openedDialog())
            dialog->keyUp(key);
    });
    // The frame comes before the controls that subclass constructors add, so the controls draw
    // over it.
    addFrame();
}

// The controls go first, while the root their components were created under still exists, and the
// frame pieces go after the root. Left to the members' own order, the frame pieces would go first
// and the root last.
CDialogBox::~CDialogBox() {
    controls_.clear();
    root_.reset();
    decorations_.clear();
}

void CDialogBox::addFrame() {
    for (const FramePiece& piece : framePieces(context_, width_, height_)) {
        QF_StaticBitmap* picture = context_.picture(piece.picture);
        if (piece.kind == Piece::Corner) {
            decorations_.emplace_back(QF_CreateComponent(QF_KIND_LABEL, root_.get(), QF_ATTR_REL_X,
                                                         piece.x, QF_ATTR_REL_Y, piece.y,
                                                         QF_ATTR_PICTURE, picture, 0));
        } else {
            decorations_.emplace_back(QF_CreateComponent(
                QF_KIND_BBOARD, root_.get(), QF_ATTR_REL_X, piece.x, QF_ATTR_REL_Y, piece.y,
                QF_ATTR_WIDTH, piece.width, QF_ATTR_HEIGHT, piece.height, QF_ATTR_TILE, 1,
                QF_ATTR_PICTURE, picture, 0));
        }
    }
}

void CDialogBox::onOpen(QF_LayerI*) {
    // The pointer may have been over a control when the dialog was last shown, and no leave event
    // need have followed, so hover pictures are dropped here.
    for (const auto& control : controls_) control->mouseLeave();
    focus_.reset();
    if (default_) focus_.focus(default_);
}

// Every add function ends here. The raw pointer is taken before the move empties the unique_ptr,
// and it stays valid until the destructor clears controls_, since a growing vector moves the
// owners and not the controls. Controls enter the focus ring in the order they are added.
template <class Control>
Control* CDialogBox::keep(std::unique_ptr<Control> control) {
    Control* raw = control.get();
    controls_.push_back(std::move(control));
    focus_.add(raw);
    return raw;
}

CButton* CDialogBox::addButton(int x, int y, int normal, int hover, CControlAction click,
                               int disabled) {
    return keep(std::make_unique<CButton>(context_, x, y, normal, hover, root_.get(), this, click,
                                          disabled));
}

CCheckBox* CDialogBox::addCheckBox(int x, int y, int unticked, int untickedHover, int tickedHover,
                                   int ticked, CControlAction change) {
    return keep(std::make_unique<CCheckBox>(context_, x, y, unticked, untickedHover, tickedHover,
                                            ticked, root_.get(), this, change));
}

CAdjustBar* CDialogBox::addAdjustBar(int x, int y, int thumb, int thumbHover, int track, int fill,
                                     bool vertical, CControlAction change,
                                     CAdjustBar::ReleaseFunction release) {
    return keep(std::make_unique<CAdjustBar>(context_, x, y, thumb, thumbHover, track, fill,
                                             root_.get(), vertical, change, release));
}

CEditBox* CDialogBox::addEditBox(int x, int y, int frame, int fontChoice, int maxLength,
                                 CEditBox::PressFunction press) {
    return keep(std::make_unique<CEditBox>(context_, x, y, frame, root_.get(), fontChoice,
                                           maxLength, press));
}

// The label joins neither controls_ nor the focus ring. Kept as a subclass member, it is destroyed
// before this base's destructor runs, so its parent is still there.
std::unique_ptr<QF_Component> CDialogBox::makeLabel(int x, int y, int picture) {
    return std::unique_ptr<QF_Component>(
        QF_CreateComponent(QF_KIND_LABEL, root_.get(), QF_ATTR_REL_X, x, QF_ATTR_REL_Y, y,
                           QF_ATTR_PICTURE, context_.picture(picture), 0));
}

void CDialogBox::drawOn(QF_LayerI* layer) {
    if (rootImpl_) rootImpl_->drawOn(layer);
    // Drawn after the tree, so the ring lies on top of the controls.
    if (layer && context_.input.keysOwnInput()) focus_.draw(layer->getSurface());
}

void CDialogBox::navigate(Nav nav) {
    CControl* focused = focus_.focused();
    switch (nav) {
        case Nav::Left:
        case Nav::Right:
            // A slider takes the key and the focus stays, so focusMoved is not called. A button or
            // check box keeps the base step, which returns false, and the key moves the focus as
            // Up and Down do.
            if (focused && focused->step(nav == Nav::Left ? -1 : 1)) return;
            focus_.move(nav == Nav::Left ? -1 : 1);
            focusMoved();
            return;
        case Nav::Next:
        case Nav::Down:
            focus_.move(1);
            focusMoved();
            return;
        case Nav::Previous:
        case Nav::Up:
            focus_.move(-1);
            focusMoved();
            return;
        case Nav::Enter:
            // With a check box focused, Enter presses the default control and only Space toggles
            // the box; with a button focused, Enter presses that button. If the default control is
            // missing or disabled, Enter falls through to the focused control, whichever kind it
            // is.
            if ((!focused || !focused->takesEnter()) && default_ && default_->isEnabled()) {
                default_->press();
                return;
            }
            if (focused) focused->press();
            return;
        case Nav::Press:
            if (focused) focused->press();
            return;
        case Nav::Back:
            // Works wherever the focus stands. A dialog that set no back control, or has it
            // disabled, ignores Escape.
            if (back_ && back_->isEnabled()) back_->press();
            return;
    }
}

// Shift matters for Tab alone, and keys not listed do nothing. A subclass that overrides this has
// to call it for the keys it does not use, or navigation stops working in that dialog.
void CDialogBox::keyDown(std::uint32_t key, bool shift) {
    using namespace qf::platform;
    switch (key) {
        case VK_TAB:
            navigate(shift ? Nav::Previous : Nav::Next);
            break;
        case VK_UP:
            navigate(Nav::Up);
            break;
        case VK_DOWN:
            navigate(Nav::Down);
            break;
        case VK_LEFT:
            navigate(Nav::Left);
            break;
        case VK_RIGHT:
            navigate(Nav::Right);
            break;
        case VK_RETURN:
            navigate(Nav::Enter);
            break;
        case VK_SPACE:
            navigate(Nav::Press);
            break;
        case VK_ESCAPE:
            navigate(Nav::Back);
            break;
        default:
            break;
    }
}
