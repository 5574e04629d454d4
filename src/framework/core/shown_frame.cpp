#include "framework/core/shown_frame.h"

#include <cstddef>

namespace qf::frame {

void ShownFrame::changedWithin(pixels::ConstSpan next, int width, int height, int bytesPerPixel,
                               int scale, const TileMask& damage,
                               std::vector<platform::FrameRect>* changed,
                               const std::vector<platform::FrameRect>* parts) {
    changed->clear();
    if (width <= 0 || height <= 0 || scale <= 0) return;
    const int pitch = width * bytesPerPixel;
    if (!valid_ || width != width_ || height != height_ || bytesPerPixel != bytesPerPixel_) {
        // Nothing to compare with: the damage goes as it is, and the whole
        // frame is what the window shows from now on.
        pixels_.resize(static_cast<std::size_t>(pitch) * height);
        pixels::copyRect({pixels_.data(), pitch}, next, width, height, bytesPerPixel);
        width_ = width;
        height_ = height;
        bytesPerPixel_ = bytesPerPixel;
        valid_ = true;
        damage.rectangles(changed);
        for (platform::FrameRect& r : *changed) {
            r.x *= scale;
            r.y *= scale;
            r.width *= scale;
            r.height *= scale;
        }
        return;
    }
    if (within_.width() != width || within_.height() != height) {
        within_ = TileMask(width, height);
    } else {
        within_.clear();
    }
    if (parts) {
        markParts(*parts, scale);
    } else {
        for (int row = 0; row < damage.rows(); ++row) {
            for (int column = 0; column < damage.columns(); ++column) {
                if (!damage.marked(column, row)) continue;
                const int x = column * kTileWidth * scale;
                const int y = row * kTileHeight * scale;
                within_.mark(RECT{x, y, x + kTileWidth * scale, y + kTileHeight * scale});
            }
        }
    }
    copyChanged({pixels_.data(), pitch}, next, width, height, bytesPerPixel, changed, &within_);
}

void ShownFrame::markParts(const std::vector<platform::FrameRect>& parts, int scale) {
    // The frame's own tiles are finer than the picture's at a larger scale:
    // a part marks only those it reaches.
    for (const platform::FrameRect& r : parts) {
        within_.mark(
            RECT{r.x * scale, r.y * scale, (r.x + r.width) * scale, (r.y + r.height) * scale});
    }
}

}  // namespace qf::frame
