// Pixel memory aligned to cache lines, so that the rows of every surface
// start where the vector loops and the library copies like them best; and
// zero from the start without being written, so that the pages of a surface
// nothing draws into (or not yet) are never made resident.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace qf::pixels {

// Memory of `bytes`, all zero, aligned to 64 bytes; large blocks come from
// the kernel untouched. Given back by releaseZeroed with the same size.
void* allocateZeroed(std::size_t bytes);
void releaseZeroed(void* p, std::size_t bytes);

template <class T>
struct LineAligned {
    using value_type = T;

    LineAligned() = default;
    template <class U>
    LineAligned(const LineAligned<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(allocateZeroed(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { releaseZeroed(p, n * sizeof(T)); }
    // A new element is left as the allocation made it (zero): a buffer of
    // n pixels' bytes writes none of them.
    template <class U>
    void construct(U* p) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
    template <class U>
    bool operator==(const LineAligned<U>&) const {
        return true;
    }
};

// Made as PixelBuffer(bytes), it is zero; resized, the bytes it grows by are
// whatever its storage held, so a surface makes a new buffer each time.
using PixelBuffer = std::vector<std::uint8_t, LineAligned<std::uint8_t>>;

}  // namespace qf::pixels
