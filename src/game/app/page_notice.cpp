/*
 * Asks the current platform for a web address that failed to open and, given one, shows it in a
 * notice.
 */
#include "game/app/page_notice.h"

#include <string>

#include "framework/platform/platform.h"
#include "game/dialogs/notice_dialog.h"

namespace velmora {

void showPageNoticeIfDue(CDialogSwitch& dialogs) {
    qf::platform::Platform* p = qf::platform::current();
    std::string url;
    if (p && p->takeFailedUrl(url))
        CNoticeDialog::showInstalled(dialogs, Notice::NoWebBrowser, url.c_str());
}

}  // namespace velmora
