/* RGB pictures for the X helper: taken from a window, written as PNG or
 * PPM, read back from PPM, and compared with a smaller reference picture
 * that should show letterboxed inside them. */
#pragma once

#include <X11/Xlib.h>

typedef struct {
    int width;
    int height;
    unsigned char* rgb; /* width * height * 3 bytes, row by row */
} Picture;

/* The window's current contents; rgb is NULL when it cannot be read. */
Picture grabPicture(Display* d, Window w);
void freePicture(Picture* p);
int writePng(const Picture* p, const char* path);
int writePpm(const Picture* p, const char* path);
/* A binary (P6) 8-bit PPM; rgb is NULL when the file is not one. */
Picture readPpm(const char* path);

/* How much of `ref` shows in `shot` when scaled to the largest 4:3-keeping
 * rectangle centred in it, sampled on a 32 by 24 grid. */
typedef struct {
    int x, y, width, height; /* where the reference sits in the shot */
    int alike;               /* grid points that match */
    int points;              /* grid points compared */
    int barsBlack;           /* 1 when every sampled point of the bars is black */
    int blank;               /* 1 when the reference is one colour: no picture yet */
} Comparison;

Comparison comparePictures(const Picture* ref, const Picture* shot);
