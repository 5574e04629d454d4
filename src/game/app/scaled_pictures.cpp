#include "game/app/scaled_pictures.h"

#include <cstdio>
#include <memory>
#include <new>
#include <utility>

#include "framework/core/display_device.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/image_table.h"
#include "framework/images/picture_scale.h"
#include "framework/platform/resources.h"
#include "game/app/language.h"
#include "game/common/picture_numbers.h"

namespace velmora {

namespace {

constexpr int kPictureWidth = 640, kPictureHeight = 480;

std::string archivePath(int scale) {
    return qf::platform::resourcePath(qf::images::scaledArchiveName("res/images", scale));
}

bool exists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// An archive cut off anywhere leaves some record short.
bool readWhole(QF_ImageTableI& table) {
    for (int i = 0; i < table.count(); ++i) {
        const QF_DirectoryEntry* entry = table.dir().entry(i);
        if (entry && entry->recordOffset() != 0 && entry->cutShort()) return false;
    }
    return true;
}

}  // namespace

int chooseGameScale(QF_DisplayDevice* device) {
    int width = 0, height = 0;
    if (!device || !device->drawableSize(&width, &height)) return 1;
    std::vector<int> available{1};
    for (int scale = 2; scale <= qf::images::kMaxPictureScale; ++scale)
        if (exists(archivePath(scale))) available.push_back(scale);
    return qf::images::choosePictureScale(width, height, kPictureWidth, kPictureHeight, available);
}

bool useScaledPictures(QF_BitmapTable* bitmaps, int scale, const std::string& code,
                       const std::vector<int>* only) {
    auto* table = implOf<QF_BitmapTableI>(bitmaps);
    if (!table || scale < 2) return false;
    const std::string path = archivePath(scale);
    std::FILE* file = qf::platform::openResourceFile(path);
    if (!file) {
        std::fprintf(stderr, "velmora: cannot open %s; the pictures are enlarged\n", path.c_str());
        return false;
    }
    std::unique_ptr<QF_ImageTable> scaled;
    bool whole = false;
    try {
        scaled.reset(QF_ImageTable::create(file, picture::kPictureCount));
        if (scaled) {
            scaled->loadAll();
            layLanguageArchive(scaled.get(), code, nullptr, scale);
            whole = readWhole(*implOf<QF_ImageTableI>(scaled.get()));
        }
    } catch (const std::bad_alloc&) {
        whole = false;
    }
    std::fclose(file);
    auto* images = implOf<QF_ImageTableI>(scaled.get());
    if (!images || !whole) {
        std::fprintf(stderr, "velmora: %s is damaged; the pictures are enlarged\n", path.c_str());
        return false;
    }
    std::vector<int> all;
    if (!only) {
        for (int n = 0; n < table->count(); ++n) all.push_back(n);
        only = &all;
    }
    for (int n : *only) {
        QF_DirectoryEntry* entry = images->dir().entry(n);
        QF_StaticBitmapI* bitmap = table->bitmapAt(n);
        if (!entry || !bitmap) continue;
        if (std::unique_ptr<QF_StaticImageI> image = entry->takeImage())
            bitmap->useScaled(std::move(image), scale);
    }
    return true;
}

}  // namespace velmora
