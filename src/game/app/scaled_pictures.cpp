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
#include "game/app/picture_source.h"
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
                       const std::vector<int>& languagePictures, const std::vector<int>* only,
                       const OutsideBitmaps& outside) {
    auto* table = implOf<QF_BitmapTableI>(bitmaps);
    if (!table || scale < 2) return false;
    const std::string path = archivePath(scale);
    std::FILE* file = qf::platform::openResourceFile(path);
    if (!file) {
        std::fprintf(stderr, "velmora: cannot open %s; the pictures are enlarged\n", path.c_str());
        return false;
    }
    // Each picture is read from the open archive when its bitmap is first
    // drawn (and again after a change of depth), and its pixels let go once
    // the bitmap holds them: a session decodes only what it shows. The
    // archives live while a bitmap may read from them.
    auto source = std::make_shared<CPictureSource>();
    try {
        source->archive = COpenArchive::open(file, picture::kPictureCount);
        if (source->archive && !languagePictures.empty()) {
            // A language archive of this scale that is missing or damaged
            // leaves its pictures enlarged from the language's own.
            source->layLanguage(openLanguageArchive(source->archive->table(), code, nullptr, scale),
                                languagePictures);
        }
    } catch (const std::bad_alloc&) {
        source->archive.reset();
    }
    if (!source->archive) {
        std::fprintf(stderr, "velmora: %s is damaged; the pictures are enlarged\n", path.c_str());
        return false;
    }
    for (const auto& [n, bitmap] : outside)
        if (bitmap) bitmap->useScaledLater(pictureReader(*source, n), scale);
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
                bitmap->useScaledLater(pictureReader(*source, n), scale);
            else if (bitmap->useScaled(source->read(n), scale))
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
