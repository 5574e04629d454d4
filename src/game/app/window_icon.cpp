#include "game/app/window_icon.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/images/dib_section.h"
#include "framework/platform/resources.h"

namespace velmora {

void setGameIcon(QF_HWND window) {
    qf::platform::Platform* platform = qf::platform::current();
    if (!platform || !window) return;
    const std::string path = qf::platform::resourcePath("res/icon.bmp");
    // A FIFO or folder in its place must not stop the start-up.
    std::FILE* file = qf::platform::openResourceFile(path.c_str());
    if (!file) return;
    std::unique_ptr<DIB_Section> dib = DIB_Section::fromBmp(file);
    std::fclose(file);
    if (!dib || !dib->hasBitmap() || dib->bitsPerPixel() != 32) return;
    const int width = dib->width();
    const int height = dib->height();
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Blue, green, red, alpha in memory: one little-endian ARGB word.
        std::memcpy(argb.data() + static_cast<std::size_t>(y) * width, dib->row(y),
                    static_cast<std::size_t>(width) * 4);
    }
    platform->setWindowIcon(window, argb.data(), width, height);
}

}  // namespace velmora
