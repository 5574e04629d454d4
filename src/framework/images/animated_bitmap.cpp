/*
 * Turns a multi-frame image into drawable bitmaps and steps through them one frame at a time. The
 * animated bitmap either makes one bitmap of the whole sheet and marks frames in it by origin, or
 * gives each present frame a bitmap of its own. An animation adds a current index and sends draw
 * calls to that frame, which shifts source positions by its origin before passing them to the
 * static bitmap underneath. The links are raw pointers, so an animated bitmap must outlive the
 * animations that use it.
 */
#include "framework/images/animated_bitmap.h"

#include <algorithm>

#include "framework/core/display_device.h"
#include "framework/core/trace_log.h"
#include "framework/images/animated_image.h"

namespace {
// Source positions shifted by an origin, saturating instead of wrapping.
int shifted(int position, int origin) {
    // The sum is made in 64 bits, so it cannot overflow before the clamp: INT32_MAX with origin 64
    // stays INT32_MAX.
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{position} + origin, INT32_MIN, INT32_MAX));
}
}  // namespace

QF_BitmapFrameI::QF_BitmapFrameI(QF_StaticBitmapI* bitmap, int originX, int originY, int width,
                                 int height)
    : originX_(originX), originY_(originY), width_(width), height_(height), bitmap_(bitmap) {}

// The size and plain pointer are taken from `own` before it is moved away. This relies on own_
// being declared last in the class, since members are initialised in declaration order.
QF_BitmapFrameI::QF_BitmapFrameI(std::unique_ptr<QF_StaticBitmapI> own)
    : width_(own ? own->width() : 0),
      height_(own ? own->height() : 0),
      bitmap_(own.get()),
      own_(std::move(own)) {}

void QF_BitmapFrameI::draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width,
                           int height, int palette) {
    if (!bitmap_) return;
    // The size limit keeps a large request off neighbouring frames of a sheet: with origin 64,
    // frame width 32, srcX 0 and width 100, columns 64 to 95 are asked for.
    bitmap_->draw(target, dstX, dstY, shifted(srcX, originX_), shifted(srcY, originY_),
                  std::min(width, width_), std::min(height, height_), palette);
}

void QF_BitmapFrameI::drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth,
                                 int dstHeight, int srcX, int srcY, int srcWidth, int srcHeight,
                                 int palette) {
    if (!bitmap_) return;
    bitmap_->drawScaled(target, dstX, dstY, dstWidth, dstHeight, shifted(srcX, originX_),
                        shifted(srcY, originY_), srcWidth, srcHeight, palette);
}

void QF_BitmapFrameI::drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth,
                                int areaHeight, int srcX, int srcY, int tileWidth, int tileHeight,
                                int palette) {
    if (!bitmap_) return;
    // A tile size of 0 stands for the frame's size. It must be replaced before std::min, which
    // would keep the 0.
    if (tileWidth == 0) tileWidth = width_;
    if (tileHeight == 0) tileHeight = height_;
    bitmap_->drawTiled(target, dstX, dstY, areaWidth, areaHeight, shifted(srcX, originX_),
                       shifted(srcY, originY_), std::min(tileWidth, width_),
                       std::min(tileHeight, height_), palette);
}

QF_AnimatedBitmapI::QF_AnimatedBitmapI(_QF_DisplayDeviceI* device, QF_AnimatedImageI* image) {
    if (!image) return;
    frameRate_ = image->frameRate();
    const int count = image->frameCount();
    // With a sheet, origins are worked out from the slot number and not from the image frames'
    // rectangles, so a slot that is empty in the image still gets a region here.
    if (QF_StaticImageI* sheet = image->sheet()) {
        composite_ = std::make_unique<QF_StaticBitmapI>(device, sheet, "compositeBitmap");
        frameWidth_ = image->width();
        frameHeight_ = image->height();
        keyFlag_ = image->hasColourKey() != 0;
        // A sheet without a usable row length is read as one row.
        const int columns = image->columns() > 0 ? image->columns() : std::max(count, 1);
        // Sizes read from a file may be absurd; origins stay in range.
        auto origin = [](std::int64_t cell, int size) {
            return static_cast<int>(std::clamp<std::int64_t>(cell * size, INT32_MIN, INT32_MAX));
        };
        // Slots run left to right, then down: with 4 columns and 32 by 48 frames, slot 5 is column
        // 1 of row 1 and starts at (32, 48).
        for (int i = 0; i < count; ++i) {
            frames_.push_back(std::make_unique<QF_BitmapFrameI>(
                composite_.get(), origin(i % columns, frameWidth_),
                origin(i / columns, frameHeight_), frameWidth_, frameHeight_));
        }
        return;
    }
    QF_ImageFrameI* first = image->firstFrame();
    // The palettes are converted once, with the first present frame's dib, and must be ready
    // before the loop below hands their pointer to the frames' bitmaps.
    if (image->isPaletted() && first && first->image() && first->image()->dib()) {
        palettes_ = convertPalettes(device, image->paletteSet(), first->image()->dib());
    }
    bool seenFirst = false;
    for (int i = 0; i < count; ++i) {
        QF_ImageFrameI* frame = image->frame(i);
        if (!frame) {
            frames_.emplace_back();
            continue;
        }
        // The first present frame sets the size and key flag reported for the whole animated
        // bitmap; later frames may differ.
        if (!seenFirst) {
            frameWidth_ = frame->width();
            frameHeight_ = frame->height();
            keyFlag_ = frame->image() && frame->image()->hasColourKey();
            seenFirst = true;
        }
        frames_.push_back(std::make_unique<QF_BitmapFrameI>(
            std::make_unique<QF_StaticBitmapI>(device, frame->image(), "", palettes_.get())));
    }
}

QF_AnimatedBitmapI::~QF_AnimatedBitmapI() {
    // Frames refer to the composite bitmap and the palettes; they go first.
    frames_.clear();
}

QF_BitmapFrameI* QF_AnimatedBitmapI::frame(int index) const {
    return index >= 0 && index < frameCount() ? frames_[index].get() : nullptr;
}

QF_AnimatedBitmap::~QF_AnimatedBitmap() { delete getImplementation(); }

QF_AnimatedBitmap* QF_AnimatedBitmap::create(QF_DisplayDevice* device, QF_AnimatedImage* image) {
    auto* d = implOf<_QF_DisplayDeviceI>(device);
    auto* i = implOf<QF_AnimatedImageI>(image);
    if (!d || !i) return nullptr;
    auto* handle = new QF_AnimatedBitmap;
    handle->attachImplementation(new QF_AnimatedBitmapI(d, i));
    return handle;
}

// The frame rate is copied, so a later setFrameRate changes this animation and not the bitmap.
QF_AnimationI::QF_AnimationI(QF_AnimatedBitmapI* bitmap)
    : bitmap_(bitmap), frameRate_(bitmap ? bitmap->frameRate() : 0) {}

QF_AnimationI::~QF_AnimationI() = default;

void QF_AnimationI::draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width,
                         int height, int palette) {
    logBlit("QF_AnimationI::draw\n");
    QF_BitmapFrameI* f = currentFrame();
    if (!f) return;
    // Either size being 0 replaces both: width 0 with height 10 still draws the full frame height.
    if (width == 0 || height == 0) {
        width = bitmap_->frameWidth();
        height = bitmap_->frameHeight();
    }
    f->draw(target, dstX, dstY, srcX, srcY, width, height, palette);
}

void QF_AnimationI::drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth,
                               int dstHeight, int srcX, int srcY, int srcWidth, int srcHeight,
                               int palette) {
    logBlit("QF_AnimationI::drawScaled\n");
    if (QF_BitmapFrameI* f = currentFrame()) {
        f->drawScaled(target, dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight,
                      palette);
    }
}

void QF_AnimationI::drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth,
                              int areaHeight, int srcX, int srcY, int tileWidth, int tileHeight,
                              int palette) {
    logBlit("QF_AnimationI::drawTiled\n");
    if (QF_BitmapFrameI* f = currentFrame()) {
        f->drawTiled(target, dstX, dstY, areaWidth, areaHeight, srcX, srcY, tileWidth, tileHeight,
                     palette);
    }
}

// The outputs are zeroed first because callers pass uninitialised variables. The current frame
// plays no part in the choice of source.
QF_StaticBitmapI* QF_AnimationI::pixelSource(int* originX, int* originY) const {
    *originX = *originY = 0;
    if (!bitmap_) return nullptr;
    if (bitmap_->composite()) return bitmap_->composite();
    QF_BitmapFrameI* first = bitmap_->frame(0);
    if (!first) return nullptr;
    *originX = first->originX();
    *originY = first->originY();
    return first->bitmap();
}

int QF_AnimationI::isPaletteBitmap() const {
    int x, y;
    QF_StaticBitmapI* b = pixelSource(&x, &y);
    return b ? b->isPaletteBitmap() : 0;
}

int QF_AnimationI::paletteCount() const {
    int x, y;
    QF_StaticBitmapI* b = pixelSource(&x, &y);
    return b ? b->paletteCount() : 0;
}

void QF_AnimationI::readRow(int row, std::uint32_t* out) {
    int x, y;
    // Without a source bitmap nothing is written, so `out` keeps what the caller put in it.
    if (QF_StaticBitmapI* b = pixelSource(&x, &y)) b->readRow(shifted(row, y), out);
}

void QF_AnimationI::pixelIndexAt(int px, int py, std::uint8_t* out) {
    int x, y;
    if (QF_StaticBitmapI* b = pixelSource(&x, &y))
        b->pixelIndexAt(shifted(px, x), shifted(py, y), out);
}

void QF_AnimationI::setFrame(int index) {
    // An index out of range leaves the current frame as it is. A valid index may name an empty
    // slot, which draws nothing.
    if (!bitmap_ || index == current_ || index < 0 || index >= bitmap_->frameCount()) return;
    current_ = index;
}

void QF_AnimationI::nextFrame() {
    if (!bitmap_ || bitmap_->frameCount() == 0) return;
    // Stepping wraps: with 8 frames, 7 goes to 0.
    current_ = current_ + 1 >= bitmap_->frameCount() ? 0 : current_ + 1;
}

void QF_AnimationI::previousFrame() {
    // Without the check for no frames, the wrap below would set current_ to -1.
    if (!bitmap_ || bitmap_->frameCount() == 0) return;
    current_ = current_ <= 0 ? bitmap_->frameCount() - 1 : current_ - 1;
}

QF_Animation::QF_Animation(QF_AnimatedBitmap* bitmap, bool ownsBitmap) {
    // Ownership is recorded before the implementation is looked up, so the destructor also deletes
    // an owned handle that has none.
    if (ownsBitmap) owned_ = bitmap;
    auto* impl = implOf<QF_AnimatedBitmapI>(bitmap);
    if (impl) attachImplementation(new QF_AnimationI(impl));
}

QF_Animation::~QF_Animation() {
    // The animation points into the bitmap handle's implementation, so it goes before the handle
    // that may be owned here.
    delete getImplementation();
    delete owned_;
}

int QF_Animation::width() const { return animation() ? animation()->width() : 0; }
int QF_Animation::height() const { return animation() ? animation()->height() : 0; }
int QF_Animation::hasColourKey() const { return animation() ? animation()->hasColourKey() : 0; }
int QF_Animation::paletteCount() const { return animation() ? animation()->paletteCount() : 0; }
int QF_Animation::isPaletteBitmap() const {
    return animation() ? animation()->isPaletteBitmap() : 0;
}
void QF_Animation::setFrameRate(int rate) {
    if (animation()) animation()->setFrameRate(rate);
}
int QF_Animation::frameRate() const { return animation() ? animation()->frameRate() : 0; }
int QF_Animation::frame() const { return animation() ? animation()->frame() : 0; }
void QF_Animation::setFrame(int index) {
    if (animation()) animation()->setFrame(index);
}
void QF_Animation::nextFrame() {
    if (animation()) animation()->nextFrame();
}
void QF_Animation::previousFrame() {
    if (animation()) animation()->previousFrame();
}
