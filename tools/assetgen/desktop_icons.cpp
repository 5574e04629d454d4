#include "tools/assetgen/desktop_icons.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <string>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/icon.h"

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// The nominal size of the scalable icon; it is drawn as paths, so any size
// a desktop asks for is sharp.
constexpr double kSvgSize = 64;

fs::path folder(const fs::path& dir, const std::string& size) {
    const fs::path d = dir / "hicolor" / size / "apps";
    std::error_code ec;
    fs::create_directories(d, ec);
    return d;
}

bool writePng(const fs::path& dir, int size) {
    Canvas c(size, size);
    drawIconArt(c.cr(), size);
    const std::string n = std::to_string(size);
    const fs::path path = folder(dir, n + "x" + n) / "velmora.png";
    return cairo_surface_write_to_png(c.surface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writeSvg(const fs::path& dir) {
    const fs::path path = folder(dir, "scalable") / "velmora.svg";
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kSvgSize, kSvgSize);
    cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
    cairo_t* cr = cairo_create(surface);
    drawIconArt(cr, kSvgSize);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // The file is complete only once the surface is finished.
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return drawn && written;
}

}  // namespace

bool writeDesktopIcons(const fs::path& dir) {
    bool ok = true;
    for (int size : kDesktopIconSizes) ok = writePng(dir, size) && ok;
    return writeSvg(dir) && ok;
}

}  // namespace assetgen
