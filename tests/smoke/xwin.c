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
#include <zlib.h>

static void chunk(FILE* f, const char* type, const unsigned char* data, unsigned long n) {
    unsigned char be[4] = {(unsigned char)(n >> 24), (unsigned char)(n >> 16),
                           (unsigned char)(n >> 8), (unsigned char)n};
    fwrite(be, 1, 4, f);
    fwrite(type, 1, 4, f);
    if (n) fwrite(data, 1, n, f);
    unsigned long crc = crc32(0, (const unsigned char*)type, 4);
    if (n) crc = crc32(crc, data, (unsigned)n);
    unsigned char c[4] = {(unsigned char)(crc >> 24), (unsigned char)(crc >> 16),
                          (unsigned char)(crc >> 8), (unsigned char)crc};
    fwrite(c, 1, 4, f);
}

/* Writes the window's picture as an RGB PNG. */
static int shoot(Display* d, Window w, const char* path) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 1;
    XImage* img = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!img) return 1;
    const unsigned long rowBytes = 1 + 3ul * (unsigned long)a.width;
    unsigned long rawSize = rowBytes * (unsigned long)a.height;
    unsigned char* raw = malloc(rawSize);
    for (int y = 0; y < a.height; ++y) {
        unsigned char* row = raw + rowBytes * (unsigned long)y;
        row[0] = 0;
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            row[1 + 3 * x] = (unsigned char)((p & img->red_mask) >> 16);
            row[2 + 3 * x] = (unsigned char)((p & img->green_mask) >> 8);
            row[3 + 3 * x] = (unsigned char)(p & img->blue_mask);
        }
    }
    uLongf packedSize = compressBound(rawSize);
    unsigned char* packed = malloc(packedSize);
    compress(packed, &packedSize, raw, rawSize);
    FILE* f = fopen(path, "wb");
    if (!f) return 1;
    fwrite("\x89PNG\r\n\x1a\n", 1, 8, f);
    unsigned char ihdr[13] = {0};
    ihdr[0] = (unsigned char)(a.width >> 24); ihdr[1] = (unsigned char)(a.width >> 16);
    ihdr[2] = (unsigned char)(a.width >> 8);  ihdr[3] = (unsigned char)a.width;
    ihdr[4] = (unsigned char)(a.height >> 24); ihdr[5] = (unsigned char)(a.height >> 16);
    ihdr[6] = (unsigned char)(a.height >> 8);  ihdr[7] = (unsigned char)a.height;
    ihdr[8] = 8; ihdr[9] = 2;  /* 8-bit RGB */
    chunk(f, "IHDR", ihdr, 13);
    chunk(f, "IDAT", packed, packedSize);
    chunk(f, "IEND", NULL, 0);
    fclose(f);
    free(raw);
    free(packed);
    XDestroyImage(img);
    return 0;
}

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
        fprintf(stderr, "usage: xwin wait|close TITLE [SECONDS] | xwin shot TITLE FILE.png\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xwin: cannot open display\n");
        return 2;
    }
    const int shot = strcmp(argv[1], "shot") == 0;
    const int seconds = argc > 3 && !shot ? atoi(argv[3]) : 10;
    Window w = 0;
    for (int tries = 0; tries < seconds * 10 && !w; ++tries) {
        w = findByName(d, DefaultRootWindow(d), argv[2]);
        if (!w) usleep(100000);
    }
    if (!w) {
        fprintf(stderr, "xwin: no window named \"%s\"\n", argv[2]);
        return 1;
    }
    if (shot) {
        int failed = argc < 4 || shoot(d, w, argv[3]);
        XCloseDisplay(d);
        return failed;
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
