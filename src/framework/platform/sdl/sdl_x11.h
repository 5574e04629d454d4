// What SDL does not tell about an X11 desktop.
#pragma once

#include <SDL.h>

namespace qf::platform {

// True unless the window is on X11 and no window manager there offers to
// make windows full screen (a bare X session, a kiosk): then SDL's full
// screen request goes unanswered and the window must cover the display
// itself. On other video drivers always true.
bool windowManagerDoesFullScreen(SDL_Window* window);

}  // namespace qf::platform
