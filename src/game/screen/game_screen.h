// The play screen: the one screen the window shows from start to end. The
// board, its panel and the dialogs are drawn into its layer 1.
#pragma once

#include <memory>

#include "framework/components/screen.h"
#include "game/screen/board_drag.h"
#include "game/screen/board_keys.h"

class CBoardView;
class CGameBoard;
class CSidePanel;
class QF_BitmapFont;
class QF_BitmapTable;
class QF_LayerI;

namespace velmora {
struct GameContext;
}

class CGameScreen : public QF_Screen {
public:
    // Shown in the window of `context`, where it enters its board and
    // layer while it lives; the board draws with `pictures` and its level
    // panel with `levelFont` (the board font). The context outlives it.
    explicit CGameScreen(velmora::GameContext& context, QF_BitmapTable* pictures = nullptr,
                         QF_BitmapFont* levelFont = nullptr);
    ~CGameScreen() override;

    virtual void update(float elapsedMs, bool active);
    virtual void postRender(float elapsedMs, bool active);

    // Milliseconds in which nothing the play screen shows will change unless
    // the player acts (the open dialog aside): 0 while anything moves.
    double stillFor() const;

    // Game commands for the dialogs.
    void saveGame();

    CGameBoard& board() { return *board_; }
    CBoardView& boardView() { return *view_; }
    CSidePanel& panel() { return *panel_; }
    // The board played from the keyboard or a gamepad.
    CBoardKeys& boardKeys() { return keys_; }

private:
    // Events on a control go to it; presses with no component under them
    // go to the board.
    void onEvent(QF_Component* component, std::int32_t code, std::int32_t a, std::int32_t b);

    velmora::GameContext& context_;
    QF_LayerI* layer_ = nullptr;
    float lastElapsed_ = 0.0f;
    CBoardKeys keys_;
    std::unique_ptr<CSidePanel> panel_;
    std::unique_ptr<CBoardView> view_;
    std::unique_ptr<CGameBoard> board_;
    CBoardDrag drag_;
};
