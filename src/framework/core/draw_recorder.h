// Drawing into a window's mixing surface is kept as a list of operations
// and done at the end of the frame; a frame whose list is the last one's
// again is not drawn at all, as it would paint the same picture.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/rect.h"

class QF_ddSurface;

namespace qf::frame {

struct DrawOp {
    enum class Kind : std::uint8_t { Blit, Fill, Brightness, Blend, External };
    Kind kind = Kind::Blit;
    std::uint32_t flags = 0;  // blit flags; brightness mode
    // Blit and fill: the rectangles as given. Brightness: x, y, width and
    // height as left, top, right and bottom. Blend: x, y and size.
    // External: the source part and the place (left, top).
    RECT dst{};
    RECT src{};
    const void* source = nullptr;     // a surface, or an external drawer's picture
    std::uint64_t sourceVersion = 0;  // unique over the run: changes with the pixels
    std::uint32_t value = 0;          // fill pixel, brightness amount, blend colour
    float alpha = 0.0f;
    const void* table = nullptr;  // an external drawer's colour table
    std::uint64_t tableHash = 0;
    // Draws an external operation into `target`.
    void (*replay)(const DrawOp& op, QF_ddSurface* target) = nullptr;
    bool operator==(const DrawOp&) const = default;
};

class DrawRecorder {
public:
    DrawRecorder(QF_ddSurface* target, int width, int height);
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    // Keeps `op` for the end of the frame. `opaque` says it sets every
    // pixel of `written` without reading any (a plain copy or a fill);
    // `reads` that it mixes with what is there (brightness, blending).
    void add(const DrawOp& op, const RECT& written, bool opaque, bool reads);
    // Draws what is kept so far, as something reads the pixels or a
    // source is about to change.
    void flush();
    // Pixels changed behind the list's back: this frame and the next are
    // drawn and compared in full.
    void unrecordedWrite();
    // Ends the frame: true when its list equals the last frame's and
    // drawing it again would change nothing, so the surface already holds
    // it; otherwise draws what is still kept.
    bool endFrame();
    bool pending() const { return executed_ < ops_.size(); }

    // Draws everything every recorder keeps (before a picture they may
    // read goes away).
    static void flushAll();

private:
    // Marks the pixels of `r` (on the surface) as painted over: one bit a
    // pixel, so neighbouring pictures cover what they share exactly.
    void cover(const RECT& r);
    bool covered(const RECT& r) const;
    void unpin();

    QF_ddSurface* target_;
    int width_;
    int height_;
    int wordsPerRow_;
    std::vector<DrawOp> ops_;
    std::vector<DrawOp> last_;
    std::size_t executed_ = 0;
    std::vector<QF_ddSurface*> pinned_;
    std::vector<std::uint64_t> coverage_;
    bool lastComparable_ = false;
    bool opaque_ = false;
    // Every mixing operation this frame lay on pixels painted earlier in
    // the frame, so drawing the list twice paints what drawing it once did.
    bool repeatable_ = true;
};

}  // namespace qf::frame
