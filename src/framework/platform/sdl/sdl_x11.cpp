#include "framework/platform/sdl/sdl_x11.h"

#if VELMORA_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace qf::platform {

#if VELMORA_HAVE_X11

namespace {

// The window named by `owner`'s _NET_SUPPORTING_WM_CHECK, or 0.
Window checkWindow(Display* d, Window owner, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(d, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data) {
        found = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return found;
}

bool supports(Display* d, Window root, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, root, XInternAtom(d, "_NET_SUPPORTED", False), 0, 4096, False,
                           XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32 && data) {
        const auto* atoms = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

// A window manager that has gone leaves its check property behind, naming a
// window that no longer exists: catch the error that asking about it makes.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool windowManagerDoesFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* d = info.info.x11.display;
    const Window root = DefaultRootWindow(d);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(d, False);
    auto* previous = XSetErrorHandler(&ignoreErrors);
    const Window wm = checkWindow(d, root, check);
    // The manager's own window names itself: the property is not stale.
    const bool alive = wm != 0 && checkWindow(d, wm, check) == wm;
    XSync(d, False);
    XSetErrorHandler(previous);
    return alive && supports(d, root, XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
}

#else

bool windowManagerDoesFullScreen(SDL_Window*) { return true; }

#endif

}  // namespace qf::platform
