#include "game/dialogs/dialog_box.h"

#include "framework/components/bboard.h"
#include "framework/components/factory.h"
#include "framework/images/bitmap.h"
#include "game/common/globals.h"
#include "game/dialogs/button.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/dialog_switch.h"
#include "game/common/pictures.h"
#include "game/common/input_hub.h"
#include "framework/components/layer.h"
#include "framework/platform/platform.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

QF_Implementation* gameWindow() {
    QF_Window* window = velmora::globals().window;
    return window ? window->getImplementation() : nullptr;
}

std::int32_t dialogEvent(QF_Component* component, std::int32_t code, std::int32_t a,
                         std::int32_t b) {
    // Frame pieces and plain labels are no controls, and a press outside
    // the rectangle comes with no component: both end here.
    if (!component && code == QF_EVENT_MOVE) velmora::routePointer(a, b);
    dispatchControlEvent(component, code, a, b);
    return 0;
}

// Keys go through the game's router; a dialog shown without one (as the
// dialog tests show it) takes them itself.
void dialogKeyDown(std::uint32_t key, std::int32_t lParam) {
    if (velmora::hasInputRoutes())
        velmora::routeKeyDown(key, lParam);
    else if (CDialogBox* dialog = velmora::openedDialog())
        dialog->keyDown(key, false);
}

void dialogKeyUp(std::uint32_t key, std::int32_t lParam) {
    if (velmora::hasInputRoutes())
        velmora::routeKeyUp(key, lParam);
    else if (CDialogBox* dialog = velmora::openedDialog())
        dialog->keyUp(key);
}

// The corners, then the edges and the filling, which tile. The edges and the filling come after the
// corners, so they draw over them.
enum class Piece { Corner, Tiled };

struct FramePiece {
    Piece kind;
    int picture;
    int x, y, width, height;
};

std::vector<FramePiece> framePieces(int w, int h) {
    using namespace velmora::picture;
    const int topRightW = velmora::gamePictureWidth(kFrameTopRight);
    const int bottomRightW = velmora::gamePictureWidth(kFrameBottomRight);
    const int bottomRightH = velmora::gamePictureHeight(kFrameBottomRight);
    const int bottomLeftH = velmora::gamePictureHeight(kFrameBottomLeft);
    const int topW = velmora::gamePictureWidth(kFrameTop),
              topH = velmora::gamePictureHeight(kFrameTop);
    const int rightW = velmora::gamePictureWidth(kFrameRight);
    const int rightH = velmora::gamePictureHeight(kFrameRight);
    const int bottomW = velmora::gamePictureWidth(kFrameBottom);
    const int bottomH = velmora::gamePictureHeight(kFrameBottom);
    const int leftW = velmora::gamePictureWidth(kFrameLeft);
    const int leftH = velmora::gamePictureHeight(kFrameLeft);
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

CDialogBox::CDialogBox(int x, int y, int width, int height)
    : QF_Screen(gameWindow()), x_(x), y_(y), width_(width), height_(height) {
    root_.reset(QF_CreateComponent(QF_KIND_BBOARD, nullptr, QF_ATTR_X, x, QF_ATTR_Y, y,
                                   QF_ATTR_WIDTH, width, QF_ATTR_HEIGHT, height, 0));
    rootImpl_ = implOf<QF_BBoardI>(root_.get());
    setLayerComponent(root_.get(), 0);
    setEventCallback(&dialogEvent);
    setKeyDownCallback(&dialogKeyDown);
    setKeyUpCallback(&dialogKeyUp);
    addFrame();
}

CDialogBox::~CDialogBox() {
    controls_.clear();
    root_.reset();
    decorations_.clear();
}

void CDialogBox::addFrame() {
    for (const FramePiece& piece : framePieces(width_, height_)) {
        QF_StaticBitmap* picture = velmora::gamePicture(piece.picture);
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
    for (const auto& control : controls_) control->mouseLeave();
    focus_.reset();
    if (default_) focus_.focus(default_);
}

template <class Control>
Control* CDialogBox::keep(std::unique_ptr<Control> control) {
    Control* raw = control.get();
    controls_.push_back(std::move(control));
    focus_.add(raw);
    return raw;
}

CButton* CDialogBox::addButton(int x, int y, int normal, int hover, CControlAction click,
                               int disabled) {
    return keep(std::make_unique<CButton>(x, y, normal, hover, root_.get(), this, click, disabled));
}

CCheckBox* CDialogBox::addCheckBox(int x, int y, int unticked, int untickedHover, int tickedHover,
                                   int ticked, CControlAction change) {
    return keep(std::make_unique<CCheckBox>(x, y, unticked, untickedHover, tickedHover, ticked,
                                            root_.get(), this, change));
}

CAdjustBar* CDialogBox::addAdjustBar(int x, int y, int thumb, int thumbHover, int track, int fill,
                                     bool vertical, CControlAction change,
                                     CAdjustBar::ReleaseFunction release) {
    return keep(std::make_unique<CAdjustBar>(x, y, thumb, thumbHover, track, fill, root_.get(),
                                             vertical, change, release));
}

CEditBox* CDialogBox::addEditBox(int x, int y, int frame, int fontChoice, int maxLength,
                                 CEditBox::PressFunction press) {
    return keep(std::make_unique<CEditBox>(x, y, frame, root_.get(), fontChoice, maxLength, press));
}

std::unique_ptr<QF_Component> CDialogBox::makeLabel(int x, int y, int picture) {
    return std::unique_ptr<QF_Component>(
        QF_CreateComponent(QF_KIND_LABEL, root_.get(), QF_ATTR_REL_X, x, QF_ATTR_REL_Y, y,
                           QF_ATTR_PICTURE, velmora::gamePicture(picture), 0));
}

void CDialogBox::drawOn(QF_LayerI* layer) {
    if (rootImpl_) rootImpl_->drawOn(layer);
    if (layer && velmora::keysOwnInput()) focus_.draw(layer->getSurface());
}

void CDialogBox::navigate(Nav nav) {
    CControl* focused = focus_.focused();
    switch (nav) {
        case Nav::Left:
        case Nav::Right:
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
            if (back_ && back_->isEnabled()) back_->press();
            return;
    }
}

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
