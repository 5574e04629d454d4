#include "framework/core/blend_square.h"

#include <algorithm>

#include "framework/core/pixel_format.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qf::pixels {

namespace {

// A square's opacity within 0 to 1; NaN becomes 0, so that the
// conversions stay defined.
float clampAlpha(float alpha) {
    if (!(alpha > 0.0f)) return 0.0f;
    return alpha > 1.0f ? 1.0f : alpha;
}

// What a format asks of every square, worked out once: where the channels
// sit and how many bits a colour byte loses. Each channel is
// (1 - alpha) * old + alpha * colour in float, truncated and held to the
// channel's maximum.
class Blender {
public:
    Blender(const QF_PixelFormat& format, const ChannelSet& channels)
        : bytes_(format.bytesPerPixel()), channels_{channels.red, channels.green, channels.blue} {
        if (format.bitsPerPixel <= 8 || bytes_ < 2 || bytes_ > 4) return;
        kind_ = Kind::Channels;
        if (format.bitsPerPixel == 16) {
            reduce_[0] = channels.red.width == 6 ? 2 : 3;
            reduce_[1] = channels.green.width == 6 ? 2 : 3;
            reduce_[2] = 3;
        }
        for (int c = 0; c < 3; ++c) {
            const int width = channels_[c].width;
            max_[c] = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
        }
#if defined(__SSE2__)
        // Blue, green and red in the three low bytes, as the display's 24-
        // and 32-bit layouts have them: a pixel's bytes are the lanes of one
        // register.
        const auto byteAt = [](const Channel& c, int shift) {
            return c.width == 8 && c.shift == shift;
        };
        if (bytes_ >= 3 && byteAt(channels.blue, 0) && byteAt(channels.green, 8) &&
            byteAt(channels.red, 16))
            kind_ = Kind::Bytes;
#endif
    }

    bool draws() const { return kind_ != Kind::None; }
    int bytes() const { return bytes_; }
    // Blue, green and red bytes in four: the specks' usual picture, whose
    // squares blendSquares blends without a call each.
    bool fourBytes() const { return kind_ == Kind::Bytes && bytes_ == 4; }

    void blend(Span area, int width, int rows, std::uint32_t colour, float alpha) const {
        if (width <= 0 || rows <= 0) return;
        alpha = clampAlpha(alpha);
#if defined(__SSE2__)
        if (kind_ == Kind::Bytes) {
            if (bytes_ == 3) {
                blendBytes<3>(area, width, rows, colour, alpha);
            } else {
                blendBytes<4>(area, width, rows, colour, alpha);
            }
            return;
        }
#endif
        if (kind_ != Kind::Channels) return;
        switch (bytes_) {
            case 2:
                blendChannels<2>(area, width, rows, colour, alpha);
                break;
            case 3:
                blendChannels<3>(area, width, rows, colour, alpha);
                break;
            default:
                blendChannels<4>(area, width, rows, colour, alpha);
                break;
        }
    }

private:
    enum class Kind { None, Channels, Bytes };

    template <int Bytes>
    void blendChannels(Span area, int width, int rows, std::uint32_t colour, float alpha) const {
        const float keep = 1.0f - alpha;
        float target[3];
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t component = ((colour >> (8 * c)) & 0xFF) >> reduce_[c];
            target[c] = alpha * static_cast<float>(component);
        }
        const Channel r = channels_[0], g = channels_[1], b = channels_[2];
        const auto mix = [keep](std::uint32_t pixel, const Channel& ch, float t,
                                std::uint32_t max) {
            const std::uint32_t value = (pixel & ch.mask) >> ch.shift;
            const auto v = static_cast<std::uint32_t>(keep * static_cast<float>(value) + t);
            return (v > max ? max : v) << ch.shift;
        };
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
            for (int x = 0; x < width; ++x, p += Bytes) {
                const std::uint32_t old = readPixel(p, Bytes);
                writePixel(p, Bytes,
                           mix(old, r, target[0], max_[0]) | mix(old, g, target[1], max_[1]) |
                               mix(old, b, target[2], max_[2]));
            }
        }
    }

public:
#if defined(__SSE2__)
    // The same sums with the pixel's bytes as four lanes: each lane's
    // product and sum are rounded as the same float operation alone would
    // be. The fourth lane keeps nothing and gets nothing, so the spare byte
    // becomes 0, and the packing holds the lanes to 255.
    template <int Bytes>
    __attribute__((always_inline)) static void blendBytes(Span area, int width, int rows,
                                                          std::uint32_t colour, float alpha) {
        const __m128i zero = _mm_setzero_si128();
        const auto lanes = [zero](std::uint32_t bytes) {
            return _mm_unpacklo_epi16(
                _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(bytes)), zero), zero);
        };
        const __m128 keep = _mm_setr_ps(1.0f - alpha, 1.0f - alpha, 1.0f - alpha, 0.0f);
        // Red, green and blue of the colour to the lanes of blue, green
        // and red.
        const __m128i components =
            _mm_shuffle_epi32(lanes(colour & 0xFFFFFF), _MM_SHUFFLE(3, 0, 1, 2));
        const __m128 target = _mm_mul_ps(_mm_cvtepi32_ps(components), _mm_set1_ps(alpha));
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* p = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch;
            int x = 0;
            if constexpr (Bytes == 4) {
                // Two pixels at a time: the same sums, lane by lane, and one
                // load and store of both.
                for (; x + 2 <= width; x += 2, p += 8) {
                    const __m128i both = _mm_unpacklo_epi8(
                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
                    const __m128 first = _mm_cvtepi32_ps(_mm_unpacklo_epi16(both, zero));
                    const __m128 second = _mm_cvtepi32_ps(_mm_unpackhi_epi16(both, zero));
                    const __m128i a = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(keep, first), target));
                    const __m128i b =
                        _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(keep, second), target));
                    const __m128i packed = _mm_packs_epi32(a, b);
                    _mm_storel_epi64(reinterpret_cast<__m128i*>(p),
                                     _mm_packus_epi16(packed, packed));
                }
            }
            for (; x < width; ++x, p += Bytes) {
                const __m128 old = _mm_cvtepi32_ps(lanes(readPixel(p, Bytes)));
                __m128i v = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(keep, old), target));
                v = _mm_packs_epi32(v, v);
                v = _mm_packus_epi16(v, v);
                writePixel(p, Bytes, static_cast<std::uint32_t>(_mm_cvtsi128_si32(v)));
            }
        }
    }
#endif

private:
    Kind kind_ = Kind::None;
    int bytes_;
    Channel channels_[3];  // red, green, blue
    int reduce_[3] = {0, 0, 0};
    std::uint32_t max_[3] = {0, 0, 0};
};

}  // namespace

void blendSquare(Span area, int width, int rows, const QF_PixelFormat& format,
                 const ChannelSet& channels, std::uint32_t colour, float alpha) {
    Blender(format, channels).blend(area, width, rows, colour, alpha);
}

void blendSquares(Span picture, const RECT& bounds, const QF_PixelFormat& format,
                  const ChannelSet& channels, const Square* squares, std::size_t count, int scale,
                  const RECT* clips, std::size_t clipCount, const RECT* hole) {
    const Blender blender(format, channels);
    if (!blender.draws()) return;
    const int bytes = blender.bytes();
    const auto at = [&](int x, int y) {
        return picture.pixels + static_cast<std::ptrdiff_t>(y) * scale * picture.pitch +
               static_cast<std::ptrdiff_t>(x) * scale * bytes;
    };
    // Specks lie anywhere on the picture, and a square is a few pixels:
    // waiting for its rows to come from memory would cost more than the
    // blending, so the rows of the squares a few places on are fetched
    // while these are blended.
    constexpr std::size_t kAhead = 8;
    // Blends the part `r` of square `s`, but for what lies in the hole.
    const auto blendPart = [&](const Square& s, const RECT& r) {
        RECT parts[4];
        const int n = hole ? partsOutside(r, *hole, parts) : (parts[0] = r, 1);
        for (int k = 0; k < n; ++k)
            blender.blend({at(parts[k].left, parts[k].top), picture.pitch},
                          parts[k].width() * scale, parts[k].height() * scale, s.colour, s.alpha);
    };
    const auto inHole = [&](const Square& s) {
        return hole && s.x < hole->right && s.x + s.size > hole->left && s.y < hole->bottom &&
               s.y + s.size > hole->top;
    };
    const auto fetchAhead = [&](std::size_t i) {
        if (i + kAhead < count && squareWithin(squares[i + kAhead], bounds)) {
            const Square& next = squares[i + kAhead];
            __builtin_prefetch(at(next.x, next.y), 1);
            __builtin_prefetch(at(next.x, next.y + next.size) - picture.pitch, 1);
        }
    };
#if defined(__SSE2__)
    if (blender.fourBytes() && clipCount == 0) {
        // A picture of one pixel a unit (1.2 MB), drawn just before, is still
        // in the caches: fetching ahead would cost more than it spares.
        const bool fetch = scale > 1;
        for (std::size_t i = 0; i < count; ++i) {
            if (fetch) fetchAhead(i);
            const Square& s = squares[i];
            if (!squareWithin(s, bounds)) continue;
            if (inHole(s)) {
                blendPart(s, RECT{s.x, s.y, s.x + s.size, s.y + s.size});
                continue;
            }
            Blender::blendBytes<4>({at(s.x, s.y), picture.pitch}, s.size * scale, s.size * scale,
                                   s.colour, clampAlpha(s.alpha));
        }
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        fetchAhead(i);
        const Square& s = squares[i];
        if (!squareWithin(s, bounds)) continue;
        if (clipCount == 0) {
            blendPart(s, RECT{s.x, s.y, s.x + s.size, s.y + s.size});
            continue;
        }
        // Cut to each clip it reaches, in the squares' order: later squares
        // blend over earlier ones.
        for (std::size_t c = 0; c < clipCount; ++c) {
            const RECT& clip = clips[c];
            const int left = std::max(s.x, clip.left), top = std::max(s.y, clip.top);
            const int right = std::min(s.x + s.size, clip.right);
            const int bottom = std::min(s.y + s.size, clip.bottom);
            if (left >= right || top >= bottom) continue;
            blendPart(s, RECT{left, top, right, bottom});
            if (right - left == s.size && bottom - top == s.size) break;
        }
    }
}

}  // namespace qf::pixels
