#include "game/dialogs/dialog_box.h"

#include "framework/components/bboard.h"
#include "framework/components/factory.h"
#include "framework/images/bitmap.h"
#include "game/app/globals.h"
#include "game/dialogs/button.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/pictures.h"

namespace {

QF_Implementation* gameWindow() {
    QF_Window* window = velmora::globals().window;
    return window ? window->getImplementation() : nullptr;
}

std::int32_t dialogEvent(QF_Component* component, std::int32_t code, std::int32_t a,
                         std::int32_t b) {
    // Frame pieces and plain labels are no controls, and a press outside
    // the rectangle comes with no component: both end here.
    dispatchControlEvent(component, code, a, b);
    return 0;
}

// Pictures 0 to 3 are the corners, 4 to 7 the top, right, bottom and left
// edges, 8 the filling. The edges and the filling come after the corners,
// so they draw over them.
enum class Piece { Corner, Tiled };

struct FramePiece {
    Piece kind;
    int picture;
    int x, y, width, height;
};

std::vector<FramePiece> framePieces(int w, int h) {
    auto pw = [](int n) { return velmora::gamePictureWidth(n); };
    auto ph = [](int n) { return velmora::gamePictureHeight(n); };
    return {
        {Piece::Corner, 0, 0, 0, 0, 0},
        {Piece::Corner, 1, w - pw(1), 0, 0, 0},
        {Piece::Corner, 2, w - pw(2), h - ph(2), 0, 0},
        {Piece::Corner, 3, 0, h - ph(3), 0, 0},
        {Piece::Tiled, 4, pw(4) / 2, 0, w - pw(4), ph(4)},
        {Piece::Tiled, 8, pw(4) / 2, ph(4), w - pw(4), h - 2 * ph(4)},
        {Piece::Tiled, 5, w - pw(5), ph(5) / 2, pw(5), h - ph(5)},
        {Piece::Tiled, 8, pw(5), ph(5) / 2, w - 2 * pw(5), h - ph(5)},
        {Piece::Tiled, 6, pw(6) / 2, h - ph(6), w - pw(6), ph(6)},
        {Piece::Tiled, 7, 0, ph(7) / 2, pw(7), h - ph(7)},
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
}

template <class Control>
Control* CDialogBox::keep(std::unique_ptr<Control> control) {
    Control* raw = control.get();
    controls_.push_back(std::move(control));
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
}
