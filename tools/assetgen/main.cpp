// velmora_assetgen: makes the pictures under res/ (the sounds are
// velmora_audiogen's, in audio/).
//   velmora_assetgen pictures <res> [<po>]
//                                     images.dat and the window icon; with
//                                     the catalogs, res/lang/<code>.dat
//   velmora_assetgen sheet <images.dat> <png> [first last [zoom]]
//                                     a contact sheet of an archive
//   velmora_assetgen mockup <images.dat> <png>  two screens put together from it
//   velmora_assetgen icons <dir>      the desktop icons, <dir>/hicolor/...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/images/archive_writer.h"
#include "tools/assetgen/album.h"
#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/desktop_icons.h"
#include "tools/assetgen/fit.h"
#include "tools/assetgen/icon.h"
#include "tools/assetgen/languages.h"
#include "tools/assetgen/mockup.h"
#include "tools/assetgen/style.h"

namespace fs = std::filesystem;

namespace {

// Written beside the target and renamed over it, so an interrupted build
// never leaves a torn archive that looks up to date.
bool writePictures(const fs::path& res, const fs::path& po) {
    assetgen::Album album;
    assetgen::addTextPictures(album);
    assetgen::addPieces(album);
    assetgen::addPowerPictures(album);
    assetgen::addAnimations(album);
    assetgen::addFonts(album);
    assetgen::addTitle(album);
    assetgen::LanguageAlbums languages;
    if (!po.empty() && !assetgen::drawLanguages(po, album, languages)) return false;
    // A text cut off is worse than no build: each misfit is named, and
    // nothing is written.
    for (const std::string& misfit : assetgen::fit::misfits())
        std::fprintf(stderr, "velmora_assetgen: %s\n", misfit.c_str());
    if (!assetgen::fit::misfits().empty()) return false;
    ImageArchiveWriter writer;
    for (auto& [number, image] : album) writer.setEntry(number, image.get());
    const fs::path target = res / "images.dat";
    const fs::path temp = res / "images.dat.part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool written = writer.write(f);
    if (std::fclose(f) != 0 || !written) return false;
    fs::rename(temp, target);
    if (!assetgen::writeLanguages(res, languages)) return false;
    return assetgen::writeIcon((res / "icon.png").string(), (res / "icon.bmp").string());
}

int usage() {
    std::fprintf(
        stderr,
        "usage: velmora_assetgen pictures <res folder> [<po folder>]\n"
        "       velmora_assetgen sheet <images.dat> <contact sheet png> [first last [zoom]]\n"
        "       velmora_assetgen mockup <images.dat> <png>\n"
        "       velmora_assetgen icons <folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    bool ok = false;
    if (mode == "icons") {
        ok = assetgen::writeDesktopIcons(argv[2]);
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
    } else {
        const fs::path res = argv[2];
        std::error_code ec;
        fs::create_directories(res, ec);
        if (mode == "pictures")
            ok = writePictures(res, argc >= 4 ? fs::path(argv[3]) : fs::path());
        else
            return usage();
    }
    assetgen::style::releaseFaces();
    if (!ok) std::fprintf(stderr, "velmora_assetgen %s: failed\n", mode.c_str());
    return ok ? 0 : 1;
}
