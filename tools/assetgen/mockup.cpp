/*
 * Composes three 640x480 screens side by side into one 1920x480 PNG, from the pictures of an
 * archive. writeMockup gives each shot a fresh Screen, lays panel, board and dialog on it back to
 * front, then paints it into its own third of the output. Screen writes pixels straight into a
 * cairo image surface: tile, text, textRight and dialog all end in draw, while dim alters what is
 * already there. Later drawing covers earlier, so the order of calls decides what shows.
 */
#include "tools/assetgen/mockup.h"

#include <cairo.h>

#include <cstdio>
#include <string>
#include <utility>

#include "framework/images/image_table.h"
#include "game/common/picture_numbers.h"

namespace assetgen {

namespace pic = velmora::picture;

namespace {

class Screen {
public:
    explicit Screen(QF_ImageDir& dir) : dir_(dir) {}
    ~Screen() { cairo_surface_destroy(surface_); }

    // Copies part of picture n, skipping key pixels, like a keyed blit.
    void draw(int n, int x, int y, int sx = 0, int sy = 0, int w = -1, int h = -1) {
        // A number with no static picture behind it draws nothing, so a gap in the archive leaves
        // a hole and the mockup goes on.
        auto* image = dynamic_cast<QF_StaticImageI*>(dir_.imageAt(n));
        if (!image || !image->dib()) return;
        const DIB_Section& dib = *image->dib();
        if (w < 0) w = dib.width();
        if (h < 0) h = dib.height();
        QF_Colour key;
        image->colourKeyColour(&key);
        unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const int px = sx + i, py = sy + j, dx = x + i, dy = y + j;
                // Clips at the source's right and bottom edges and at the whole screen. sx and sy
                // have no lower test, so callers pass them non-negative.
                if (px >= dib.width() || py >= dib.height() || dx < 0 || dy < 0 || dx >= 640 ||
                    dy >= 480)
                    continue;
                if (image->hasColourKey()) {
                    // A paletted key is matched by index, so another entry of the same colour
                    // still shows; true colour can only be matched by value.
                    if (image->isPaletted() ? dib.row(py)[px] == image->colourKeyIndex()
                                            : dib.colourAt(px, py).value() == key.value())
                        continue;
                }
                // RGB24 keeps a pixel in a 32-bit word with blue lowest, the order value() gives.
                // The stride counts bytes, so the row offset is added before the cast.
                reinterpret_cast<std::uint32_t*>(data + dy * stride)[dx] =
                    dib.colourAt(px, py).value();
            }
    }
    void tile(int n, int x, int y, int w, int h) {
        QF_ImageI* image = dir_.imageAt(n);
        // A zero size would keep the loops below from ever advancing.
        if (!image || image->width() <= 0 || image->height() <= 0) return;
        for (int ty = 0; ty < h; ty += image->height())
            for (int tx = 0; tx < w; tx += image->width())
                draw(n, x + tx, y + ty, 0, 0, std::min(image->width(), w - tx),
                     std::min(image->height(), h - ty));
    }
    int w(int n) { return dir_.imageAt(n) ? dir_.imageAt(n)->width() : 0; }
    int h(int n) { return dir_.imageAt(n) ? dir_.imageAt(n)->height() : 0; }

    // Text in a glyph strip font: the top row's markers give the glyphs.
    void text(int font, const std::string& s, int x, int y, int spacing) {
        for (unsigned char c : s) {
            const auto [column, gw] = glyph(font, c);
            draw(font, x, y, column, 0, gw, h(font));
            x += gw + spacing;
        }
    }
    // Right-aligned in a label's box as the game draws it: the text ends two
    // pixels inside the box and is centred in its height.
    void textRight(int font, const std::string& s, int boxRight, int boxTop, int boxHeight,
                   int spacing) {
        // Walks from the last character leftwards. Spacing is taken off before the first one too:
        // for boxRight 138, spacing -4 and an 18 wide glyph, its left edge is 136 - 14 = 122.
        int edge = boxRight - 2;
        for (auto c = s.rbegin(); c != s.rend(); ++c) {
            const auto [column, gw] = glyph(font, static_cast<unsigned char>(*c));
            edge -= spacing + gw;
            draw(font, edge, boxTop + (boxHeight - h(font)) / 2, column, 0, gw, h(font));
        }
    }
    // The strip column and width of character c.
    std::pair<int, int> glyph(int font, unsigned char c) {
        auto* image = dynamic_cast<QF_StaticImageI*>(dir_.imageAt(font));
        if (!image || !image->dib()) return {0, 0};
        // Reads one byte a pixel, so the strip must be paletted with 8 bits. The first pixel's
        // value is the marker, and each marker opens the next glyph, from the space on: '3' is 51
        // - 32 = 19, the run after the twentieth marker. A character past the strip gets what
        // follows the last marker.
        const std::uint8_t* top = image->dib()->row(0);
        int glyph = -1, column = 0, gw = 0;
        for (int px = 0; px < image->width(); ++px) {
            if (top[px] == top[0]) {
                if (glyph == c - 32) break;
                ++glyph;
                column = px + 1;
                gw = 0;
            } else {
                ++gw;
            }
        }
        return {column, gw};
    }
    // Dims the whole picture as the game does behind a dialog.
    void dim() {
        unsigned char* data = cairo_image_surface_get_data(surface_);
        // Treats the buffer as one block, which holds because a 640 pixel row is exactly 2560
        // bytes. Every fourth byte is unused and skipped; the rest are halved, 201 to 100.
        for (int i = 0; i < 640 * 480 * 4; ++i)
            if (i % 4 != 3) data[i] = static_cast<unsigned char>(data[i] / 2);
    }
    // The dialog frame: corners, then edges and filling over their inner
    // halves, as the dialog base lays them out.
    void dialog(int x, int y, int w, int hgt) {
        draw(pic::kFrameTopLeft, x, y);
        draw(pic::kFrameTopRight, x + w - this->w(pic::kFrameTopRight), y);
        draw(pic::kFrameBottomRight, x + w - this->w(pic::kFrameBottomRight),
             y + hgt - h(pic::kFrameBottomRight));
        draw(pic::kFrameBottomLeft, x, y + hgt - h(pic::kFrameBottomLeft));
        tile(pic::kFrameTop, x + this->w(pic::kFrameTop) / 2, y, w - this->w(pic::kFrameTop),
             h(pic::kFrameTop));
        tile(pic::kFrameFill, x + this->w(pic::kFrameTop) / 2, y + h(pic::kFrameTop),
             w - this->w(pic::kFrameTop), hgt - 2 * h(pic::kFrameTop));
        tile(pic::kFrameRight, x + w - this->w(pic::kFrameRight), y + h(pic::kFrameRight) / 2,
             this->w(pic::kFrameRight), hgt - h(pic::kFrameRight));
        tile(pic::kFrameFill, x + this->w(pic::kFrameRight), y + h(pic::kFrameRight) / 2,
             w - 2 * this->w(pic::kFrameRight), hgt - h(pic::kFrameRight));
        tile(pic::kFrameBottom, x + this->w(pic::kFrameBottom) / 2, y + hgt - h(pic::kFrameBottom),
             w - this->w(pic::kFrameBottom), h(pic::kFrameBottom));
        tile(pic::kFrameLeft, x, y + h(pic::kFrameLeft) / 2, this->w(pic::kFrameLeft),
             hgt - h(pic::kFrameLeft));
    }
    cairo_surface_t* surface() {
        // Pixels were written behind cairo's back, so it must be told before the surface serves as
        // a source.
        cairo_surface_mark_dirty(surface_);
        return surface_;
    }

private:
    QF_ImageDir& dir_;
    // Starts zeroed, so whatever no picture covers stays black.
    cairo_surface_t* surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
};

}  // namespace

bool writeMockup(const std::string& archivePath, const std::string& pngPath) {
    std::FILE* f = std::fopen(archivePath.c_str(), "rb");
    if (!f) return false;
    QF_ImageDir dir(f);
    // Closed before any picture is asked for, so the directory must take all it needs from the
    // file in its constructor.
    std::fclose(f);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1920, 480);
    cairo_t* cr = cairo_create(out);
    for (int shot = 0; shot < 3; ++shot) {
        Screen s(dir);
        s.tile(pic::kFrameFill, 0, 0, 170, 480);
        s.draw(pic::kScorePanel, 12, 6);
        // Centred by counting 18 pixels a digit: 12 + (146 - 90) / 2 = 40.
        s.text(pic::kLargeFont, "12450", 12 + (146 - 5 * 18) / 2,
               6 + (40 - s.h(pic::kLargeFont)) / 2, -2);
        s.draw(pic::kEatingSheet, 24, 50, shot ? 0 : 260, 0, 130, 170);
        s.draw(shot ? 58 : 59, 36, 227);
        s.draw(pic::kRestart, 14, 362);
        s.draw(pic::kHelp, 14, 402);
        s.draw(pic::kMenu, 14, 442);
        s.draw(pic::kBoardBackground, 170, 0);
        s.draw(pic::kLevelPanel, 36, 290);
        s.textRight(pic::kBoardFont, "3", 138, 290, 28, -4);
        s.textRight(pic::kBoardFont, "14", 138, 318, 28, -4);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                // A fixed formula, so the board is the same in each shot and run. The remainder is
                // 0 to 6, and rows 6 and 7 add 5: row 6, column 1 gives 39 % 7 + 5 = 9.
                const int k = (row * 5 + col * 3 + row * col) % 7 + (row > 5 ? 5 : 0);
                const int x = 184 + 54 * col, y = 7 + 54 * row;
                s.draw(row == 4 && col == 6 && !shot ? pic::kHiddenFace : pic::kFirstFood + k, x,
                       y);
                if (row == 2 && col == 3) s.draw(pic::kSelectionFrame, x, y);
                if (row == 2 && col == 4) s.draw(pic::kFirstHoverFrame + 1, x, y);
                if (row == 6 && col == 1) s.draw(pic::kFirstSparkle + 1, x, y);
            }
        s.draw(pic::kTimeBar, 184, 447, 0, 0, 300, s.h(pic::kTimeBar));
        if (!shot) {
            s.draw(pic::kLevelBeginBanner, (432 - s.w(pic::kLevelBeginBanner)) / 2 + 184,
                   223 - 2 * s.h(pic::kLevelBeginBanner));
        } else if (shot == 2) {
            // Only what is drawn so far gets darker, so the dialog must follow.
            s.dim();
            s.dialog(60, 30, 520, 420);
            s.draw(pic::kHelpTextLeft, 60 + 28, 30 + 28);
            s.draw(pic::kHelpTextRight, 60 + 274, 30 + 28);
            s.draw(pic::kHelpHiddenPiece, 60 + 60, 30 + 267);
            s.draw(pic::kHelpControls, 60 + 28, 30 + 318);
            s.draw(pic::kCheckBoxTicked, 60 + 28, 30 + 376);
            s.draw(pic::kDoNotShowCaption, 60 + 64, 30 + 381);
            s.draw(pic::kOkHover, 60 + 342, 30 + 370);
            s.draw(pic::kFirstHelpSwap + 1, 185, 165);
            s.draw(pic::kFirstHelpLine + 2, 441, 120);
        } else {
            s.dim();
            s.dialog(170, 110, 300, 260);
            s.draw(pic::kContinueDisabled, 170 + 75, 110 + 33);
            s.draw(pic::kNewGameHover, 170 + 75, 110 + 73);
            s.draw(pic::kOptions, 170 + 75, 110 + 113);
            s.draw(pic::kRecords, 170 + 75, 110 + 153);
            s.draw(pic::kExit, 170 + 75, 110 + 193);
        }
        // The paint copies at once, so the Screen may go at the end of the turn. Outside its 640
        // pixels the source is transparent and leaves the other shots alone.
        cairo_set_source_surface(cr, s.surface(), 640 * shot, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(out, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(out);
    return ok;
}

}  // namespace assetgen
