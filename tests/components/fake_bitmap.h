// A bitmap test double: a solid picture of one colour that records what it
// was asked to draw, and fills the drawn part so tests can see it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/images/bitmap.h"
#include "support/surface_pixels.h"

// Stands in for a real bitmap by logging each drawing call as text in `calls` and then filling the
// target area with one solid colour. A log entry is the kind of call followed by its arguments
// joined by commas, with the palette last, so tests can search for a source position or check the
// final character. FakeBitmapHandle wraps such a bitmap for code that takes a handle. Subclasses
// can override readRow to supply pixel data, which this class leaves unwritten.
class FakeBitmap : public QF_BitmapI {
public:
    FakeBitmap(int width, int height, QF_Colour colour, bool colourKey = true)
        : width_(width), height_(height), colour_(colour), key_(colourKey) {}

    void draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width, int height,
              int palette) override {
        // Logged before the zero sizes are replaced, so the entry shows the arguments exactly as
        // passed.
        calls.push_back("draw " + args({dstX, dstY, srcX, srcY, width, height, palette}));
        if (width == 0) width = width_;
        if (height == 0) height = height_;
        // The fill stops at the picture's edge: with a width of 10 and srcX 4, asking for 10
        // pixels paints 6. A source beyond the edge gives a size of zero or less, which fill()
        // ignores.
        fill(target, dstX, dstY, std::min(width, width_ - srcX), std::min(height, height_ - srcY));
    }
    void drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth, int dstHeight, int srcX,
                    int srcY, int srcWidth, int srcHeight, int palette) override {
        calls.push_back("scaled " + args({dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth,
                                          srcHeight, palette}));
        // The whole destination is filled; the source rectangle shows up only in the log.
        fill(target, dstX, dstY, dstWidth, dstHeight);
    }
    void drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth, int areaHeight,
                   int srcX, int srcY, int tileWidth, int tileHeight, int palette) override {
        calls.push_back("tiled " + args({dstX, dstY, areaWidth, areaHeight, srcX, srcY, tileWidth,
                                         tileHeight, palette}));
        fill(target, dstX, dstY, areaWidth, areaHeight);
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    int hasColourKey() const override { return key_; }
    int isPaletteBitmap() const override { return 0; }
    int paletteCount() const override { return 0; }
    void readRow(int, std::uint32_t*) override {}
    void pixelIndexAt(int, int, std::uint8_t*) override {}

    std::vector<std::string> calls;

private:
    static std::string args(std::initializer_list<int> values) {
        std::string text;
        for (int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
        return text;
    }
    void fill(QF_ddSurface* target, int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        // RECT's right and bottom are exclusive, hence x + w without subtracting one.
        velmora::test::fillArea(target, RECT{x, y, x + w, y + h}, colour_);
    }

    int width_, height_;
    QF_Colour colour_;
    bool key_;
};

// A QF_Bitmap handle over a FakeBitmap, for the factory's object keys.
struct FakeBitmapHandle {
    FakeBitmapHandle(int width, int height, QF_Colour colour, bool colourKey = true)
        : bitmap(new FakeBitmap(width, height, colour, colourKey)) {
        handle.attachImplementation(bitmap);
    }
    // The struct owns the bitmap, so it has to outlive whatever draws through the handle.
    ~FakeBitmapHandle() { delete bitmap; }
    FakeBitmap* bitmap;
    QF_StaticBitmap handle;
};
