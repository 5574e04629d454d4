#include "framework/core/frame_damage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qf::frame {

namespace {

int g_partial = -1;  // unread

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

void copyChanged(pixels::Span shown, pixels::ConstSpan next, int width, int height,
                 int bytesPerPixel, std::vector<platform::FrameRect>* changed) {
    changed->clear();
    for (int y = 0; y < height; y += kTileHeight) {
        const int rows = std::min(kTileHeight, height - y);
        const std::size_t bandStart = changed->size();
        for (int x = 0; x < width; x += kTileWidth) {
            const int columns = std::min(kTileWidth, width - x);
            const std::size_t atShown = static_cast<std::size_t>(y) * shown.pitch +
                                        static_cast<std::size_t>(x) * bytesPerPixel;
            const std::size_t atNext = static_cast<std::size_t>(y) * next.pitch +
                                       static_cast<std::size_t>(x) * bytesPerPixel;
            const std::size_t bytes = static_cast<std::size_t>(columns) * bytesPerPixel;
            if (sameRows(shown.pixels + atShown, shown.pitch, next.pixels + atNext, next.pitch,
                         bytes, rows))
                continue;
            pixels::copyRect({shown.pixels + atShown, shown.pitch},
                             {next.pixels + atNext, next.pitch}, columns, rows, bytesPerPixel);
            if (changed->size() > bandStart && changed->back().x + changed->back().width == x) {
                changed->back().width += columns;
            } else {
                changed->push_back({x, y, columns, rows});
            }
        }
        // A run with the columns of one ending just above grows that one.
        std::size_t kept = bandStart;
        for (std::size_t i = bandStart; i < changed->size(); ++i) {
            const platform::FrameRect run = (*changed)[i];
            bool joined = false;
            for (std::size_t j = 0; j < bandStart && !joined; ++j) {
                platform::FrameRect& above = (*changed)[j];
                if (above.x == run.x && above.width == run.width && above.y + above.height == y) {
                    above.height += run.height;
                    joined = true;
                }
            }
            if (!joined) (*changed)[kept++] = run;
        }
        changed->resize(kept);
    }
}

bool partialPresent() {
    if (g_partial < 0) {
        const char* value = std::getenv("VELMORA_PARTIAL_PRESENT");
        g_partial = (value && std::strcmp(value, "0") == 0) ? 0 : 1;
    }
    return g_partial == 1;
}

void setPartialPresent(bool enabled) { g_partial = enabled ? 1 : 0; }

}  // namespace qf::frame
