/*
 * Finds which damaged tiles of a frame really changed by comparing a hash of each with the one
 * kept from before. The first frame, or one of another size or pixel depth, hashes every tile and
 * passes the damage on unfiltered. Later frames gather candidate tiles in within_, rehash only
 * those, and collect the differing ones in differ_, whose rectangles are the result.
 */
#include "framework/core/shown_frame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace qf::frame {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t rotate(std::uint64_t v, int bits) { return (v << bits) | (v >> (64 - bits)); }

// Copied with memcpy because p need not be aligned for a 64-bit read.
std::uint64_t word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// One step of a lane: every word changes the lane's state one to one.
std::uint64_t mix(std::uint64_t lane, std::uint64_t w) {
    return rotate(lane + w * kPrime2, 31) * kPrime1;
}

std::uint64_t finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime1;
    return h ^ (h >> 32);
}

}  // namespace

// Reads width_, height_ and bytesPerPixel_, so these must already describe `next`.
std::uint64_t ShownFrame::tileHash(pixels::ConstSpan next, int column, int row) const {
    const int x = column * kTileWidth, y = row * kTileHeight;
    const int rows = std::min(kTileHeight, height_ - y);
    const std::size_t bytes =
        static_cast<std::size_t>(std::min(kTileWidth, width_ - x)) * bytesPerPixel_;
    // Four lanes side by side, so the multiplications overlap.
    std::uint64_t lanes[4] = {kPrime1, kPrime2, ~kPrime1, ~kPrime2};
    // Starting from the row's byte count puts the tile's width into the hash as well.
    std::uint64_t tail = bytes;
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* p = next.pixels + static_cast<std::size_t>(y + r) * next.pitch +
                                static_cast<std::size_t>(x) * bytesPerPixel_;
        std::size_t i = 0;
        for (; i + 32 <= bytes; i += 32)
            for (int k = 0; k < 4; ++k) lanes[k] = mix(lanes[k], word(p + i + 8 * k));
        for (; i + 8 <= bytes; i += 8) lanes[0] = mix(lanes[0], word(p + i));
        // The bytes too few for a word go in singly: a row of 46 bytes takes one block of 32, one
        // word of 8, then six bytes here.
        for (; i < bytes; ++i) tail = mix(tail, p[i]);
    }
    // Each lane is turned by a different amount, so that lanes trading values do not give the same
    // sum.
    return finish(rotate(lanes[0], 1) + rotate(lanes[1], 7) + rotate(lanes[2], 12) +
                  rotate(lanes[3], 18) + tail * kPrime1);
}

void ShownFrame::changedWithin(pixels::ConstSpan next, int width, int height, int bytesPerPixel,
                               int scale, const TileMask& damage,
                               std::vector<platform::FrameRect>* changed,
                               const std::vector<platform::FrameRect>* parts) {
    changed->clear();
    // An empty frame lists nothing and leaves the kept hashes as they were.
    if (width <= 0 || height <= 0 || scale <= 0) return;
    if (within_.width() != width || within_.height() != height) {
        within_ = TileMask(width, height);
    } else {
        within_.clear();
    }
    const std::size_t tiles = static_cast<std::size_t>(within_.columns()) * within_.rows();
    if (!valid_ || width != width_ || height != height_ || bytesPerPixel != bytesPerPixel_) {
        // Nothing to compare with: the damage goes as it is, and the whole
        // frame is what the window shows from now on.
        width_ = width;
        // The sizes are set before the loop below because tileHash reads them.
        height_ = height;
        bytesPerPixel_ = bytesPerPixel;
        valid_ = true;
        hashes_.resize(tiles);
        for (int row = 0; row < within_.rows(); ++row)
            for (int column = 0; column < within_.columns(); ++column)
                hashes_[static_cast<std::size_t>(row) * within_.columns() + column] =
                    tileHash(next, column, row);
        // The damage is in picture units and the result in pixels: at scale 2, x 10 and width 5
        // become 20 and 10. `parts` plays no role on this path.
        damage.rectangles(changed);
        for (platform::FrameRect& r : *changed) {
            r.x *= scale;
            r.y *= scale;
            r.width *= scale;
            r.height *= scale;
        }
        return;
    }
    if (parts) {
        markParts(*parts, scale);
    } else {
        for (int row = 0; row < damage.rows(); ++row) {
            for (int column = 0; column < damage.columns(); ++column) {
                if (!damage.marked(column, row)) continue;
                const int x = column * kTileWidth * scale;
                const int y = row * kTileHeight * scale;
                // A tile of the damage covers scale by scale tiles of the frame: at scale 2,
                // column 1 reaches frame columns 2 and 3.
                within_.mark(RECT{x, y, x + kTileWidth * scale, y + kTileHeight * scale});
            }
        }
    }
    // The tiles that differ, found again in a mask of the same tiles.
    if (differ_.width() != width || differ_.height() != height) {
        differ_ = TileMask(width, height);
    } else {
        differ_.clear();
    }
    for (int row = 0; row < within_.rows(); ++row) {
        for (int column = 0; column < within_.columns(); ++column) {
            // An unmarked tile keeps its old hash, so a change outside the damage goes unlisted
            // until its tile is marked.
            if (!within_.marked(column, row)) continue;
            std::uint64_t& kept =
                hashes_[static_cast<std::size_t>(row) * within_.columns() + column];
            const std::uint64_t now = tileHash(next, column, row);
            if (now == kept) continue;
            // Kept as shown before anything is sent, so a caller that does not send the listed
            // tiles has to call forget().
            kept = now;
            differ_.mark(column, row);
        }
    }
    // differ_ is already in frame pixels, so no scaling follows.
    differ_.rectangles(changed);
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
