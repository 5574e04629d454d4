/*
 * Draws still images onto surfaces, in one of two forms. A paletted image becomes a palette bitmap
 * whose indices are looked up in tables of target pixels; any other image becomes an offscreen
 * surface that is blitted. Surfaces can be made as late as the first draw, and are made again from
 * the image or its loader when the display depth changes. A larger version of the picture can take
 * the place of the own one, while sizes and coordinates stay in the own picture's pixels. The
 * handle classes at the end pass calls on to the implementation, if there is one.
 */
#include "framework/images/bitmap.h"

#include <algorithm>
#include <new>
#include <utility>

#include "framework/core/dd_surface.h"
#include "framework/core/display_device.h"
#include "framework/core/pixel_format.h"
#include "framework/core/trace_log.h"
#include "framework/core/win_surface.h"
#include "framework/images/image.h"
#include "framework/images/palette_bitmap.h"

namespace {

std::array<QF_Colour, 256> coloursOf(const QF_Table& table) {
    std::array<QF_Colour, 256> colours;
    for (int i = 0; i < 256; ++i) colours[i] = wordColour(table[i]);
    return colours;
}

// Cuts a span at [0, limit): the start moves in, the source with it.
void clipSpan(std::int64_t* dst, std::int64_t* src, std::int64_t* size, std::int64_t limit) {
    // With dst -3, src 0, size 10 and limit 5, the size drops to 7, src moves to 3 and dst to 0;
    // the limit then cuts the size to 5. dst is reset last because the other two steps use it.
    if (*dst < 0) {
        *size += *dst;
        *src -= *dst;
        *dst = 0;
    }
    // A span wholly outside ends with a size of zero or less, which the caller has to test for.
    if (*dst + *size > limit) *size = limit - *dst;
}

}  // namespace

// Builds the tables that turn palette indices into display pixels. A palette set goes before the
// picture's own colour table. Each table is stored with its source colours, which refreshPalettes
// needs to convert it again for another depth.
std::unique_ptr<PaletteSet> convertPalettes(_QF_DisplayDeviceI* device, const QF_PaletteSetI* set,
                                            const DIB_Section* dib) {
    if (!device) return nullptr;
    QF_Table pixels;
    if (set) {
        auto out = std::make_unique<PaletteSet>(set->count());
        for (int i = 0; i < set->count(); ++i) {
            const QF_PaletteI* palette = set->item(i);
            // A missing palette leaves its slot empty, so the ones after it keep their numbers.
            if (!palette || !palette->table()) continue;
            const auto colours = coloursOf(*palette->table());
            device->paletteToPixels(colours.data(), pixels.data());
            out->setTable(i, PaletteMgr::storeTable(pixels), palette->table());
        }
        out->setDepth(device->getBitsPerPixel());
        return out;
    }
    if (!dib) return nullptr;
    const std::vector<QF_Colour>& table = dib->colourTable();
    QF_Table source{};
    // At most 256 colours are taken, and source words past a shorter table stay zero.
    for (std::size_t i = 0; i < table.size() && i < 256; ++i) source[i] = colourWord(table[i]);
    device->dibColourTableToPixels(table.data(), static_cast<int>(table.size()), pixels.data());
    auto out = std::make_unique<PaletteSet>(1);
    out->setTable(0, PaletteMgr::storeTable(pixels), PaletteMgr::storeTable(source));
    out->setDepth(device->getBitsPerPixel());
    return out;
}

void QF_BitmapI::clampSourceRect(int* x, int* y, int* w, int* h) const {
    if (!x || !y || !w || !h) return;
    const int bw = width();
    const int bh = height();
    *x = std::clamp(*x, 0, std::max(bw - 1, 0));
    *y = std::clamp(*y, 0, std::max(bh - 1, 0));
    // In a bitmap 10 wide, x 12 with w 5 becomes x 9 and w 1. An empty bitmap gives a start of 0
    // and leaves no positive size.
    if (*x + *w > bw) *w = bw - *x;
    if (*y + *h > bh) *h = bh - *y;
}

void QF_BitmapI::drawClipped(QF_ddSurface* target, int dstX, int dstY, const RECT& clip,
                             int palette) {
    // In 64 bits, so a position near the int range cannot wrap with the size.
    const std::int64_t left = std::max<std::int64_t>(dstX, clip.left);
    const std::int64_t top = std::max<std::int64_t>(dstY, clip.top);
    // The right and bottom of `clip` are exclusive. A bitmap 10 wide at dstX 5 with a clip from 8
    // to 12 has left 8 and right 12, so 4 columns are drawn, starting at source column 3.
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{dstX} + width(), clip.right);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{dstY} + height(), clip.bottom);
    // An empty part must not reach draw, which reads a size of 0 as the whole.
    if (right <= left || bottom <= top) return;
    draw(target, static_cast<int>(left), static_cast<int>(top), static_cast<int>(left - dstX),
         static_cast<int>(top - dstY), static_cast<int>(right - left),
         static_cast<int>(bottom - top), palette);
}

QF_StaticBitmapI::QF_StaticBitmapI(_QF_DisplayDeviceI* device, QF_StaticImageI* image,
                                   const char* name, PaletteSet* shared, bool pixelsNow)
    : image_(image), device_(device) {
    DIB_Section* dib = image ? image->dib() : nullptr;
    if (!dib || !dib->hasBitmap()) return;
    width_ = dib->width();
    height_ = dib->height();
    // A paletted image needs no surface, so this branch also works without a device, though
    // convertPalettes then gives no palettes.
    if (image->isPaletted()) {
        software_ = dib->makePaletteBitmap();
        if (image->hasColourKey()) {
            software_->setTransparent(true, static_cast<std::uint8_t>(image->colourKeyIndex()));
            keyFlag_ = true;
        }
        // A shared set is only pointed to and has to outlive this bitmap; without one the bitmap
        // converts and owns its palettes.
        if (shared) {
            palettes_ = shared;
        } else {
            ownPalettes_ = convertPalettes(device, image->paletteSet(), dib);
            palettes_ = ownPalettes_.get();
        }
        return;
    }
    if (!device) return;
    // The key has to be known before newSurface runs, which gives it to the surface as a pixel
    // value.
    if (image->hasColourKey()) {
        image->colourKeyColour(&keyColour_);
        keyFlag_ = true;
    }
    // Without pixels now, preparePixels makes the surface when it is first needed.
    if (!pixelsNow) return;
    surface_ = newSurface(name);
    if (surface_) dib->copyToSurface(surface_.get(), 0, 0);
}

QF_StaticBitmapI::~QF_StaticBitmapI() = default;

std::unique_ptr<QF_ddSurface> QF_StaticBitmapI::newSurface(const char* name) const {
    if (!device_) return nullptr;
    // The key is converted for the depth the device has at this moment, one more reason why a
    // change of depth needs a new surface.
    const std::uint32_t key = keyFlag_ ? device_->colourToPixel(keyColour_) : 0;
    return std::unique_ptr<QF_ddSurface>(QF_ddSurface::createOffscreen(
        device_, width_, height_, nullptr, keyFlag_, key, name, device_->getPrimarySurface()));
}

void QF_StaticBitmapI::adoptImage(std::unique_ptr<QF_StaticImageI> image) {
    ownImage_ = std::move(image);
    image_ = ownImage_.get();
}

// From here on the picture is read through `load` whenever its surface has to be made. image_ must
// be cleared, since makeOwnSurface prefers it to the loader and it may point to the image released
// here.
void QF_StaticBitmapI::readOwnFrom(ImageLoader load) {
    ownLoad_ = std::move(load);
    unreadableAt_ = 0;
    image_ = nullptr;
    ownImage_.reset();
}

// Builds the new state in a temporary bitmap and takes it over, so a picture that is missing or of
// another size changes nothing. The old pixels and palettes go away with the temporary.
bool QF_StaticBitmapI::replaceWith(QF_StaticImageI* image, bool pixelsNow) {
    const DIB_Section* dib = image ? image->dib() : nullptr;
    if (!dib || !dib->hasBitmap() || dib->width() != width_ || dib->height() != height_)
        return false;
    // Null asks the temporary to convert palettes of its own; a shared set is handed on instead.
    QF_StaticBitmapI fresh(device_, image, "", ownPalettes_ ? nullptr : palettes_, pixelsNow);
    std::swap(ownPalettes_, fresh.ownPalettes_);
    // palettes_ has to follow the swap, or it would point to the set released with `fresh`.
    palettes_ = ownPalettes_ ? ownPalettes_.get() : fresh.palettes_;
    std::swap(software_, fresh.software_);
    std::swap(surface_, fresh.surface_);
    keyFlag_ = fresh.keyFlag_;
    keyColour_ = fresh.keyColour_;
    // The image is not owned, so it has to live as long as the bitmap may read it again.
    image_ = image;
    ownImage_.reset();
    ownLoad_ = nullptr;
    unreadableAt_ = 0;
    // The larger picture was of the one shown before.
    scale_ = 1;
    scaledLoad_ = nullptr;
    waiting_ = false;
    return true;
}

bool QF_StaticBitmapI::refill(QF_StaticImageI* image) { return replaceWith(image, true); }

bool QF_StaticBitmapI::refillFrom(ImageLoader load) {
    std::unique_ptr<QF_StaticImageI> image;
    try {
        image = load ? load() : nullptr;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // No surface is made yet. The image ends with this function, so readOwnFrom must clear image_
    // right after and leave the loader in its place.
    if (!replaceWith(image.get(), false)) return false;
    readOwnFrom(std::move(load));
    return true;
}

// Puts a larger picture in place of the own one. It has to be exactly `scale` times as large: a
// bitmap of 20 by 10 at scale 3 accepts only 60 by 30. width_ and height_ keep the own size, so
// callers draw with the same coordinates at any scale. When it returns false, the present picture
// stays.
bool QF_StaticBitmapI::useScaled(std::unique_ptr<QF_StaticImageI> image, int scale) {
    DIB_Section* dib = image ? image->dib() : nullptr;
    if (scale < 2 || !dib || !dib->hasBitmap() || dib->width() != width_ * scale ||
        dib->height() != height_ * scale)
        return false;
    if (software_) {
        // A glyph strip or other palette picture: drawn through the same
        // palettes, so it must be one too.
        if (!image->isPaletted()) return false;
        software_->setScaled(dib->makePaletteBitmap(), scale);
    } else {
        if (!device_ || width_ <= 0 || height_ <= 0) return false;
        std::unique_ptr<QF_ddSurface> scaled = newSurface(surface_ ? surface_->getName() : "");
        if (!scaled) return false;
        scaled->setScale(scale);
        // Checked before any pixels move: the surface must really have reached the width of the
        // picture.
        if (scaled->getPixelWidth() != dib->width()) return false;
        dib->moveToSurface(scaled.get());
        // The own picture's surface is not kept while the larger one draws.
        surface_ = std::move(scaled);
    }
    // The picture's pixels are not kept: the surface or palette bitmap now
    // holds them.
    scale_ = scale;
    waiting_ = false;
    return true;
}

// Only keeps the loader; the picture is read at the next draw or pixel read. A later call replaces
// a loader still waiting, and an empty one leaves nothing waiting.
void QF_StaticBitmapI::useScaledLater(ScaledLoader load, int scale) {
    // The pixels of a scale no longer shown are not kept till the next draw.
    if (scale_ != 1 && scale_ != scale) useOwnPicture();
    scaledLoad_ = std::move(load);
    waitingScale_ = scale;
    waiting_ = scaledLoad_ != nullptr;
}

void QF_StaticBitmapI::takeWaitingPicture() {
    if (!waiting_) return;
    // Cleared before loading, so a picture that fails is not read again at every draw. The loader
    // itself is kept, because preparePixels can ask for it again after a change of depth.
    waiting_ = false;
    try {
        useScaled(scaledLoad_(), waitingScale_);
    } catch (const std::bad_alloc&) {
        // The bitmap stays as it was: enlarged.
    }
}

void QF_StaticBitmapI::useOwnPicture() {
    waiting_ = false;
    scaledLoad_ = nullptr;
    // At scale 1 the own picture is already in use, and only the waiting one had to be dropped.
    if (scale_ == 1) return;
    scale_ = 1;
    if (software_) {
        // The palette bitmap still has its own pixels beside the larger ones, so nothing has to be
        // read again.
        software_->setScaled(nullptr, 0);
        return;
    }
    // Made again from the own picture when next drawn.
    surface_.reset();
}

void QF_StaticBitmapI::makeOwnSurface() {
    const int depth = device_ ? device_->getBitsPerPixel() : 0;
    // unreadableAt_ is the depth at which the picture could not be read, or 0 for no failure.
    // After a failure at depth 16, calls at 16 stop here, while a call at 32 tries again.
    if (unreadableAt_ != 0 && unreadableAt_ == depth) return;
    unreadableAt_ = 0;
    std::unique_ptr<QF_StaticImageI> read;
    const QF_StaticImageI* image = image_;
    if (!image && ownLoad_) {
        try {
            read = ownLoad_();
        } catch (const std::bad_alloc&) {
            read.reset();
        }
        image = read.get();
    }
    const DIB_Section* dib = image ? image->dib() : nullptr;
    if (!dib || !dib->hasBitmap() || dib->width() != width_ || dib->height() != height_) {
        // The archive changed under the game: nothing is drawn, and nothing
        // is read again until the bitmap is refilled or the depth changes.
        unreadableAt_ = depth != 0 ? depth : -1;
        return;
    }
    surface_ = newSurface("");
    // This is not noted as unreadable, so the next draw tries again.
    if (!surface_) return;
    if (read) {
        // A picture read just for this surface is dropped on return and can give its pixels away;
        // image_ may be needed again and is copied.
        read->dib()->moveToSurface(surface_.get());
    } else {
        dib->copyToSurface(surface_.get(), 0, 0);
    }
}

void QF_StaticBitmapI::refreshPalettes(QF_ddSurface* target) {
    const int depth = target->getCreatedDepth();
    // The depth is kept in the palette set, so bitmaps that share one convert it once for them
    // all.
    if (!palettes_ || palettes_->depth() == depth) return;
    // Every palette is converted again, so any index drawn later matches
    // the target.
    QF_Table pixels;
    for (int i = 0; i < palettes_->count(); ++i) {
        const QF_Table* source = palettes_->source(i);
        if (!source) continue;
        for (int c = 0; c < 256; ++c) {
            // Starts from the source colours and not from the present pixels, which may have lost
            // precision at a lower depth.
            pixels[c] = qf::pixels::fromColour(target->getPixelFormat(), wordColour((*source)[c]));
        }
        palettes_->setTable(i, PaletteMgr::storeTable(pixels), source);
    }
    palettes_->setDepth(depth);
}

void QF_StaticBitmapI::preparePixels(QF_ddSurface* target) {
    if (surface_ && target && surface_->getCreatedDepth() != target->getCreatedDepth()) {
        // The display's depth changed: the pixels are made again in it, from
        // the archive, at the scale drawn before.
        surface_.reset();
        unreadableAt_ = 0;
        // The larger picture waits again, and scale_ goes back to 1 so that it is right for the
        // own picture if the larger one cannot be loaded.
        if (scale_ != 1 && scaledLoad_) waiting_ = true;
        scale_ = 1;
    }
    // The larger picture goes first: when it provides the surface, the own picture need not be
    // read at all.
    takeWaitingPicture();
    if (!surface_) makeOwnSurface();
}

void QF_StaticBitmapI::draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width,
                            int height, int palette) {
    logBlit("QF_StaticBitmapI::draw\n");
    if (!target) return;
    if (width == 0) width = width_;
    if (height == 0) height = height_;
    if (software_) {
        takeWaitingPicture();
        // A palette number out of range draws nothing. The test also keeps table() from being
        // asked for a palette that does not exist.
        if (palette < 0 || palette >= paletteCount()) return;
        refreshPalettes(target);
        software_->draw(srcX, srcY, width, height, target, dstX, dstY, palettes_->table(palette));
        return;
    }
    preparePixels(target);
    if (!surface_) return;
    // Clipped on both sides, so a picture wider than the target still
    // shows its middle.
    std::int64_t dx = dstX, dy = dstY, sx = srcX, sy = srcY, w = width, h = height;
    // On a target 100 wide, a picture 150 wide at dstX -20 is drawn at 0 from source column 20,
    // 100 columns wide. The sums are in 64 bits, so large positions cannot overflow.
    clipSpan(&dx, &sx, &w, target->getWidth());
    clipSpan(&dy, &sy, &h, target->getHeight());
    if (w <= 0 || h <= 0) return;
    target->blt(surface_.get(), static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx),
                static_cast<int>(sy), static_cast<int>(w), static_cast<int>(h), keyFlag_);
}

void QF_StaticBitmapI::drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth,
                                  int dstHeight, int srcX, int srcY, int srcWidth, int srcHeight,
                                  int) {
    logBlit("QF_StaticBitmapI::drawScaled\n");
    // Palette bitmaps are not drawn scaled, which is why the palette argument has no name.
    if (!target || software_) return;
    preparePixels(target);
    if (!surface_) return;
    // A size of 0 draws nothing here, whereas draw takes it as the whole picture.
    if (dstWidth == 0 || dstHeight == 0 || srcWidth == 0 || srcHeight == 0) return;
    target->bltScaled(surface_.get(), dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth,
                      srcHeight);
}

void QF_StaticBitmapI::drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth,
                                 int areaHeight, int srcX, int srcY, int tileWidth, int tileHeight,
                                 int palette) {
    logBlit("QF_StaticBitmapI::drawTiled\n");
    if (!target) return;
    // As in draw, 0 stands for the whole width or height, here of the tile.
    if (tileWidth == 0) tileWidth = width_;
    if (tileHeight == 0) tileHeight = height_;
    if (software_) {
        takeWaitingPicture();
        if (palette < 0 || palette >= paletteCount()) return;
        refreshPalettes(target);
        software_->drawTiled(srcX, srcY, tileWidth, tileHeight, target, dstX, dstY, areaWidth,
                             areaHeight, palettes_->table(palette));
        return;
    }
    preparePixels(target);
    if (!surface_) return;
    target->bltTiled(surface_.get(), dstX, dstY, areaWidth, areaHeight, srcX, srcY, tileWidth,
                     tileHeight, keyFlag_);
}

// Only a bitmap with a surface fills `out`; for a palette bitmap it is left untouched. The null
// target skips the depth comparison, so an existing surface is read in the depth it has.
void QF_StaticBitmapI::readRow(int row, std::uint32_t* out) {
    if (software_)
        takeWaitingPicture();
    else
        preparePixels(nullptr);
    if (surface_) surface_->readRow(row, out);
}

void QF_StaticBitmapI::pixelIndexAt(int x, int y, std::uint8_t* out) {
    takeWaitingPicture();
    // Without a palette bitmap there are no indices, and `out` keeps its value.
    if (software_ && out) *out = software_->pixelIndexAt(x, y);
}

// These answers hold for a plain handle; handles with a picture behind them override them.
int QF_Bitmap::width() const { return 0; }
int QF_Bitmap::height() const { return 0; }
int QF_Bitmap::hasColourKey() const { return 0; }
int QF_Bitmap::paletteCount() const { return 0; }
int QF_Bitmap::isPaletteBitmap() const { return 0; }

void QF_Bitmap::draw(QF_ddSurface* target, int dstX, int dstY, int srcX, int srcY, int width,
                     int height, int palette) {
    // Without an implementation the call does nothing, and the same goes for the other forwarding
    // calls below.
    if (QF_BitmapI* b = bitmap()) b->draw(target, dstX, dstY, srcX, srcY, width, height, palette);
}

void QF_Bitmap::drawScaled(QF_ddSurface* target, int dstX, int dstY, int dstWidth, int dstHeight,
                           int srcX, int srcY, int srcWidth, int srcHeight, int palette) {
    if (QF_BitmapI* b = bitmap()) {
        b->drawScaled(target, dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight,
                      palette);
    }
}

void QF_Bitmap::drawTiled(QF_ddSurface* target, int dstX, int dstY, int areaWidth, int areaHeight,
                          int srcX, int srcY, int tileWidth, int tileHeight, int palette) {
    if (QF_BitmapI* b = bitmap()) {
        b->drawTiled(target, dstX, dstY, areaWidth, areaHeight, srcX, srcY, tileWidth, tileHeight,
                     palette);
    }
}

void QF_Bitmap::clampSourceRect(int* x, int* y, int* width, int* height) const {
    if (QF_BitmapI* b = bitmap()) b->clampSourceRect(x, y, width, height);
}

void QF_Bitmap::drawClipped(QF_ddSurface* target, int dstX, int dstY, const RECT& clip,
                            int palette) {
    if (QF_BitmapI* b = bitmap()) b->drawClipped(target, dstX, dstY, clip, palette);
}

int QF_StaticBitmap::width() const { return bitmap() ? bitmap()->width() : 0; }
int QF_StaticBitmap::height() const { return bitmap() ? bitmap()->height() : 0; }
int QF_StaticBitmap::hasColourKey() const { return bitmap() ? bitmap()->hasColourKey() : 0; }
int QF_StaticBitmap::paletteCount() const { return bitmap() ? bitmap()->paletteCount() : 0; }
int QF_StaticBitmap::isPaletteBitmap() const { return bitmap() ? bitmap()->isPaletteBitmap() : 0; }
