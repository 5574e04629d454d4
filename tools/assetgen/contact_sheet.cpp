/*
 * Reads an archive into an image directory, turns each chosen entry into a cairo surface and
 * places it on shelves, left to right and then downwards. Placement runs completely before any
 * painting, because the height of the sheet is known only once the last shelf is filled. The
 * second loop then labels and paints the pictures at the places noted, and the sheet is saved as a
 * PNG.
 */
#include "tools/assetgen/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/images/animated_image.h"
#include "framework/images/image_table.h"
#include "tools/assetgen/style.h"

namespace assetgen {

namespace {

constexpr int kSheetWidth = 1600;
constexpr int kGap = 8;
// Height of the strip above each picture that holds its number and size.
constexpr int kLabel = 14;

// The picture as cairo pixels; key pixels show as a grey checker.
cairo_surface_t* toSurface(const QF_StaticImageI& image) {
    const DIB_Section* dib = image.dib();
    const int w = dib->width(), h = dib->height();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    QF_Colour key;
    image.colourKeyColour(&key);
    const bool keyed = image.hasColourKey();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            bool transparent = false;
            // A paletted picture is keyed by index, not by colour, so another palette entry of the
            // same colour still shows as drawn.
            if (keyed && image.isPaletted()) transparent = dib->row(y)[x] == image.colourKeyIndex();
            QF_Colour c = dib->colourAt(x, y);
            if (keyed && !image.isPaletted()) transparent = c.value() == key.value();
            if (transparent) {
                const std::uint32_t g = ((x / 4 + y / 4) % 2) ? 0xC8 : 0xA0;
                row[x] = g << 16 | g << 8 | g;
            } else {
                row[x] = c.value();
            }
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

bool writeContactSheet(const std::string& archivePath, const std::string& pngPath, int first,
                       int last, int zoom) {
    std::FILE* f = std::fopen(archivePath.c_str(), "rb");
    if (!f) return false;
    QF_ImageDir dir(f);
    std::fclose(f);

    // Here x and y are the top left corner of the label strip, while w and h are the picture's own
    // size before scaling. The surface is a plain pointer, released once after painting.
    struct Item {
        int number;
        cairo_surface_t* surface;
        double scale;
        int x, y, w, h;
    };
    std::vector<Item> items;
    int x = kGap, y = kGap, shelf = 0;
    for (int i = std::max(first, 0); i < dir.count() && i <= last; ++i) {
        QF_ImageI* image = dir.imageAt(i);
        if (!image) continue;
        const QF_StaticImageI* still = dynamic_cast<QF_StaticImageI*>(image);
        // An animation is shown as the one sheet that holds its frames.
        if (auto* anim = dynamic_cast<QF_AnimatedImageI*>(image)) still = anim->sheet();
        if (!still || !still->dib()) continue;
        Item it{i,
                toSurface(*still),
                static_cast<double>(std::max(zoom, 1)),
                0,
                0,
                still->width(),
                still->height()};
        const int w = std::min<int>(static_cast<int>(it.w * it.scale), kSheetWidth - 2 * kGap);
        // A picture wider than the sheet is cut into bands stacked below each other, rounded up:
        // 2000 pixels at zoom 1 give w = 1584 and (2000 + 1583) / 1584 = 2 bands.
        const int bands = static_cast<int>(it.w * it.scale + w - 1) / w;
        const int h = static_cast<int>(it.h * it.scale) * bands + (bands - 1) * 2 + kLabel;
        // Starts a new shelf below the tallest item of the last one. A full-width band still fits
        // at the left margin, as 8 + 1584 + 8 is exactly 1600.
        if (x + w + kGap > kSheetWidth) {
            x = kGap;
            y += shelf + kGap;
            shelf = 0;
        }
        it.x = x;
        it.y = y;
        x += w + kGap;
        shelf = std::max(shelf, h);
        items.push_back(it);
    }
    const int height = y + shelf + kGap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.28);
    cairo_paint(cr);
    for (const Item& it : items) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_face(cr, style::face(false));
        cairo_set_font_size(cr, 11);
        cairo_move_to(cr, it.x, it.y + 11);
        const std::string label =
            std::to_string(it.number) + "  " + std::to_string(it.w) + "x" + std::to_string(it.h);
        cairo_show_text(cr, label.c_str());
        const double bandWidth = std::min<double>(it.w * it.scale, kSheetWidth - 2 * kGap);
        const double bandHeight = it.h * it.scale;
        for (int band = 0; band * bandWidth < it.w * it.scale; ++band) {
            cairo_save(cr);
            const double top = it.y + kLabel + band * (bandHeight + 2);
            cairo_rectangle(cr, it.x, top, bandWidth, bandHeight);
            cairo_clip(cr);
            // Shifts the picture left by the bands already shown, while the clip holds the paint
            // to this strip: band 1 of a 2000 pixel picture starts at its column 1584.
            cairo_translate(cr, it.x - band * bandWidth, top);
            cairo_scale(cr, it.scale, it.scale);
            cairo_set_source_surface(cr, it.surface, 0, 0);
            // The filter belongs to the source pattern, so it is set after the source. Nearest
            // keeps enlarged pixels as sharp squares.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(it.surface);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace assetgen
