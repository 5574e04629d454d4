/* Drives windows on an X display for the smoke checks, as a player or a
 * window manager would:
 *   xwin wait  TITLE [SECONDS]    waits for the window; prints WxH+X+Y
 *   xwin close TITLE [SECONDS]    asks it to close, as a close button does
 *   xwin click TITLE|-root X Y    left click at a point of the window
 *   xwin point TITLE|-root X Y    moves the pointer there
 *   xwin key   TITLE|-root KEYS   presses keys, e.g. F11, alt+Return
 *   xwin shot  TITLE|-root F.png  writes the window's picture
 *   xwin save  TITLE|-root F.ppm  the same as PPM, for `cmp`
 *   xwin resize TITLE W H [X Y]   asks for a new size (and place), as dragging
 *                                 a border does
 *   xwin fullscreen TITLE on|off  asks the window manager for its own full
 *                                 screen, as its key or menu does
 *   xwin wm    SECONDS            waits for a window manager to run
 *   xwin cmp   REF.ppm SHOT.ppm [PERCENT]
 *                                 does SHOT show REF letterboxed, with black
 *                                 bars, at PERCENT (85) of the points? A
 *                                 REF of one colour (nothing drawn yet) fails.
 * A TITLE is waited for up to 10 seconds. Input goes through XTest, so the
 * program sees it as coming from the devices. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

#include "xwin_image.h"

/* The window's title as WM_NAME or, as newer programs (weston) set only
 * that, _NET_WM_NAME. */
static int titled(Display* d, Window w, const char* title) {
    char* name = NULL;
    int same = 0;
    if (XFetchName(d, w, &name) && name) {
        same = strcmp(name, title) == 0;
        XFree(name);
        if (same) return 1;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = NULL;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(d, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8) {
        same = strlen(title) == count && memcmp(data, title, count) == 0;
    }
    if (data) XFree(data);
    return same;
}

static Window findByName(Display* d, Window w, const char* title) {
    {
        const int same = titled(d, w, title);
        if (same) {
            XWindowAttributes a;
            if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return w;
        }
    }
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    Window found = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i) found = findByName(d, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

static Window waitFor(Display* d, const char* title, int seconds) {
    if (strcmp(title, "-root") == 0) return DefaultRootWindow(d);
    for (int tries = 0; tries <= seconds * 10; ++tries) {
        const Window w = findByName(d, DefaultRootWindow(d), title);
        if (w) return w;
        usleep(100000);
    }
    fprintf(stderr, "xwin: no window named \"%s\"\n", title);
    return 0;
}

static void closeWindow(Display* d, Window w) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

static void rootPoint(Display* d, Window w, int x, int y, int* rx, int* ry) {
    Window child;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, rx, ry, &child);
}

static int point(Display* d, Window w, int x, int y) {
    int rx = 0, ry = 0;
    rootPoint(d, w, x, y, &rx, &ry);
    XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
    XSync(d, False);
    return 0;
}

static int click(Display* d, Window w, int x, int y) {
    point(d, w, x, y);
    usleep(50000); /* a hover first, as a hand would */
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    usleep(50000);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    return 0;
}

/* KEYS is keysym names joined by '+': the last is pressed and released
 * while the others are held. */
static int pressKeys(Display* d, Window w, const char* keys) {
    KeyCode codes[8];
    int n = 0;
    char buffer[128];
    snprintf(buffer, sizeof buffer, "%s", keys);
    for (char* name = strtok(buffer, "+"); name && n < 8; name = strtok(NULL, "+")) {
        KeySym sym = XStringToKeysym(name);
        if (sym == NoSymbol && strcasecmp(name, "alt") == 0) sym = XK_Alt_L;
        if (sym == NoSymbol && strcasecmp(name, "ctrl") == 0) sym = XK_Control_L;
        if (sym == NoSymbol && strcasecmp(name, "shift") == 0) sym = XK_Shift_L;
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        if (!code) {
            fprintf(stderr, "xwin: unknown key \"%s\"\n", name);
            return 1;
        }
        codes[n++] = code;
    }
    if (w != DefaultRootWindow(d)) {
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToPointerRoot, CurrentTime);
        XSync(d, False);
        usleep(50000);
    }
    for (int i = 0; i < n; ++i) {
        XTestFakeKeyEvent(d, codes[i], True, CurrentTime);
        XSync(d, False);
        usleep(20000);
    }
    for (int i = n - 1; i >= 0; --i) {
        XTestFakeKeyEvent(d, codes[i], False, CurrentTime);
        XSync(d, False);
        usleep(20000);
    }
    return 0;
}

static int resize(Display* d, Window w, int width, int height, int x, int y) {
    if (width <= 0 || height <= 0) return 1;
    if (x >= 0 && y >= 0) {
        XMoveResizeWindow(d, w, x, y, (unsigned)width, (unsigned)height);
    } else {
        XResizeWindow(d, w, (unsigned)width, (unsigned)height);
    }
    XSync(d, False);
    return 0;
}

static int wmFullScreen(Display* d, Window w, const char* how) {
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = strcmp(how, "on") == 0 ? 1 : 0; /* add : remove */
    e.xclient.data.l[1] = (long)XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    e.xclient.data.l[3] = 1; /* from an application, as pagers and tools are */
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XSync(d, False);
    return 0;
}

static int savePicture(Display* d, Window w, const char* path, int png) {
    Picture p = grabPicture(d, w);
    if (!p.rgb) {
        fprintf(stderr, "xwin: cannot read the window's picture\n");
        return 1;
    }
    const int failed = png ? writePng(&p, path) : writePpm(&p, path);
    freePicture(&p);
    return failed;
}

static int compareFiles(const char* refPath, const char* shotPath, int percent) {
    Picture ref = readPpm(refPath), shot = readPpm(shotPath);
    int failed = 1;
    if (!ref.rgb || !shot.rgb) {
        fprintf(stderr, "xwin: cannot read %s\n", ref.rgb ? shotPath : refPath);
    } else {
        const Comparison c = comparePictures(&ref, &shot);
        printf("%dx%d shows %dx%d at %d,%d; %d of %d points alike; bars %s%s\n", shot.width,
               shot.height, c.width, c.height, c.x, c.y, c.alike, c.points,
               c.barsBlack ? "black" : "not black", c.blank ? "; the reference is blank" : "");
        failed = c.blank || !(c.barsBlack && c.alike * 100 >= c.points * percent);
    }
    freePicture(&ref);
    freePicture(&shot);
    return failed;
}

/* Whether an EWMH window manager runs: its check window names itself. */
static int managed(Display* d) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Window owner = DefaultRootWindow(d);
    Window named[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = NULL;
        if (XGetWindowProperty(d, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success &&
            data && count == 1 && format == 32) {
            named[i] = (Window) * (unsigned long*)data;
        }
        if (data) XFree(data);
        if (!named[i]) return 0;
        owner = named[i];
    }
    return named[0] == named[1];
}

static int ignoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

/* A display that has just started may still refuse a moment. */
static Display* openDisplay(void) {
    for (int tries = 0; tries < 50; ++tries) {
        Display* d = XOpenDisplay(NULL);
        if (d) return d;
        usleep(100000);
    }
    return NULL;
}

static int usage(void) {
    fprintf(stderr,
            "usage: xwin wait|close TITLE [SECONDS] | click|point TITLE X Y | key TITLE KEYS |\n"
            "       resize TITLE W H [X Y] | fullscreen TITLE on|off | shot TITLE F.png |\n"
            "       save TITLE F.ppm | cmp REF.ppm SHOT.ppm [PERCENT]\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const char* command = argv[1];
    if (strcmp(command, "cmp") == 0) {
        if (argc < 4) return usage();
        return compareFiles(argv[2], argv[3], argc > 4 ? atoi(argv[4]) : 85);
    }
    if (strcmp(command, "wm") == 0) {
        Display* d = openDisplay();
        if (!d) return 2;
        XSetErrorHandler(ignoreErrors); /* a check window that has gone */
        int found = 0;
        for (int tries = 0; tries <= atoi(argv[2]) * 10 && !found; ++tries) {
            found = managed(d);
            if (!found) usleep(100000);
        }
        XCloseDisplay(d);
        return found ? 0 : 1;
    }
    const int waits = strcmp(command, "wait") == 0 || strcmp(command, "close") == 0;
    const int needed =
        strcmp(command, "click") == 0 || strcmp(command, "point") == 0 ||
                strcmp(command, "resize") == 0
            ? 5
        : waits ? 3
                : 4;
    if (argc < needed) return usage();
    Display* d = openDisplay();
    if (!d) {
        fprintf(stderr, "xwin: cannot open display\n");
        return 2;
    }
    int status = 0;
    const Window w = waitFor(d, argv[2], waits && argc > 3 ? atoi(argv[3]) : 10);
    if (!w) {
        status = 1;
    } else if (strcmp(command, "close") == 0) {
        closeWindow(d, w);
    } else if (strcmp(command, "wait") == 0) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        int x = 0, y = 0;
        rootPoint(d, w, 0, 0, &x, &y);
        printf("%dx%d+%d+%d\n", a.width, a.height, x, y);
    } else if (strcmp(command, "click") == 0) {
        status = click(d, w, atoi(argv[3]), atoi(argv[4]));
    } else if (strcmp(command, "point") == 0) {
        status = point(d, w, atoi(argv[3]), atoi(argv[4]));
    } else if (strcmp(command, "key") == 0) {
        status = pressKeys(d, w, argv[3]);
    } else if (strcmp(command, "resize") == 0) {
        status = resize(d, w, atoi(argv[3]), atoi(argv[4]), argc > 6 ? atoi(argv[5]) : -1,
                        argc > 6 ? atoi(argv[6]) : -1);
    } else if (strcmp(command, "fullscreen") == 0) {
        status = wmFullScreen(d, w, argv[3]);
    } else if (strcmp(command, "shot") == 0 || strcmp(command, "save") == 0) {
        status = savePicture(d, w, argv[3], strcmp(command, "shot") == 0);
    } else {
        status = usage();
    }
    XCloseDisplay(d);
    return status;
}
