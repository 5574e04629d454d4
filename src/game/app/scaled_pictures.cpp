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
                       const std::vector<int>* only, const OutsideBitmaps& outside) {
    auto* table = implOf<QF_BitmapTableI>(bitmaps);
    if (!table || scale < 2) return false;
    const std::string path = archivePath(scale);
    std::FILE* file = qf::platform::openResourceFile(path);
    if (!file) {
        std::fprintf(stderr, "velmora: cannot open %s; the pictures are enlarged\n", path.c_str());
        return false;
    }
    // Each picture is read from the open archive when its bitmap is first
    // drawn, and its pixels let go once the bitmap holds them: a session
    // decodes only what it shows. The archive lives while a bitmap waits.
    std::shared_ptr<QF_ImageTable> scaled;
    try {
        scaled.reset(QF_ImageTable::create(file, picture::kPictureCount));
        if (scaled) layLanguageArchive(scaled.get(), code, nullptr, scale);
    } catch (const std::bad_alloc&) {
        scaled.reset();
    }
    std::fclose(file);
    auto* images = implOf<QF_ImageTableI>(scaled.get());
    if (!images) {
        std::fprintf(stderr, "velmora: %s is damaged; the pictures are enlarged\n", path.c_str());
        return false;
    }
    // A picture that cannot be read whole leaves its bitmap as it was.
    const auto take = [images](int n) -> std::unique_ptr<QF_StaticImageI> {
        QF_DirectoryEntry* entry = images->dir().entry(n);
        if (!entry || !images->imageAt(n) || entry->cutShort()) return nullptr;
        return entry->takeImage();
    };
    const auto later = [&](int n) -> QF_StaticBitmapI::ScaledLoader {
        return [scaled, take, n] { return take(n); };
    };
    for (const auto& [n, bitmap] : outside)
        if (bitmap) bitmap->useScaledLater(later(n), scale);
    std::vector<int> all;
    if (!only) {
        for (int n = 0; n < table->count(); ++n) all.push_back(n);
        only = &all;
    }
    // Until one picture has been read the archive may be no archive of this
    // game: those are read now, the rest when drawn.
    int used = 0;
    for (int n : *only) {
        try {
            QF_StaticBitmapI* bitmap = table->bitmapAt(n);
            if (!bitmap) continue;
            if (used > 0 || only != &all)
                bitmap->useScaledLater(later(n), scale);
            else if (bitmap->useScaled(take(n), scale))
                ++used;
        } catch (const std::bad_alloc&) {
            // That picture stays enlarged.
        }
    }
    // An archive that gave no picture at all is no archive of this game.
    if (used == 0 && !only->empty() && only == &all) {
        std::fprintf(stderr, "velmora: %s holds no usable picture; the pictures are enlarged\n",
                     path.c_str());
        return false;
    }
    return true;
}

}  // namespace velmora
