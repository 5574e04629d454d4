#include "game/screen/game_screen.h"

#include <limits>

#include "framework/components/attributes.h"
#include "framework/core/dd_surface.h"
#include "framework/components/layer.h"
#include "game/common/game_context.h"
#include "game/common/input_hub.h"
#include "game/persistence/options_service.h"
#include "game/board/game_board.h"
#include "game/dialogs/control.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/pause_dialog.h"
#include "game/screen/board_view.h"
#include "game/screen/game_hooks.h"
#include "game/screen/side_panel.h"

namespace {

QF_Implementation* windowOf(const velmora::GameContext& context) {
    return context.window ? context.window->getImplementation() : nullptr;
}

}  // namespace

CGameScreen::CGameScreen(velmora::GameContext& context, QF_BitmapTable* pictures,
                         QF_BitmapFont* levelFont)
    : QF_Screen(windowOf(context)), context_(context) {
    context_.gameScreen = this;
    panel_ = std::make_unique<CSidePanel>(context_, this);
    addLayer(1, 0);
    setLayerComponent(panel_->root(), 0);
    setEventCallback(
        [this](QF_Component* component, std::int32_t code, std::int32_t a, std::int32_t b) {
            onEvent(component, code, a, b);
            return 0;
        });
    setKeyDownCallback([this](std::uint32_t key, std::int32_t lParam) {
        context_.input.routeKeyDown(key, lParam);
    });
    setKeyUpCallback(
        [this](std::uint32_t key, std::int32_t lParam) { context_.input.routeKeyUp(key, lParam); });
    if (auto* screen = implOf<QF_ScreenI>(this)) layer_ = screen->getLastLayer();
    view_ = std::make_unique<CGameHooks>(layer_, pictures, levelFont, keys_, context_);
    view_->setPointsFont(context_.largeFont);
    board_ = std::make_unique<CGameBoard>(view_.get());
    context_.board = board_.get();
    context_.gameLayer = layer_;
}

CGameScreen::~CGameScreen() {
    velmora::GameContext& g = context_;
    if (g.board == board_.get()) g.board = nullptr;
    panel_.reset();
    board_.reset();
    view_.reset();
    if (g.gameScreen == this) {
        g.gameScreen = nullptr;
        g.board = nullptr;
        g.gameLayer = nullptr;
    }
}

void CGameScreen::onEvent(QF_Component* component, std::int32_t code, std::int32_t a,
                          std::int32_t b) {
    // A component that is no control, such as the panel itself, takes the
    // event without passing it on.
    if (code == QF_EVENT_UP) drag_.released();
    // A paused game takes no move: none may wait to play out on resume.
    const bool paused = context_.input.playPaused();
    if (component) {
        dispatchControlEvent(component, code, a, b);
    } else if (paused) {
        if (code == QF_EVENT_DOWN || code == QF_EVENT_MOVE) context_.input.routePointer(a, b);
    } else if (code == QF_EVENT_DOWN) {
        context_.input.routePointer(a, b);
        board_->click(a, b);
        drag_.pressed(*board_, a, b);
    } else if (code == QF_EVENT_MOVE) {
        context_.input.routePointer(a, b);
        drag_.moved(*board_, a, b);
    }
}

void CGameScreen::update(float elapsedMs, bool active) {
    QF_ddSurface* surface = layer_ ? layer_->getSurface() : nullptr;
    // Paused by a key: time stands still and the paused look shows, as
    // when the window loses focus.
    // Leaving the window pauses a game in play until the player comes back
    // to it and plays on.
    if (!active) CPauseDialog::pause(context_);
    const bool paused = context_.input.playPaused() && !velmora::isDialogOpen();
    if (paused) elapsedMs = 0.0f;
    panel_->refresh(board_->score(), board_->hintAvailable() && !context_.input.playPaused());
    panel_->showMode(board_->inPlay() ? velmora::modeNumber(board_->mode()) : -1);
    panel_->drawOn(layer_);
    const bool reduced = context_.options && context_.options->reducedMotion();
    board_->setReducedMotion(reduced);
    view_->setReducedMotion(reduced);
    // While play stands still the pieces may not be studied.
    const bool covered =
        board_->isGameRunning() && (velmora::isDialogOpen() || context_.input.playPaused());
    view_->setPiecesHidden(covered);
    board_->advance(elapsedMs);
    if (covered) view_->coverCells();
    lastElapsed_ = elapsedMs;
    if (!active || paused) {
        // The window has just lost focus: show the paused, darkened picture.
        postRender(elapsedMs, false);
        if (surface) surface->adjustBrightness(0, 0, 640, 480, 120, 2);
    }
}

// The open dialog over the game, with the elapsed time the game last got.
void CGameScreen::postRender(float, bool active) {
    velmora::drawOpenDialog(layer_, lastElapsed_, active);
}

double CGameScreen::stillFor() const {
    // Behind a dialog or paused, the board and its specks get no time.
    if (velmora::isDialogOpen() || context_.input.playPaused())
        return std::numeric_limits<double>::infinity();
    if (!view_->particles().particles().empty() || !view_->popups().popups().empty() ||
        !view_->flashes().flashes().empty())
        return 0.0;
    return board_->stillFor();
}

void CGameScreen::saveGame() {
    if (board_->isGameRunning()) board_->saveGame();
}
