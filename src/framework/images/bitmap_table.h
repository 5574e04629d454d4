// The bitmap table: one bitmap per image-table entry, made on first use.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/images/bitmap.h"

class QF_DisplayDevice;
class QF_ImageTable;
class QF_ImageTableI;

class QF_BitmapTableI : public QF_Implementation {
public:
    QF_BitmapTableI(_QF_DisplayDeviceI* device, QF_ImageTableI* images, bool releaseImages);
    ~QF_BitmapTableI() override;

    int count() const { return count_; }
    // The bitmap of an entry, made now when needed; null for an entry
    // without a static image.
    QF_StaticBitmapI* bitmapAt(int index);
    void keepImages() { keepImages_ = true; }
    bool keepsImages() const { return keepImages_; }
    // Bitmaps made from now on read their picture through the reader
    // `readers` gives for its number, instead of taking the table's: the
    // picture is read to learn its size, then let go, and read again when
    // the bitmap's pixels are made (its first draw, a change of depth).
    using Readers = std::function<QF_StaticBitmapI::ImageLoader(int)>;
    void readFrom(Readers readers) { readers_ = std::move(readers); }

private:
    Readers readers_;
    _QF_DisplayDeviceI* device_;
    QF_ImageTableI* images_;
    int count_;
    std::vector<std::unique_ptr<QF_StaticBitmapI>> bitmaps_;
    bool keepImages_;
};

class QF_BitmapTable : public QF_Object {
public:
    ~QF_BitmapTable() override;
    // With `releaseImages` set, each image leaves the image table once its
    // bitmap is made (until keepImages). Null without device or images.
    static QF_BitmapTable* create(QF_DisplayDevice* device, QF_ImageTable* images,
                                  int releaseImages);

    void keepImages();
    // The bitmap of an entry (owned by the table); the same handle every
    // time. Null outside the table or for an entry without image.
    QF_StaticBitmap* getBitmap(int index);

private:
    std::vector<std::unique_ptr<QF_StaticBitmap>> handles_;
};
