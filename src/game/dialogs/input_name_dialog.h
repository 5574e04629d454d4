// The name entry: asked before the first game of a run when no name is
// stored, and reached from the options. OK stays disabled while the text
// holds no more than spaces; Enter presses it. Cancel (Escape) goes back
// without storing.
#pragma once

#include <cstdint>
#include <memory>

#include "game/dialogs/dialog_box.h"

class CInputNameDialog : public CDialogBox {
public:
    CInputNameDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CInputNameDialog() override;

    void onOpen(QF_LayerI* layer) override;
    // Blinks the edit box's cursor.
    void beforeDraw(float elapsedMs) override;
    // Typing stays the entry's: only Tab, Up, Down and Escape navigate,
    // and Enter presses OK while it is enabled.
    void keyDown(std::uint32_t key, bool shift) override;
    void keyUp(std::uint32_t key) override;

    CButton* okButton() const { return ok_; }
    CEditBox* editBox() const { return editBox_; }

private:
    void ok();

    bool hasText() const;
    void enableOkByText();

    CButton* ok_ = nullptr;
    CEditBox* editBox_ = nullptr;
    std::unique_ptr<QF_Component> caption_;
};
