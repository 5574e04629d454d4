/*
 * Loads pictures by name: the ending selects the format, the file is opened, decoded into an image
 * and closed again. loadImage takes every known kind and may return an animated image, while
 * loadStaticImage turns away the kind that could hold one. The caller owns the returned image, and
 * null stands for an unknown ending or a file that cannot be opened.
 */
#include "framework/images/image_loader.h"

#include <cctype>
#include <string>

#include "framework/images/pcx_file.h"
#include "framework/images/record_stream.h"
#include "framework/platform/resources.h"

namespace {

bool endsWith(const std::string& s, const char* ending) {
    const std::string e(ending);
    // The size is tested first because the subtraction is unsigned and would wrap for a name
    // shorter than the ending.
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// Only regular files load; a missing name, a folder or a FIFO gives nothing.
std::FILE* openPicture(const char* name) {
    return name ? qf::platform::openResourceFile(name) : nullptr;
}

}  // namespace

PictureKind pictureKindOf(const char* name) {
    if (!name) return PictureKind::None;
    std::string lower(name);
    // std::tolower is undefined for negative values other than EOF, so bytes above 0x7F go through
    // unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (endsWith(lower, ".cim")) return PictureKind::StaticRecord;
    if (endsWith(lower, ".can")) return PictureKind::Record;
    if (endsWith(lower, ".bmp")) return PictureKind::Bmp;
    if (endsWith(lower, ".pcx")) return PictureKind::Pcx;
    return PictureKind::None;
}

// The stream stays open and remains the caller's to close.
std::unique_ptr<QF_ImageI> loadImageFrom(std::FILE* stream, PictureKind kind) {
    if (!stream) return nullptr;
    switch (kind) {
        case PictureKind::Record:
        case PictureKind::StaticRecord:
            return std::unique_ptr<QF_ImageI>(readImageRecord(stream, nullptr));
        case PictureKind::Bmp: {
            std::unique_ptr<DIB_Section> dib = DIB_Section::fromBmp(stream);
            // fromBmp returns an empty section on failure, not null, so hasBitmap is the test that
            // counts.
            if (!dib->hasBitmap()) return nullptr;
            return std::make_unique<QF_StaticImageI>(std::move(dib));
        }
        case PictureKind::Pcx: {
            PcxFile pcx(stream);
            // Width 0 is taken as no picture and is tested before a DIB is built from it.
            if (pcx.width() == 0) return nullptr;
            return std::make_unique<QF_StaticImageI>(std::make_unique<DIB_Section>(pcx));
        }
        case PictureKind::None:
            break;
    }
    return nullptr;
}

std::unique_ptr<QF_ImageI> loadImage(const char* name) {
    const PictureKind kind = pictureKindOf(name);
    // Decided from the name alone, so a null name or an unknown ending never opens a file.
    if (kind == PictureKind::None) return nullptr;
    std::FILE* f = openPicture(name);
    if (!f) return nullptr;
    std::unique_ptr<QF_ImageI> image = loadImageFrom(f, kind);
    std::fclose(f);
    return image;
}

std::unique_ptr<QF_StaticImageI> loadStaticImage(const char* name) {
    const PictureKind kind = pictureKindOf(name);
    // A Record may turn out to be animated, which would break the cast to a static image below.
    if (kind == PictureKind::None || kind == PictureKind::Record) return nullptr;
    std::FILE* f = openPicture(name);
    if (!f) return nullptr;
    std::unique_ptr<QF_StaticImageI> image;
    if (kind == PictureKind::StaticRecord) {
        RecordReader in(f);
        image = QF_StaticImageI::read(in, nullptr);
    } else {
        std::unique_ptr<QF_ImageI> any = loadImageFrom(f, kind);
        // Only Bmp and Pcx get here, and loadImageFrom builds a QF_StaticImageI for both; a null
        // result passes through unchanged.
        image.reset(static_cast<QF_StaticImageI*>(any.release()));
    }
    std::fclose(f);
    // Turns the pixel-less image that read() gives for a bad record into null. loadImage has no
    // such step, so its callers can receive an image of width 0.
    if (image && !image->dib()) return nullptr;
    return image;
}
