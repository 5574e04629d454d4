/*
 * Makes bitmaps for image table entries on demand and keeps them for later calls. The
 * implementation owns the bitmaps, while the outer table owns one handle per bitmap that merely
 * points at it. A picture comes either from a reader, when readers are set, or from the image
 * table, which may hand its image over to the bitmap.
 */
#include "framework/images/bitmap_table.h"

#include "framework/core/display_device.h"
#include "framework/images/image_table.h"

// The count is taken once here and fixes the valid indices; bitmaps_ is sized from count_, so
// count_ must stay declared before it.
QF_BitmapTableI::QF_BitmapTableI(_QF_DisplayDeviceI* device, QF_ImageTableI* images,
                                 bool releaseImages)
    : device_(device),
      images_(images),
      count_(images ? images->count() : 0),
      bitmaps_(static_cast<std::size_t>(count_)),
      keepImages_(!releaseImages) {}

QF_BitmapTableI::~QF_BitmapTableI() = default;

QF_StaticBitmapI* QF_BitmapTableI::bitmapAt(int index) {
    if (index < 0 || index >= count_) return nullptr;
    std::unique_ptr<QF_StaticBitmapI>& slot = bitmaps_[index];
    if (slot) return slot.get();
    if (readers_) {
        QF_StaticBitmapI::ImageLoader read = readers_(index);
        std::unique_ptr<QF_StaticImageI> image = read ? read() : nullptr;
        // The slot stays empty after a failed read, so the next call tries again.
        if (!image) return nullptr;
        slot = std::make_unique<QF_StaticBitmapI>(device_, image.get(), "", nullptr, false);
        // The bitmap holds a bare pointer to the local image, so it must switch to its reader
        // before that image is destroyed on return.
        slot->readOwnFrom(std::move(read));
        return slot.get();
    }
    auto* image = dynamic_cast<QF_StaticImageI*>(images_->imageAt(index));
    if (!image) return nullptr;
    slot = std::make_unique<QF_StaticBitmapI>(device_, image, "");
    if (!keepImages_) {
        // The bitmap refills its pixels from the image after a depth change,
        // so it keeps the image when the table lets go of it.
        if (QF_DirectoryEntry* entry = images_->dir().entry(index)) {
            slot->adoptImage(entry->takeImage());
        }
    }
    return slot.get();
}

QF_BitmapTable::~QF_BitmapTable() {
    // The bitmaps go with the implementation, so the handles must not be used from here on.
    delete getImplementation();
    handles_.clear();
}

QF_BitmapTable* QF_BitmapTable::create(QF_DisplayDevice* device, QF_ImageTable* images,
                                       int releaseImages) {
    auto* d = implOf<_QF_DisplayDeviceI>(device);
    auto* i = implOf<QF_ImageTableI>(images);
    if (!d || !i) return nullptr;
    auto* table = new QF_BitmapTable;
    auto* impl = new QF_BitmapTableI(d, i, releaseImages != 0);
    table->attachImplementation(impl);
    table->handles_.resize(static_cast<std::size_t>(impl->count()));
    return table;
}

void QF_BitmapTable::keepImages() {
    // Affects only bitmaps made later; images already handed over do not return to the table.
    if (auto* impl = implOf<QF_BitmapTableI>(this)) impl->keepImages();
}

QF_StaticBitmap* QF_BitmapTable::getBitmap(int index) {
    auto* impl = implOf<QF_BitmapTableI>(this);
    if (!impl || index < 0 || index >= impl->count()) return nullptr;
    std::unique_ptr<QF_StaticBitmap>& handle = handles_[index];
    if (handle) return handle.get();
    QF_StaticBitmapI* bitmap = impl->bitmapAt(index);
    if (!bitmap) return nullptr;
    handle = std::make_unique<QF_StaticBitmap>();
    handle->attachImplementation(bitmap);
    return handle.get();
}
