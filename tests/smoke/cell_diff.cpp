// Compares one board cell of two window pictures (binary PPM, as
// `xwin save` writes them) for the keyboard smoke check:
//   cell_diff A.ppm B.ppm ROW COLUMN ring|inside
// `ring` is the cell's outer four pixels, where the hover and selection
// frames draw; `inside` is its middle, where the piece's picture is. ROW
// and COLUMN -1 compare every cell. Exit 0 when the pixels of a cell
// differ, 1 when they are the same, 2 on error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kLeft = 184, kTop = 7, kCell = 54, kRing = 4;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

bool readPpm(const char* path, Picture* out) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> out->width >> out->height >> max) || magic != "P6" || max != 255)
        return false;
    in.get();
    if (out->width <= 0 || out->height <= 0 || out->width > 8192 || out->height > 8192)
        return false;
    out->rgb.resize(static_cast<std::size_t>(out->width) * out->height * 3);
    in.read(reinterpret_cast<char*>(out->rgb.data()),
            static_cast<std::streamsize>(out->rgb.size()));
    return static_cast<std::size_t>(in.gcount()) == out->rgb.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: cell_diff A.ppm B.ppm ROW COLUMN ring|inside\n");
        return 2;
    }
    Picture a, b;
    if (!readPpm(argv[1], &a) || !readPpm(argv[2], &b) || a.width != b.width ||
        a.height != b.height || a.width < 640 || a.height < 480) {
        std::fprintf(stderr, "cell_diff: unreadable or unlike pictures\n");
        return 2;
    }
    const int row = std::atoi(argv[3]);
    const int column = std::atoi(argv[4]);
    const bool ring = std::strcmp(argv[5], "ring") == 0;
    const bool every = row == -1 && column == -1;
    if (!every && (row < 0 || row > 7 || column < 0 || column > 7)) return 2;
    // The picture sits in the middle of a bigger window (letterboxed).
    const auto differingIn = [&](int r, int c) {
        const int originX = (a.width - 640) / 2 + kLeft + c * kCell;
        const int originY = (a.height - 480) / 2 + kTop + r * kCell;
        int differing = 0;
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const bool inRing =
                    x < kRing || y < kRing || x >= kCell - kRing || y >= kCell - kRing;
                const bool inside = x >= 14 && y >= 14 && x < kCell - 14 && y < kCell - 14;
                if (ring ? !inRing : !inside) continue;
                const std::size_t at =
                    (static_cast<std::size_t>(originY + y) * a.width + (originX + x)) * 3;
                if (std::memcmp(&a.rgb[at], &b.rgb[at], 3) != 0) ++differing;
            }
        }
        return differing;
    };
    int most = 0;
    for (int r = every ? 0 : row; r <= (every ? 7 : row); ++r)
        for (int c = every ? 0 : column; c <= (every ? 7 : column); ++c)
            most = std::max(most, differingIn(r, c));
    std::printf("%d\n", most);
    return most > 8 ? 0 : 1;
}
