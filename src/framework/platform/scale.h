// Scaling a 32-bit picture into a rectangle of another size, for showing
// the picture in a window of any size. Every scaler can fill just a part
// of the destination, for presenting only what changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/platform/letterbox.h"

namespace qf::platform {

// The part of a dstWidth by dstHeight destination that a change of the
// source rectangle (x, y, width, height) can reach, with either scaler.
Viewport scaledPart(int x, int y, int width, int height, int srcWidth, int srcHeight, int dstWidth,
                    int dstHeight);

// Every destination pixel takes its nearest source pixel: sharp, for whole
// multiples of the picture's size.
class NearestScaler {
public:
    // Scales src (srcWidth by srcHeight) to fill dst (dstWidth by dstHeight);
    // with `part`, writes only that rectangle of dst. Pitches are in bytes.
    void scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                 int dstWidth, int dstHeight, int dstPitch, const Viewport* part = nullptr);

private:
    std::vector<int> columns_;  // source column of each destination column
    int srcWidth_ = 0;
    int dstWidth_ = 0;
};

// Bilinear filtering: smooth, for sizes that are no whole multiple. Rows
// are scaled across first, each source row once a call, then blended
// down; both passes work on every byte of a pixel at once, several pixels
// at a time (scale_lanes.h).
class SmoothScaler {
public:
    void scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                 int dstWidth, int dstHeight, int dstPitch, const Viewport* part = nullptr);

private:
    struct Tap {
        int first;        // the left (or upper) source pixel
        int second;       // its neighbour, or itself at the edge
        unsigned weight;  // of the second, 0 to 256
    };
    // With `pairs`, every tap but that of a source one pixel wide takes the
    // pixel right of `first` as `second` (the last pair whole, the second
    // weighing 256), so that both can be read as one.
    static void makeTaps(std::vector<Tap>& taps, int src, int dst, bool pairs);
    // Source row `sy`, scaled across columns [x0, x1) of the destination.
    const std::uint32_t* scaledRow(const std::uint8_t* src, int srcPitch, int sy, int x0, int x1);
    static void blendPairs(const std::uint32_t* from, const Tap* taps, const std::uint16_t* weights,
                           int x0, int x1, std::uint32_t* line);

    std::vector<Tap> columns_;
    // Each column's two weights as the lanes of its pair: four times 256
    // less the second's, four times the second's.
    std::vector<std::uint16_t> pairWeights_;
    std::vector<Tap> rows_;
    int srcWidth_ = 0, dstWidth_ = 0, srcHeight_ = 0, dstHeight_ = 0;
    // Two horizontally scaled rows, kept while the rows below use them.
    std::vector<std::uint32_t> line_[2];
    int lineRow_[2] = {-1, -1};
};

// Area filtering: each destination pixel the mean of the source pixels it
// covers, in part where it covers them in part. Sharp and without
// shimmer, for reducing a picture drawn larger than it is shown, by up to
// kMaxReduction times. The rows a destination row covers are summed first
// (each byte times its weight, whole in 16 bits), then the columns: the
// same sums as weighing each source pixel by both shares at once.
class AreaScaler {
public:
    static constexpr int kMaxReduction = 3;
    void scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                 int dstWidth, int dstHeight, int dstPitch, const Viewport* part = nullptr);

private:
    static constexpr int kMaxSpan = kMaxReduction + 1;
    struct Span {
        int first = 0;                   // the first source pixel covered
        int count = 0;                   // how many, at most kMaxSpan
        unsigned weight[kMaxSpan] = {};  // of each, in 256ths, summing to 256
    };
    static void makeSpans(std::vector<Span>& spans, int src, int dst);
    // `span`'s source rows from `row`, each byte of [0, bytes) times its
    // row's weight, summed into `sums`.
    static void sumRows(const std::uint8_t* row, int pitch, const Span& span, std::size_t bytes,
                        std::uint16_t* sums);
    // Destination columns [x0, x1) from the row sums, which begin at
    // source column `base`, each column's `taps` (2 or 4) source columns
    // at once.
    static void sumColumns(const std::uint16_t* sums, int base, const Span* spans,
                           const std::uint32_t* weights, int taps, int x0, int x1,
                           std::uint32_t* row);

    std::vector<Span> columns_;
    // Each column's weights as the lanes of its kMaxSpan pixels (none past
    // its count), and how many of them the widest column needs: 2 or 4.
    std::vector<std::uint32_t> columnWeights_;
    int columnTaps_ = 0;
    std::vector<Span> rows_;
    int srcWidth_ = 0, dstWidth_ = 0, srcHeight_ = 0, dstHeight_ = 0;
    std::vector<std::uint16_t> sums_;  // one destination row's row sums
};

}  // namespace qf::platform
