// A surface costs resident memory only where something has drawn into it,
// and starts out black all the same, also when it is made again.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <vector>

#include "framework/core/dd_surface.h"

namespace {

// Pages of [p, p + bytes) that are resident.
int residentPages(const std::uint8_t* p, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(p) / page * page;
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(p) + bytes;
    std::vector<unsigned char> in((to - from + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, in.data()) != 0) return -1;
    int n = 0;
    for (unsigned char c : in) n += c & 1;
    return n;
}

TEST(SurfaceMemoryTest, OnlyDrawnRowsAreResidentAndEveryPixelStartsBlack) {
    const QF_PixelFormat format = QF_PixelFormat::xrgb8888();
    std::unique_ptr<QF_ddSurface> surface(
        QF_ddSurface::createOffscreen(nullptr, 1024, 1024, &format, false, 0, "", nullptr));
    ASSERT_NE(surface, nullptr);
    int pitch = 0;
    const std::size_t bytes = 1024u * 1024u * 4u;
    EXPECT_EQ(residentPages(surface->lock(&pitch), bytes), 0) << "made, nothing drawn";
    surface->unlock();

    const RECT row{0, 10, 1024, 11};
    surface->fillRect(&row, 0x123456);
    const int afterRow = residentPages(surface->lock(&pitch), bytes);
    surface->unlock();
    EXPECT_GE(afterRow, 1);
    EXPECT_LE(afterRow, 2) << "one row of 4 KB drawn";

    // Made again (a depth change), the drawn row is gone.
    surface->recreate();
    const std::uint8_t* p = surface->lock(&pitch);
    for (int y : {0, 10, 1023})
        for (int x : {0, 512, 1023}) EXPECT_EQ(p[y * pitch + x * 4], 0) << x << "," << y;
    surface->unlock();
}

}  // namespace
