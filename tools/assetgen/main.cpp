// velmora_assetgen: makes the pictures under res/ (the sounds are
// velmora_audiogen's, in audio/).
//   velmora_assetgen pictures <res> [<po>]
//                                     images.dat and the window icon; with
//                                     the catalogs, res/lang/<code>.dat
//   velmora_assetgen scaled <scale> <res> [<po>]
//                                     images@<scale>x.dat (2, 3 or 4); with
//                                     the catalogs, res/lang/<code>@<scale>x.dat
//   velmora_assetgen sheet <images.dat> <png> [first last [zoom]]
//                                     a contact sheet of an archive
//   velmora_assetgen mockup <images.dat> <png>  two screens put together from it
//   velmora_assetgen icons <dir>      the desktop icons, <dir>/hicolor/...
//   velmora_assetgen system-font <dir> [<png>]
//                                     the system font's tables at 2x-4x
//                                     (src/framework/core/system_font_*.inc)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/images/archive_writer.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/desktop_icons.h"
#include "tools/assetgen/fit.h"
#include "tools/assetgen/icon.h"
#include "tools/assetgen/languages.h"
#include "tools/assetgen/mockup.h"
#include "tools/assetgen/packing.h"
#include "tools/assetgen/style.h"
#include "tools/assetgen/system_font_drawing.h"

namespace fs = std::filesystem;

namespace {

// Draws every picture at `scale`, and with the catalogs every language's.
bool drawPictures(int scale, const fs::path& po, assetgen::Album& album,
                  assetgen::LanguageAlbums& languages) {
    assetgen::setDrawScale(scale);
    assetgen::fit::startScale(scale);
    assetgen::addTextPictures(album);
    assetgen::addPieces(album);
    assetgen::addPowerPictures(album);
    assetgen::addAnimations(album);
    assetgen::addFonts(album);
    assetgen::addTitle(album);
    if (!po.empty() && !assetgen::drawLanguages(po, album, languages)) return false;
    // A text cut off is worse than no build: each misfit is named, and
    // nothing is written.
    for (const std::string& misfit : assetgen::fit::misfits())
        std::fprintf(stderr, "velmora_assetgen: %s (at %dx)\n", misfit.c_str(), scale);
    return assetgen::fit::misfits().empty();
}

// The archives of one scale: images.dat and the language archives at 1x
// (with the window icon), images@<scale>x.dat and theirs at a larger scale,
// kept as small as the format allows. A larger scale sets every text as 1x
// does, so 1x is laid out first.
bool writePictures(const fs::path& res, const fs::path& po, int scale) {
    if (scale != 1) {
        assetgen::Album album;
        assetgen::LanguageAlbums languages;
        if (!drawPictures(1, po, album, languages)) return false;
    }
    assetgen::Album album;
    assetgen::LanguageAlbums languages;
    const bool drawn = drawPictures(scale, po, album, languages);
    assetgen::setDrawScale(1);
    if (!drawn) return false;
    if (scale != 1) {
        assetgen::packSmallest(album);
        for (auto& [code, pictures] : languages) assetgen::packSmallest(pictures);
    }
    if (!assetgen::writeArchive(res / assetgen::scaledArchiveName("images", scale), album))
        return false;
    if (!assetgen::writeLanguages(res, languages, scale)) return false;
    if (scale != 1) return true;
    return assetgen::writeIcon((res / "icon.png").string(), (res / "icon.bmp").string());
}

int usage() {
    std::fprintf(
        stderr,
        "usage: velmora_assetgen pictures <res folder> [<po folder>]\n"
        "       velmora_assetgen scaled <2|3|4> <res folder> [<po folder>]\n"
        "       velmora_assetgen sheet <images.dat> <contact sheet png> [first last [zoom]]\n"
        "       velmora_assetgen mockup <images.dat> <png>\n"
        "       velmora_assetgen icons <folder>\n"
        "       velmora_assetgen system-font <folder> [<sheet png>]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    bool ok = false;
    if (mode == "icons") {
        ok = assetgen::writeDesktopIcons(argv[2]);
    } else if (mode == "system-font") {
        ok = assetgen::writeSystemFontTables(argv[2], argc >= 4 ? fs::path(argv[3]) : fs::path());
    } else if (mode == "mockup") {
        if (argc < 4) return usage();
        ok = assetgen::writeMockup(argv[2], argv[3]);
    } else if (mode == "sheet") {
        if (argc < 4) return usage();
        if (argc >= 6)
            ok =
                assetgen::writeContactSheet(argv[2], argv[3], std::atoi(argv[4]),
                                            std::atoi(argv[5]), argc >= 7 ? std::atoi(argv[6]) : 1);
        else
            ok = assetgen::writeContactSheet(argv[2], argv[3]);
    } else if (mode == "scaled") {
        const int scale = std::atoi(argv[2]);
        if (argc < 4 ||
            std::find(std::begin(assetgen::kLargerScales), std::end(assetgen::kLargerScales),
                      scale) == std::end(assetgen::kLargerScales))
            return usage();
        ok = writePictures(argv[3], argc >= 5 ? fs::path(argv[4]) : fs::path(), scale);
    } else {
        const fs::path res = argv[2];
        std::error_code ec;
        fs::create_directories(res, ec);
        if (mode == "pictures")
            ok = writePictures(res, argc >= 4 ? fs::path(argv[3]) : fs::path(), 1);
        else
            return usage();
    }
    assetgen::style::releaseFaces();
    if (!ok) std::fprintf(stderr, "velmora_assetgen %s: failed\n", mode.c_str());
    return ok ? 0 : 1;
}
