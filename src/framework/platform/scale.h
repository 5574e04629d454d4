// Nearest-neighbour scaling of a 32-bit picture into a larger or smaller
// rectangle, for showing the 640 by 480 picture full screen.
#pragma once

#include <cstdint>
#include <vector>

namespace qf::platform {

class NearestScaler {
public:
    // Scales src (srcWidth by srcHeight) to fill dst (dstWidth by dstHeight).
    // Pitches are in bytes.
    void scale32(const void* src, int srcWidth, int srcHeight, int srcPitch, void* dst,
                 int dstWidth, int dstHeight, int dstPitch);

private:
    std::vector<int> columns_;  // source column of each destination column
    int srcWidth_ = 0;
    int dstWidth_ = 0;
};

}  // namespace qf::platform
