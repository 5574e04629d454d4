// Animated bitmaps (one bitmap per frame of an animated image) and
// animations, which add a current frame so they draw wherever a bitmap can.
#pragma once

#include <deque>
#include <memory>

#include "framework/images/bitmap.h"

class QF_AnimatedImage;
class QF_AnimatedImageI;
class QF_DisplayDevice;

class QF_BitmapFrameI : public QF_Implementation {
public:
    // A region of `bitmap` (not owned) at the origin, or a bitmap of its own.
    QF_BitmapFrameI(QF_StaticBitmapI* bitmap, int originX, int originY, int width, int height);
    explicit QF_BitmapFrameI(std::unique_ptr<QF_StaticBitmapI> own);

    // Source coordinates are frame pixels, shifted by the origin.
    void draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width, int height,
              int palette);
    void drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth, int dstHeight, int srcX,
                    int srcY, int srcWidth, int srcHeight, int palette);
    void drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth, int areaHeight,
                   int srcX, int srcY, int tileWidth, int tileHeight, int palette);

    bool wholeBitmap() const { return own_ != nullptr; }
    int originX() const { return originX_; }
    int originY() const { return originY_; }
    int width() const { return width_; }
    int height() const { return height_; }
    QF_StaticBitmapI* bitmap() const { return bitmap_; }

private:
    int originX_ = 0;
    int originY_ = 0;
    int width_ = 0;
    int height_ = 0;
    QF_StaticBitmapI* bitmap_;
    std::unique_ptr<QF_StaticBitmapI> own_;
};

class QF_AnimatedBitmapI : public QF_Implementation {
public:
    QF_AnimatedBitmapI(_QF_DisplayDeviceI* device, QF_AnimatedImageI* image);
    ~QF_AnimatedBitmapI() override;

    int frameCount() const { return static_cast<int>(frames_.size()); }
    // The frame in slot `index`; null for an empty slot or out of range.
    QF_BitmapFrameI* frame(int index) const;
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    int frameRate() const { return frameRate_; }
    int hasColourKey() const { return keyFlag_ ? 1 : 0; }
    // The bitmap of the whole sheet, or null for an image without one.
    QF_StaticBitmapI* composite() const { return composite_.get(); }

private:
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    int frameRate_ = 0;
    bool keyFlag_ = false;
    std::unique_ptr<QF_StaticBitmapI> composite_;
    std::deque<std::unique_ptr<QF_BitmapFrameI>> frames_;
    std::unique_ptr<PaletteSet> palettes_;  // shared by frames of their own
};

class QF_AnimatedBitmap : public QF_Object {
public:
    ~QF_AnimatedBitmap() override;
    // Null when either handle has no implementation.
    static QF_AnimatedBitmap* create(QF_DisplayDevice* device, QF_AnimatedImage* image);
};

class QF_AnimationI : public QF_BitmapI {
public:
    // Shows frame 0 at the bitmap's frame rate; the bitmap is not owned
    // (the handle that made the animation may own it).
    explicit QF_AnimationI(QF_AnimatedBitmapI* bitmap);
    ~QF_AnimationI() override;

    // Width or height 0 draws one whole frame.
    void draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width, int height,
              int palette) override;
    void drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth, int dstHeight, int srcX,
                    int srcY, int srcWidth, int srcHeight, int palette) override;
    void drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth, int areaHeight,
                   int srcX, int srcY, int tileWidth, int tileHeight, int palette) override;
    int width() const override { return bitmap_ ? bitmap_->frameWidth() : 0; }
    int height() const override { return bitmap_ ? bitmap_->frameHeight() : 0; }
    int hasColourKey() const override { return bitmap_ ? bitmap_->hasColourKey() : 0; }
    int isPaletteBitmap() const override;
    int paletteCount() const override;
    void readRow(int row, std::uint32_t* out) override;
    void pixelIndexAt(int x, int y, std::uint8_t* out) override;

    int frameRate() const { return frameRate_; }
    void setFrameRate(int rate) { frameRate_ = rate; }
    int frame() const { return current_; }
    void setFrame(int index);
    void nextFrame();
    void previousFrame();

private:
    // The composite bitmap, else the first frame's bitmap (with its origin).
    QF_StaticBitmapI* pixelSource(int* originX, int* originY) const;
    QF_BitmapFrameI* currentFrame() const { return bitmap_ ? bitmap_->frame(current_) : nullptr; }

    QF_AnimatedBitmapI* bitmap_;
    int frameRate_ = 0;
    int current_ = 0;
};

// An animation over an animated bitmap handle; with `ownsBitmap` set it
// destroys that handle with itself.
class QF_Animation : public QF_Bitmap {
public:
    QF_Animation(QF_AnimatedBitmap* bitmap, bool ownsBitmap);
    ~QF_Animation() override;

    int width() const override;
    int height() const override;
    int hasColourKey() const override;
    int paletteCount() const override;
    int isPaletteBitmap() const override;

    void setFrameRate(int rate);
    int frameRate() const;
    int frame() const;
    void setFrame(int index);
    void nextFrame();
    void previousFrame();

private:
    QF_AnimationI* animation() const { return implOf<QF_AnimationI>(this); }
    QF_AnimatedBitmap* owned_ = nullptr;
};
