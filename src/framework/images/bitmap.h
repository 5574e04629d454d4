// Bitmaps: images made ready for drawing on the display device. 8-bit
// palette pictures are drawn in software through converted palettes; all
// others are copied from an off-screen surface in the display's format.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/object.h"
#include "framework/core/rect.h"
#include "framework/images/palette.h"

class _QF_DisplayDeviceI;
class QF_ddSurface;
class PaletteBitmap;
class QF_StaticImageI;

class QF_BitmapI : public QF_Implementation {
public:
    // Width or height 0 stands for the bitmap's full size.
    virtual void draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width,
                      int height, int palette) = 0;
    // Stretches without colour key; nothing when any size is 0.
    virtual void drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth, int dstHeight,
                            int srcX, int srcY, int srcWidth, int srcHeight, int palette) = 0;
    // Fills the area with copies of the source tile (0: the bitmap's size).
    virtual void drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth, int areaHeight,
                           int srcX, int srcY, int tileWidth, int tileHeight, int palette) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int hasColourKey() const = 0;
    virtual int isPaletteBitmap() const = 0;
    virtual int paletteCount() const = 0;
    // One device pixel per column of the row, into `out` (width() values).
    virtual void readRow(int row, std::uint32_t* out) = 0;
    // The palette index at a pixel of a software bitmap.
    virtual void pixelIndexAt(int x, int y, std::uint8_t* out) = 0;

    // Moves the rectangle inside the bitmap and cuts its size to fit.
    void clampSourceRect(int* x, int* y, int* width, int* height) const;
    // The whole bitmap at (dstX, dstY), but only its pixels that land inside
    // `clip` (target coordinates): things that pass behind a frame.
    void drawClipped(QF_ddSurface* target, int dstX, int dstY, const RECT& clip, int palette);
};

class QF_StaticBitmapI : public QF_BitmapI {
public:
    // A bitmap of `image` (kept, not owned, for refilling after a depth
    // change). `shared` palettes are used instead of converting the
    // image's own; the bitmap does not own them. With `pixelsNow` false a
    // picture that is not a palette one is converted only when first drawn.
    QF_StaticBitmapI(_QF_DisplayDeviceI* device, QF_StaticImageI* image, const char* name,
                     PaletteSet* shared = nullptr, bool pixelsNow = true);
    ~QF_StaticBitmapI() override;

    void draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width, int height,
              int palette) override;
    void drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth, int dstHeight, int srcX,
                    int srcY, int srcWidth, int srcHeight, int palette) override;
    void drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth, int areaHeight,
                   int srcX, int srcY, int tileWidth, int tileHeight, int palette) override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    int hasColourKey() const override { return keyFlag_ ? 1 : 0; }
    int isPaletteBitmap() const override { return software_ ? 1 : 0; }
    int paletteCount() const override { return palettes_ ? palettes_->count() : 0; }
    void readRow(int row, std::uint32_t* out) override;
    void pixelIndexAt(int x, int y, std::uint8_t* out) override;

    // Makes the bitmap the owner of its image, which then lives as long as
    // the bitmap even when the image table lets go of it.
    void adoptImage(std::unique_ptr<QF_StaticImageI> image);
    // Reads the bitmap's own picture, of its size, from its archive.
    using ImageLoader = std::function<std::unique_ptr<QF_StaticImageI>()>;
    // From now on the bitmap's own picture is read again by `load` whenever
    // its pixels must be made (the first draw, a change of depth, back from
    // a larger picture) instead of being kept: the image is let go. A
    // picture that can no longer be read leaves the bitmap drawing nothing.
    void readOwnFrom(ImageLoader load);
    // As refill with what `load` reads, which is then read again as
    // readOwnFrom does; the pixels are made when first drawn.
    bool refillFrom(ImageLoader load);
    // Shows `image` (kept, not owned) from now on, in place, so that every
    // holder of this bitmap draws it: a picture of another language. False,
    // changing nothing, for an image of another size. A picture of a larger
    // scale is let go (useScaled gives the new one's).
    bool refill(QF_StaticImageI* image);
    // Draws from `image`, the same picture drawn at `scale` (its size that
    // many times this bitmap's), into surfaces of that scale; its pixels
    // are copied and the image let go. False, changing nothing, for an
    // image of another size.
    bool useScaled(std::unique_ptr<QF_StaticImageI> image, int scale);
    // As useScaled with what `load` gives, but only when the bitmap is
    // first drawn or read: a session decodes and converts only the
    // pictures it shows. Until then the bitmap draws as before, though a
    // picture of another larger scale is let go at once. `load` is kept:
    // after a change of depth the larger picture is read again.
    using ScaledLoader = ImageLoader;
    void useScaledLater(ScaledLoader load, int scale);
    // The scale drawn from now; a picture waiting for its first draw is
    // not counted.
    int scale() const { return scale_; }
    // Draws from the bitmap's own picture again, into surfaces of every
    // scale.
    void useOwnPicture();
    QF_StaticImageI* image() const { return image_; }
    QF_ddSurface* surface() const { return surface_.get(); }
    const PaletteSet* palettes() const { return palettes_; }

private:
    // Takes the picture useScaledLater promised, if any; a picture that
    // cannot be read leaves the bitmap as it was.
    void takeWaitingPicture();
    // Converts every palette again for `target` when it is in another depth.
    void refreshPalettes(QF_ddSurface* target);
    // The pixels to draw from, made now when they are not there or not in
    // the depth of `target` (when given): the larger picture promised, else
    // the bitmap's own.
    void preparePixels(QF_ddSurface* target);
    // Converts the bitmap's own picture into a new surface.
    void makeOwnSurface();
    // An empty off-screen surface of the bitmap's size in the display's
    // format, with its colour key.
    std::unique_ptr<QF_ddSurface> newSurface(const char* name) const;
    // Swaps in a bitmap made of `image`; false for an image of another size.
    bool replaceWith(QF_StaticImageI* image, bool pixelsNow);

    std::unique_ptr<PaletteSet> ownPalettes_;
    PaletteSet* palettes_ = nullptr;
    std::unique_ptr<PaletteBitmap> software_;
    std::unique_ptr<QF_ddSurface> surface_;
    QF_StaticImageI* image_;
    std::unique_ptr<QF_StaticImageI> ownImage_;
    ImageLoader ownLoad_;
    // The display depth at which the last read of the own picture failed
    // (0: none): not tried again every draw, only after a change of depth.
    int unreadableAt_ = 0;
    // The scale of the picture drawn from (1: the bitmap's own).
    int scale_ = 1;
    ScaledLoader scaledLoad_;
    int waitingScale_ = 0;
    bool waiting_ = false;  // scaledLoad_ not yet read
    _QF_DisplayDeviceI* device_;
    bool keyFlag_ = false;
    QF_Colour keyColour_;
    int width_ = 0;
    int height_ = 0;
};

// The converted palettes of an image: each slot of its palette set, or the
// colour table of its DIB when it has no set. Null without colours.
std::unique_ptr<PaletteSet> convertPalettes(_QF_DisplayDeviceI* device,
                                            const class QF_PaletteSetI* set,
                                            const class DIB_Section* dib);

class QF_Bitmap : public QF_Object {
public:
    virtual int width() const;
    virtual int height() const;
    virtual int hasColourKey() const;
    virtual int paletteCount() const;
    virtual int isPaletteBitmap() const;

    // Drawing forwards to the implementation; nothing without one.
    void draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width, int height,
              int palette);
    void drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth, int dstHeight, int srcX,
                    int srcY, int srcWidth, int srcHeight, int palette);
    void drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth, int areaHeight,
                   int srcX, int srcY, int tileWidth, int tileHeight, int palette);
    void clampSourceRect(int* x, int* y, int* width, int* height) const;
    void drawClipped(QF_ddSurface* target, int dstX, int dstY, const RECT& clip, int palette);

protected:
    QF_BitmapI* bitmap() const { return implOf<QF_BitmapI>(this); }
};

// Does not destroy its implementation: the bitmap table owns both.
class QF_StaticBitmap : public QF_Bitmap {
public:
    int width() const override;
    int height() const override;
    int hasColourKey() const override;
    int paletteCount() const override;
    int isPaletteBitmap() const override;
};
