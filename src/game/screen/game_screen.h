// The play screen: the one screen the window shows from start to end. The
// board, its panel and the dialogs are drawn into its layer 1.
#pragma once

#include "framework/core/screen.h"

class QF_LayerI;

class CGameScreen : public QF_Screen {
public:
    // `window` is the implementation of the game's window.
    explicit CGameScreen(QF_Implementation* window);
    ~CGameScreen() override;

    virtual void update(float elapsedMs, bool active);
    virtual void postRender(float elapsedMs, bool active);

    // Game commands for the dialogs.
    void saveGame();

private:
    QF_LayerI* layer_ = nullptr;
    float lastElapsed_ = 0.0f;
};
