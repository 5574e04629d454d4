/*
 * Shows one of three message pictures with an optional line of text beneath, over the dialog
 * already open. One dialog object serves all notices: show() swaps the picture and text, then
 * opens it, and OK closes just this layer. Callers without a pointer to it go through
 * showInstalled(), which looks it up in the dialog table.
 */
#include "game/dialogs/notice_dialog.h"

#include "framework/components/component.h"
#include "framework/components/factory.h"
#include "framework/images/bitmap.h"
#include "framework/images/bitmap_font.h"
#include "game/common/game_context.h"
#include "game/common/game_values.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/common/pictures.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

constexpr int kSettingsMessage = pic::kSettingsNotSavedMessage;
constexpr int kBrowserMessage = pic::kNoBrowserMessage;

}  // namespace

CNoticeDialog::CNoticeDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height) {
    message_ = makeLabel(30, 22, kSettingsMessage);
    // Attributes and values alternate, and the 0 ends the list. Starting at 20 and 40 narrower
    // than the dialog, the label keeps a margin of 20 on both sides.
    detail_.reset(QF_CreateComponent(QF_KIND_LABEL, root(), QF_ATTR_REL_X, 20, QF_ATTR_REL_Y, 78,
                                     QF_ATTR_WIDTH, width - 40, QF_ATTR_HEIGHT, 26, QF_ATTR_FONT,
                                     context.boardFont, QF_ATTR_HALIGN, QF_ALIGN_CENTER,
                                     QF_ATTR_VALIGN, QF_ALIGN_MIDDLE, 0));
    CButton* okButton = addButton((width - 150) / 2, height - 58, pic::kOk, pic::kOkHover,
                                  [this] { this->context().dialogs->closeDialogOver(); });
    // OK is both the back and the default control, so Escape and Enter each dismiss the notice.
    setBackControl(okButton);
    setDefaultControl(okButton);
}

CNoticeDialog::~CNoticeDialog() = default;

void CNoticeDialog::showInstalled(velmora::CDialogSwitch& dialogs, Notice notice,
                                  const char* detail) {
    // With no notice dialog installed the notice is dropped silently.
    if (auto* dialog = dialogs.installedDialogAs<CNoticeDialog>(velmora::kNoticeSlot))
        dialog->show(notice, detail);
}

void CNoticeDialog::show(Notice notice, const char* detail) {
    notice_ = notice;
    // A null detail becomes an empty line. The member owns the text, so the pointer given to the
    // label below stays valid until the next show().
    detailText_ = detail ? detail : "";
    // SettingsNotSaved is the fallback; a new Notice value needs its own branch here or it shows
    // that message.
    const int picture = notice == Notice::NoWebBrowser        ? kBrowserMessage
                        : notice == Notice::LanguageNextStart ? pic::kLanguageNotice
                                                              : kSettingsMessage;
    message_->setObject(QF_ATTR_PICTURE, context().picture(picture));
    detail_->setText(QF_ATTR_TEXT, detailText_.c_str());
    context().dialogs->openDialogOver(velmora::kNoticeSlot);
}
