// Pixel memory aligned to cache lines, so that the rows of every surface
// start where the vector loops and the library copies like them best.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace qf::pixels {

template <class T>
struct LineAligned {
    using value_type = T;
    static constexpr std::align_val_t kAlignment{64};

    LineAligned() = default;
    template <class U>
    LineAligned(const LineAligned<U>&) {}

    T* allocate(std::size_t n) {
        return static_cast<T*>(::operator new(n * sizeof(T), kAlignment));
    }
    void deallocate(T* p, std::size_t) { ::operator delete(p, kAlignment); }
    template <class U>
    bool operator==(const LineAligned<U>&) const {
        return true;
    }
};

using PixelBuffer = std::vector<std::uint8_t, LineAligned<std::uint8_t>>;

}  // namespace qf::pixels
