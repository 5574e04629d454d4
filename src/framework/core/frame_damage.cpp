/*
 * Finds the tiles in which two pictures differ, brings the shown one up to date there and reports
 * those places as rectangles. copyChanged drives this: it compares tile by tile, copies what
 * differs, marks the tile in a mask of its own, then lets TileMask::rectangles turn the marks into
 * the caller's list. Marks are one byte per tile, stored row after row. Apart from that, a
 * process-wide flag holds whether frames are presented in part.
 */
#include "framework/core/frame_damage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qf::frame {

namespace {

// Stays -1 until partialPresent reads the environment or setPartialPresent stores 0 or 1.
int g_partial = -1;  // unread

// The two pitches are separate because the pictures may pad their rows differently; only `bytes`
// of each row count, so padding never makes a tile differ.
bool sameRows(const std::uint8_t* a, int aPitch, const std::uint8_t* b, int bPitch,
              std::size_t bytes, int rows) {
    for (int r = 0; r < rows; ++r) {
        if (std::memcmp(a + static_cast<std::ptrdiff_t>(r) * aPitch,
                        b + static_cast<std::ptrdiff_t>(r) * bPitch, bytes) != 0)
            return false;
    }
    return true;
}

}  // namespace

// Both divisions round up, so a partial tile at the right or bottom edge gets its own mark: a
// width of 70 gives (70 + 31) / 32 = 3 columns, the last 6 pixels wide.
TileMask::TileMask(int width, int height)
    : width_(width),
      height_(height),
      columns_((width + kTileWidth - 1) / kTileWidth),
      rows_((height + kTileHeight - 1) / kTileHeight),
      marks_(static_cast<std::size_t>(columns_) * rows_, 0) {}

void TileMask::clear() { std::fill(marks_.begin(), marks_.end(), std::uint8_t{0}); }

void TileMask::markAll() { std::fill(marks_.begin(), marks_.end(), std::uint8_t{1}); }

void TileMask::mark(const RECT& r) {
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min(r.right, width_), bottom = std::min(r.bottom, height_);
    // Leaves on an empty rectangle or one wholly off the picture, before the divisions below could
    // yield tiles for it.
    if (left >= right || top >= bottom) return;
    for (int row = top / kTileHeight; row <= (bottom - 1) / kTileHeight; ++row) {
        std::uint8_t* line = marks_.data() + static_cast<std::size_t>(row) * columns_;
        // `right` is exclusive, hence the - 1: columns 30 to 32 (right = 33) mark tiles 0 and 1,
        // while right = 32 marks tile 0 alone.
        std::fill(line + left / kTileWidth, line + (right - 1) / kTileWidth + 1, std::uint8_t{1});
    }
}

int TileMask::count() const {
    return static_cast<int>(std::count(marks_.begin(), marks_.end(), std::uint8_t{1}));
}

void TileMask::rectangles(std::vector<platform::FrameRect>* out) const {
    out->clear();
    for (int row = 0; row < rows_; ++row) {
        const int y = row * kTileHeight;
        const int tall = std::min(kTileHeight, height_ - y);
        // Entries from here on belong to this band; those before it are finished rectangles of the
        // bands above.
        const std::size_t bandStart = out->size();
        for (int column = 0; column < columns_; ++column) {
            if (!marked(column, row)) continue;
            const int x = column * kTileWidth;
            const int wide = std::min(kTileWidth, width_ - x);
            // The bandStart test keeps a tile from being joined sideways to a rectangle of an
            // earlier band.
            if (out->size() > bandStart && out->back().x + out->back().width == x) {
                out->back().width += wide;
            } else {
                out->push_back({x, y, wide, tall});
            }
        }
        // A run with the columns of one ending just above grows that one.
        std::size_t kept = bandStart;
        for (std::size_t i = bandStart; i < out->size(); ++i) {
            const platform::FrameRect run = (*out)[i];
            bool joined = false;
            for (std::size_t j = 0; j < bandStart && !joined; ++j) {
                platform::FrameRect& above = (*out)[j];
                // The bottom edge must touch this band, so a rectangle that ended higher up is not
                // stretched across the gap.
                if (above.x == run.x && above.width == run.width && above.y + above.height == y) {
                    above.height += run.height;
                    joined = true;
                }
            }
            // `kept` never passes `i`, so moving a run forward overwrites no run still to be
            // examined.
            if (!joined) (*out)[kept++] = run;
        }
        out->resize(kept);
    }
}

void copyChanged(pixels::Span shown, pixels::ConstSpan next, int width, int height,
                 int bytesPerPixel, std::vector<platform::FrameRect>* changed,
                 const TileMask* within) {
    TileMask differ(width, height);
    for (int row = 0; row < differ.rows(); ++row) {
        const int y = row * kTileHeight;
        const int rows = std::min(kTileHeight, height - y);
        for (int column = 0; column < differ.columns(); ++column) {
            // `marked` does no range check, so `within` must have been made for the same width and
            // height.
            if (within && !within->marked(column, row)) continue;
            const int x = column * kTileWidth;
            const int columns = std::min(kTileWidth, width - x);
            const std::size_t atShown = static_cast<std::size_t>(y) * shown.pitch +
                                        static_cast<std::size_t>(x) * bytesPerPixel;
            const std::size_t atNext = static_cast<std::size_t>(y) * next.pitch +
                                       static_cast<std::size_t>(x) * bytesPerPixel;
            const std::size_t bytes = static_cast<std::size_t>(columns) * bytesPerPixel;
            if (sameRows(shown.pixels + atShown, shown.pitch, next.pixels + atNext, next.pitch,
                         bytes, rows))
                continue;
            // Once copied, the tile equals `next`, so a later call with the same picture does not
            // list it again.
            pixels::copyRect({shown.pixels + atShown, shown.pitch},
                             {next.pixels + atNext, next.pitch}, columns, rows, bytesPerPixel);
            differ.mark(column, row);
        }
    }
    differ.rectangles(changed);
}

bool partialPresent() {
    // The environment is read at most once, and not at all if setPartialPresent was called first.
    // Only the exact text "0" turns this off.
    if (g_partial < 0) {
        const char* value = std::getenv("VELMORA_PARTIAL_PRESENT");
        g_partial = (value && std::strcmp(value, "0") == 0) ? 0 : 1;
    }
    return g_partial == 1;
}

void setPartialPresent(bool enabled) { g_partial = enabled ? 1 : 0; }

}  // namespace qf::frame
