/*
 * Steps through the language choices in memory; the settings store is written only by store().
 * choice_ indexes kLanguageChoices and picks both the code to write and the pictures shown. Call
 * showStored() before store(), or choice_ may not reflect what was stored.
 */
#include "game/dialogs/language_button.h"

#include <string>

#include "game/common/game_context.h"
#include "game/common/language_choices.h"
#include "game/common/picture_numbers.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_box.h"
#include "game/persistence/language_choice.h"

namespace {

// The choice a stored code names; one no longer shipped reads as the
// automatic choice.
std::size_t choiceOf(const std::string& code) {
    for (std::size_t k = 0; k < velmora::kLanguageChoiceCount; ++k)
        if (code == velmora::kLanguageChoices[k].code) return k;
    return 0;
}

// Each choice has two neighbouring pictures, plain and hover: choice 3 starts 6 past the first.
int pictureOf(std::size_t choice) {
    return velmora::picture::kFirstLanguageButton + 2 * static_cast<int>(choice);
}

}  // namespace

CLanguageButton::CLanguageButton(CDialogBox& dialog, int x, int y)
    : store_(dialog.context().store) {
    button_ = dialog.addButton(x, y, pictureOf(0), pictureOf(0) + 1, [this] { next(); });
}

CLanguageButton::~CLanguageButton() = default;

void CLanguageButton::showStored() {
    choice_ = choiceOf(velmora::readLanguageChoice(*store_));
    show();
}

bool CLanguageButton::store() {
    const std::string code = velmora::kLanguageChoices[choice_].code;
    // Compares indexes, not codes: an unknown stored code reads as 0, so a button left at 0 writes
    // nothing.
    if (choiceOf(velmora::readLanguageChoice(*store_)) == choice_) return false;
    return velmora::writeLanguageChoice(code, *store_);
}

void CLanguageButton::next() {
    choice_ = (choice_ + 1) % velmora::kLanguageChoiceCount;
    show();
}

void CLanguageButton::show() { button_->setImages(pictureOf(choice_), pictureOf(choice_) + 1, -1); }
