// Tells the player when the desktop took a web page (Support, Web Site)
// and then could not show it, as when there is no browser at all.
#pragma once

namespace velmora {

class CDialogSwitch;

// Called once a frame on the main thread; the notice is that of `dialogs`.
void showPageNoticeIfDue(CDialogSwitch& dialogs);

}  // namespace velmora
