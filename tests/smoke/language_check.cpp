// Does a window's picture (a P6 PPM from xwin save) show the main menu's
// buttons of one archive and none of another's? Exit 0 when it does, 1 when
// not, 2 when a file cannot be read.
//   language_check SHOT.ppm SHOWN.dat OTHER.dat
#include <cstdio>
#include <memory>
#include <vector>

#include "framework/images/image_table.h"
#include "game/common/picture_numbers.h"

namespace {

namespace pic = velmora::picture;

struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::uint32_t at(int x, int y) const {
        const unsigned char* p = &rgb[3 * (static_cast<std::size_t>(y) * width + x)];
        // Packs the bytes as 0x00RRGGBB, so 0x33, 0x66, 0x99 become 0x336699. The point is not
        // range-checked; callers must stay inside the picture.
        return std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
};

bool readPpm(const char* path, Shot& shot) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    int max = 0;
    // The fgetc takes the one whitespace byte after the 255; left in place, it would shift every
    // colour by a byte. The size limits keep the buffer at 8192 * 8192 * 3 bytes at most.
    const bool header = std::fscanf(f, "P6 %d %d %d", &shot.width, &shot.height, &max) == 3 &&
                        std::fgetc(f) != EOF && shot.width > 0 && shot.height > 0 &&
                        shot.width <= 8192 && shot.height <= 8192 && max == 255;
    if (header) shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height * 3);
    const bool ok = header && std::fread(shot.rgb.data(), 1, shot.rgb.size(), f) == shot.rgb.size();
    std::fclose(f);
    return ok;
}

// Compares the picture with the shot at one place, its top-left corner at (x, y), and gives up at
// the first differing pixel. The whole picture must fit there.
bool showsAt(const Shot& shot, const QF_StaticImageI& picture, int x, int y) {
    QF_Colour key;
    picture.colourKeyColour(&key);
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) {
            const QF_Colour c = picture.dib()->colourAt(px, py);
            // Pixels in the key colour are see-through, so whatever background the shot has there
            // is accepted.
            if (picture.hasColourKey() && c.value() == key.value()) continue;
            // The mask drops the top byte, which Shot::at leaves zero.
            if (shot.at(x + px, y + py) != (c.value() & 0xFFFFFFu)) return false;
        }
    return true;
}

// Tries every place where the picture fits whole; one wider or higher than the shot is never
// found.
bool shows(const Shot& shot, const QF_StaticImageI& picture) {
    for (int y = 0; y + picture.height() <= shot.height; ++y)
        for (int x = 0; x + picture.width() <= shot.width; ++x)
            if (showsAt(shot, picture, x, y)) return true;
    return false;
}

std::unique_ptr<QF_ImageDir> open(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    auto dir = std::make_unique<QF_ImageDir>(f);
    std::fclose(f);
    return dir;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: language_check SHOT.ppm SHOWN.dat OTHER.dat\n");
        return 2;
    }
    Shot shot;
    auto shown = open(argv[2]);
    auto other = open(argv[3]);
    if (!readPpm(argv[1], shot) || !shown || !other) {
        std::fprintf(stderr, "language_check: cannot read the files\n");
        return 2;
    }
    for (int number : {pic::kNewGame, pic::kOptions, pic::kExit}) {
        auto* want = dynamic_cast<QF_StaticImageI*>(shown->imageAt(number));
        auto* not_ = dynamic_cast<QF_StaticImageI*>(other->imageAt(number));
        // A number that is absent or is no static image in either archive counts as an error, not
        // as a mismatch.
        if (!want || !want->dib() || !not_ || !not_->dib()) return 2;
        // A picture that looks the same in both archives fails here too, since the other's is then
        // found as well.
        if (!shows(shot, *want) || shows(shot, *not_)) {
            std::printf("picture %d: %s\n", number,
                        shows(shot, *want) ? "the other's shows" : "not shown");
            return 1;
        }
    }
    std::printf("the menu of %s shows\n", argv[2]);
    return 0;
}
