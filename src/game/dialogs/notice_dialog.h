// A short notice over whatever is open, in the dialogs' own style: the
// settings could not be saved, no web browser could show a page, or a
// language chosen in the options comes with the next start. OK goes back to
// where the player was.
#pragma once

#include <memory>
#include <string>

#include "game/dialogs/dialog_box.h"

enum class Notice { SettingsNotSaved, NoWebBrowser, LanguageNextStart };

namespace velmora {
class CDialogSwitch;
}

class CNoticeDialog : public CDialogBox {
public:
    CNoticeDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CNoticeDialog() override;

    // Opens the notice; `detail` is a line under the message (the page's
    // address, for the player to type in themselves).
    void show(Notice notice, const char* detail = "");
    // The same through the notice the dialog table `dialogs` holds, if any.
    static void showInstalled(velmora::CDialogSwitch& dialogs, Notice notice,
                              const char* detail = "");

    Notice notice() const { return notice_; }
    const std::string& detail() const { return detailText_; }

private:
    Notice notice_ = Notice::SettingsNotSaved;
    std::string detailText_;
    std::unique_ptr<QF_Component> message_;
    std::unique_ptr<QF_Component> detail_;
};
