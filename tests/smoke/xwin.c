/* Finds the game's window on an X display, and asks it to close the way a
 * window manager's close button does. Used by the smoke test. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Window findByName(Display* d, Window w, const char* title) {
    char* name = NULL;
    if (XFetchName(d, w, &name) && name) {
        int same = strcmp(name, title) == 0;
        XFree(name);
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

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: xwin wait|close TITLE [SECONDS]\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xwin: cannot open display\n");
        return 2;
    }
    const int seconds = argc > 3 ? atoi(argv[3]) : 10;
    Window w = 0;
    for (int tries = 0; tries < seconds * 10 && !w; ++tries) {
        w = findByName(d, DefaultRootWindow(d), argv[2]);
        if (!w) usleep(100000);
    }
    if (!w) {
        fprintf(stderr, "xwin: no window named \"%s\"\n", argv[2]);
        return 1;
    }
    if (strcmp(argv[1], "close") == 0) {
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
    } else {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        printf("0x%lx %dx%d\n", (unsigned long)w, a.width, a.height);
    }
    XCloseDisplay(d);
    return 0;
}
