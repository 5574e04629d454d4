// frame_match SHOT.png REFERENCE.png SHARE: succeeds when the two pictures
// have the same size and at least SHARE (0 to 1) of their pixels agree
// within a small tolerance, so a hovered button or a blink still matches
// while another screen, a black window or a wrong size does not.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kTolerance = 24;  // per colour channel, of 255

cairo_surface_t* load(const char* path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    return s;
}

bool close(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > kTolerance) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: frame_match SHOT.png REFERENCE.png SHARE\n");
        return 2;
    }
    cairo_surface_t* shot = load(argv[1]);
    cairo_surface_t* reference = load(argv[2]);
    if (!shot || !reference) {
        std::fprintf(stderr, "frame_match: cannot read %s\n", shot ? argv[2] : argv[1]);
        if (shot) cairo_surface_destroy(shot);
        if (reference) cairo_surface_destroy(reference);
        return 2;
    }
    const int w = cairo_image_surface_get_width(shot);
    const int h = cairo_image_surface_get_height(shot);
    double share = 0;
    if (w == cairo_image_surface_get_width(reference) &&
        h == cairo_image_surface_get_height(reference) && w > 0 && h > 0) {
        long same = 0;
        for (int y = 0; y < h; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(
                cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot));
            const auto* b = reinterpret_cast<const std::uint32_t*>(
                cairo_image_surface_get_data(reference) +
                y * cairo_image_surface_get_stride(reference));
            for (int x = 0; x < w; ++x) same += close(a[x], b[x]);
        }
        share = static_cast<double>(same) / (static_cast<double>(w) * h);
    }
    std::printf("%dx%d, %.1f%% of the pixels as the reference\n", w, h, share * 100);
    cairo_surface_destroy(shot);
    cairo_surface_destroy(reference);
    return share >= std::atof(argv[3]) ? 0 : 1;
}
