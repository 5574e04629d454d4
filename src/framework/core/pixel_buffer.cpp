#include "framework/core/pixel_buffer.h"

#include <sys/mman.h>

#include <cstring>

namespace qf::pixels {

namespace {

constexpr std::align_val_t kAlignment{64};
// From this size on the kernel's pages: zero, and resident only once touched.
constexpr std::size_t kFromKernel = 128 * 1024;

}  // namespace

void* allocateZeroed(std::size_t bytes) {
    if (bytes >= kFromKernel) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
    void* p = ::operator new(bytes, kAlignment);
    std::memset(p, 0, bytes);
    return p;
}

void releaseZeroed(void* p, std::size_t bytes) {
    if (!p) return;
    if (bytes >= kFromKernel) {
        munmap(p, bytes);
        return;
    }
    ::operator delete(p, kAlignment);
}

}  // namespace qf::pixels
