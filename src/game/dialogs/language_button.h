// The options' language button: each press shows the next choice of
// language_choices.h, and OK stores it; the options then show the new
// language at once.
#pragma once

#include <cstddef>

class CButton;
class CDialogBox;

namespace velmora {
class CSettingsStore;
}

class CLanguageButton {
public:
    // Adds the button to `dialog` at (x, y).
    CLanguageButton(CDialogBox& dialog, int x, int y);
    ~CLanguageButton();

    // Shows the stored choice.
    void showStored();
    // Stores the choice shown; true when it differs from the stored one and
    // was written.
    bool store();

    std::size_t choice() const { return choice_; }
    CButton* button() const { return button_; }

private:
    const velmora::CSettingsStore* store_;
    void next();
    void show();

    CButton* button_ = nullptr;
    std::size_t choice_ = 0;
};
