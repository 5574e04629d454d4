/*
 * Copies a window's pixels into a packed RGB buffer, saves such buffers as PNG (packed with zlib)
 * or PPM, loads PPM back, and checks whether a reference picture appears scaled inside a shot.
 * Pictures are returned by value but own a heap buffer, so whoever receives one releases it with
 * freePicture. A failed grab or load comes back with zero size and a NULL buffer. The comparison
 * first fixes the rectangle the reference should fill, then maps each grid point through that
 * rectangle, and last samples the bars around it.
 */
#include "xwin_image.h"

#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

// Position of the lowest set bit: 0xF800 gives 11. The test for a zero mask ends the loop, which
// would otherwise never find a bit, and gives 0.
static int lowBit(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1ul)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

/* Read through the root window, as the display shows it: reading a window
 * that reaches past the display's edge is an error in X. What lies past the
 * edge comes out black. */
Picture grabPicture(Display* d, Window w) {
    Picture p = {0, 0, NULL};
    XWindowAttributes a, r;
    const Window root = DefaultRootWindow(d);
    if (!XGetWindowAttributes(d, w, &a) || a.width <= 0 || a.height <= 0 ||
        !XGetWindowAttributes(d, root, &r)) {
        return p;
    }
    int wx = 0, wy = 0;
    Window child;
    XTranslateCoordinates(d, w, root, 0, 0, &wx, &wy, &child);
    // Clip to the root window. A window 100 wide at wx = -10 gives x0 = 0 and x1 = 90: 90 columns
    // are read, and they land in columns 10 to 99 of the picture.
    const int x0 = wx < 0 ? 0 : wx, y0 = wy < 0 ? 0 : wy;
    const int x1 = wx + a.width > r.width ? r.width : wx + a.width;
    const int y1 = wy + a.height > r.height ? r.height : wy + a.height;
    // Sized for the whole window, not the clipped part. The zero fill is what makes the unread
    // pixels black.
    p.rgb = calloc(3ul * (unsigned long)a.width * (unsigned long)a.height, 1);
    if (!p.rgb) return p;
    p.width = a.width;
    p.height = a.height;
    // Wholly off the display is not a failure: the caller gets a full-size black picture.
    if (x1 <= x0 || y1 <= y0) return p;
    XImage* img =
        XGetImage(d, root, x0, y0, (unsigned)(x1 - x0), (unsigned)(y1 - y0), AllPlanes, ZPixmap);
    if (!img) {
        freePicture(&p);
        return p;
    }
    const int rs = lowBit(img->red_mask), gs = lowBit(img->green_mask), bs = lowBit(img->blue_mask);
    // Channels narrower than 8 bits (a 16-bit display) are widened to 0-255.
    const unsigned long rmax = img->red_mask >> rs, gmax = img->green_mask >> gs,
                        bmax = img->blue_mask >> bs;
    for (int y = y0; y < y1; ++y) {
        // The picture is indexed from the window's corner, the image from the clipped corner,
        // hence y - wy here but y - y0 in XGetPixel.
        unsigned char* row = p.rgb + 3ul * (unsigned long)a.width * (unsigned long)(y - wy);
        for (int x = x0; x < x1; ++x) {
            const unsigned long v = XGetPixel(img, x - x0, y - y0);
            unsigned char* px = row + 3 * (x - wx);
            // For a 5-bit channel rmax is 31, so 31 becomes 255 and 16 becomes 131. An absent mask
            // would make the divisor 0, so 1 stands in and the channel reads 0.
            px[0] = (unsigned char)(((v & img->red_mask) >> rs) * 255 / (rmax ? rmax : 1));
            px[1] = (unsigned char)(((v & img->green_mask) >> gs) * 255 / (gmax ? gmax : 1));
            px[2] = (unsigned char)(((v & img->blue_mask) >> bs) * 255 / (bmax ? bmax : 1));
        }
    }
    XDestroyImage(img);
    return p;
}

// Frees the pixels but not the struct. Since free accepts NULL and the fields are reset, a failed
// picture or a second call does no harm.
void freePicture(Picture* p) {
    free(p->rgb);
    p->rgb = NULL;
    p->width = p->height = 0;
}

// Most significant byte first, the order PNG uses for its integers.
static void put32(unsigned char* b, unsigned long v) {
    b[0] = (unsigned char)(v >> 24);
    b[1] = (unsigned char)(v >> 16);
    b[2] = (unsigned char)(v >> 8);
    b[3] = (unsigned char)v;
}

// A PNG chunk is length, type, data, CRC. The length counts the data alone, while the CRC covers
// type and data.
static void chunk(FILE* f, const char* type, const unsigned char* data, unsigned long n) {
    unsigned char be[4];
    put32(be, n);
    fwrite(be, 1, 4, f);
    fwrite(type, 1, 4, f);
    if (n) fwrite(data, 1, n, f);
    unsigned long crc = crc32(0, (const unsigned char*)type, 4);
    // Skipped for an empty chunk: crc32 given a NULL buffer returns its start value, which would
    // lose the CRC of the type.
    if (n) crc = crc32(crc, data, (unsigned)n);
    put32(be, crc);
    fwrite(be, 1, 4, f);
}

// The result starts as failure and turns to 0 only through a successful fclose, so a failed
// allocation or open returns 1. Both buffers are freed on every path.
int writePng(const Picture* p, const char* path) {
    const unsigned long rowBytes = 1 + 3ul * (unsigned long)p->width;
    const unsigned long rawSize = rowBytes * (unsigned long)p->height;
    unsigned char* raw = malloc(rawSize);
    // Holds the capacity at first; compress replaces it with the real length, which then sizes the
    // IDAT chunk.
    uLongf packedSize = compressBound(rawSize);
    unsigned char* packed = malloc(packedSize);
    // Opened after both allocations, so running out of memory does not truncate an existing file.
    FILE* f = raw && packed ? fopen(path, "wb") : NULL;
    int failed = 1;
    if (f) {
        for (int y = 0; y < p->height; ++y) {
            unsigned char* row = raw + rowBytes * (unsigned long)y;
            row[0] = 0; /* no filter */
            memcpy(row + 1, p->rgb + 3ul * (unsigned long)p->width * (unsigned long)y,
                   rowBytes - 1);
        }
        compress(packed, &packedSize, raw, rawSize);
        fwrite("\x89PNG\r\n\x1a\n", 1, 8, f);
        unsigned char ihdr[13] = {0};
        put32(ihdr, (unsigned long)p->width);
        put32(ihdr + 4, (unsigned long)p->height);
        ihdr[8] = 8; /* bits per channel */
        ihdr[9] = 2; /* RGB */
        chunk(f, "IHDR", ihdr, 13);
        chunk(f, "IDAT", packed, packedSize);
        chunk(f, "IEND", NULL, 0);
        failed = fclose(f) != 0;
    }
    free(raw);
    free(packed);
    return failed;
}

int writePpm(const Picture* p, const char* path) {
    FILE* f = fopen(path, "wb");
    if (!f) return 1;
    fprintf(f, "P6\n%d %d\n255\n", p->width, p->height);
    fwrite(p->rgb, 3, (size_t)p->width * (size_t)p->height, f);
    return fclose(f) != 0;
}

Picture readPpm(const char* path) {
    Picture p = {0, 0, NULL};
    FILE* f = fopen(path, "rb");
    if (!f) return p;
    int w = 0, h = 0, max = 0;
    // The fgetc takes the one whitespace byte after the maximum. Skipping more could eat pixel
    // bytes that happen to look like spaces.
    if (fscanf(f, "P6 %d %d %d", &w, &h, &max) == 3 && fgetc(f) != EOF && w > 0 && h > 0 &&
        w <= 16384 && h <= 16384 && max == 255) {
        const size_t n = (size_t)w * (size_t)h;
        p.rgb = malloc(3 * n);
        // The size is set after a complete read, so a short file yields the empty picture.
        if (p.rgb && fread(p.rgb, 3, n, f) == n) {
            p.width = w;
            p.height = h;
        } else {
            free(p.rgb);
            p.rgb = NULL;
        }
    }
    fclose(f);
    return p;
}

static const unsigned char* at(const Picture* p, int x, int y) {
    return p->rgb + 3 * ((size_t)y * (size_t)p->width + (size_t)x);
}

static int near(const unsigned char* a, const unsigned char* b) {
    for (int i = 0; i < 3; ++i) {
        if (abs((int)a[i] - (int)b[i]) > 24) return 0;
    }
    return 1;
}

/* Scaling moves sharp edges by up to a pixel: a point matches when the shot
 * has the reference's colour within one scaled pixel of where it maps. */
static int matches(const Picture* ref, const Picture* shot, const Comparison* c, int rx, int ry) {
    const unsigned char* want = at(ref, rx, ry);
    // Maps the centre of the reference pixel, not its corner: with 320 scaled to 640 and c->x = 0,
    // rx = 5 gives 11 * 640 / 640 = 11.
    const int sx = c->x + (int)(((long)rx * 2 + 1) * c->width / (2l * ref->width));
    const int sy = c->y + (int)(((long)ry * 2 + 1) * c->height / (2l * ref->height));
    // Whole-number scale plus one: 3 for a doubled picture, 1 for a shrunken one. It serves both
    // axes because the scale is the same.
    const int reach = c->width / ref->width + 1;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = sx + dx, y = sy + dy;
            if (x < 0 || y < 0 || x >= shot->width || y >= shot->height) continue;
            if (near(want, at(shot, x, y))) return 1;
        }
    }
    return 0;
}

static int black(const Picture* p, int x, int y) {
    const unsigned char* v = at(p, x, y);
    return v[0] < 8 && v[1] < 8 && v[2] < 8;
}

Comparison comparePictures(const Picture* ref, const Picture* shot) {
    Comparison c = {0, 0, 0, 0, 0, 0, 1, 1};
    if (ref->width <= 0 || ref->height <= 0 || shot->width <= 0 || shot->height <= 0) return c;
    // Compares the aspect ratios without dividing. For a 1920x1080 shot and a 320x240 reference,
    // 460800 > 345600, so the height limits: the width is 345600 / 240 = 1440 and c.x is 240.
    const long lhs = (long)shot->width * ref->height, rhs = (long)shot->height * ref->width;
    if (lhs > rhs) {
        c.height = shot->height;
        c.width = (int)(rhs / ref->height);
    } else {
        c.width = shot->width;
        c.height = (int)(lhs / ref->width);
    }
    c.x = (shot->width - c.width) / 2;
    c.y = (shot->height - c.height) / 2;
    for (int gy = 0; gy < 24; ++gy) {
        for (int gx = 0; gx < 32; ++gx) {
            // Centres of the grid cells: a 320-wide reference is sampled at x = 5, 15, up to 315,
            // never on its border.
            const int rx = (2 * gx + 1) * ref->width / 64, ry = (2 * gy + 1) * ref->height / 48;
            c.alike += matches(ref, shot, &c, rx, ry);
            // One sample that differs from the centre pixel, by exact bytes, is enough to call the
            // reference not blank.
            if (memcmp(at(ref, rx, ry), at(ref, ref->width / 2, ref->height / 2), 3) != 0)
                c.blank = 0;
            ++c.points;
        }
    }
    /* The bars: a column of points in the middle of each. */
    for (int i = 0; i < 16; ++i) {
        const int y = (2 * i + 1) * shot->height / 32, x = (2 * i + 1) * shot->width / 32;
        // With c.x = 240 and width 1440 the columns are 120 and 1800. Where there is no bar the
        // test is skipped and barsBlack keeps its 1.
        if (c.x > 0 && (!black(shot, c.x / 2, y) || !black(shot, c.x + c.width + c.x / 2, y)))
            c.barsBlack = 0;
        if (c.y > 0 && (!black(shot, x, c.y / 2) || !black(shot, x, c.y + c.height + c.y / 2)))
            c.barsBlack = 0;
    }
    return c;
}
