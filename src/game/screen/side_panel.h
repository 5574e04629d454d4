// The play screen's left-hand panel: the score, the game mode played, the
// eating animation and the restart, help, main-menu and hint buttons, on a
// tiled background.
#pragma once

#include <memory>
#include <vector>

class CButton;
class QF_BBoardI;
class QF_BitmapFont;
class QF_Component;
class QF_LayerI;
class QF_Screen;

namespace velmora {
struct GameContext;
}

class CSidePanel {
public:
    // The buttons name `owner` as their screen; the panel draws with the
    // pictures of `context` and its buttons act on its board. The context
    // outlives the panel.
    CSidePanel(velmora::GameContext& context, QF_Screen* owner);
    ~CSidePanel();
    CSidePanel(const CSidePanel&) = delete;
    CSidePanel& operator=(const CSidePanel&) = delete;

    // The score shown, and the hint button enabled only while a hint can
    // be given.
    void refresh(int score, bool hintAvailable);
    // Names the game mode played; a number that is no mode names none.
    void showMode(int mode);
    // Paints the panel and its children onto `layer`.
    void drawOn(QF_LayerI* layer);

    enum Button { Restart, Help, MainMenu, Hint };
    CButton& button(Button which) const { return *buttons_[which]; }
    QF_Component* root() const { return panel_.get(); }
    QF_Component* scoreLabel() const { return scoreLabel_.get(); }
    QF_Component* animationView() const { return extras_.back().get(); }
    QF_Component* modeLine() const { return modeLine_.get(); }

private:
    // The pointer will not leave the button while the dialog is open, so it
    // goes back to its normal picture first.
    void openFrom(Button which, int slot);
    void hintPressed();
    QF_BitmapFont* scoreFont(const char* text) const;

    velmora::GameContext& context_;
    std::vector<std::unique_ptr<CButton>> buttons_;
    std::vector<std::unique_ptr<QF_Component>> extras_;
    std::unique_ptr<QF_Component> panel_;
    std::unique_ptr<QF_Component> scoreLabel_;
    std::unique_ptr<QF_Component> modeLine_;
    int modeShown_ = -1;
    QF_BBoardI* panelImpl_ = nullptr;
    char scoreText_[128] = "0";
};
