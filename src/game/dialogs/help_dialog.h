// The help: how to play, with two small animations drawn over the texts,
// and the choice not to see it before the next first game.
#pragma once

#include <memory>
#include <vector>

#include "game/dialogs/dialog_box.h"

class CHelpDialog : public CDialogBox {
public:
    CHelpDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CHelpDialog() override;

    void onOpen(QF_LayerI* layer) override;
    // Steps the animations and draws them straight onto the game's layer.
    void afterDraw(float elapsedMs) override;

    int animationFrame() const { return frame_; }
    CCheckBox* doNotShowBox() const { return doNotShow_; }

private:
    void close();

    float frameTimer_ = 0.0f;
    int frame_ = 0;
    int step_ = 1;
    QF_LayerI* layer_ = nullptr;
    CCheckBox* doNotShow_ = nullptr;
    std::vector<std::unique_ptr<QF_Component>> labels_;
    QF_Component* modeTip_ = nullptr;  // the hidden food's line, or the Power game's
};
