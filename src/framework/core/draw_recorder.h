// Drawing into a window's mixing surface is kept as a list of operations
// and done at the end of the frame. A frame whose list is the last one's
// again is not drawn at all, as it would paint the same picture; one whose
// list differs in a few operations is drawn only where those operations
// paint, now or in the last frame.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/frame_damage.h"
#include "framework/core/rect.h"

class QF_ddSurface;

namespace qf::frame {

struct DrawOp {
    enum class Kind : std::uint8_t { Blit, Fill, Brightness, Blend, Batch, External };
    Kind kind = Kind::Blit;
    std::uint32_t flags = 0;  // blit flags; brightness mode
    // Blit and fill: the rectangles as given. Brightness: x, y, width and
    // height as left, top, right and bottom. Blend: x, y and size. Batch
    // (of blended squares, kept by the surface): the squares' bounds.
    // External: the drawer's own (a picture's part and place, a glyph's).
    RECT dst{};
    RECT src{};
    const void* source = nullptr;     // a surface, or an external drawer's picture
    std::uint64_t sourceVersion = 0;  // unique over the run: changes with the pixels
    std::uint32_t value = 0;          // fill pixel, brightness amount, blend colour
    float alpha = 0.0f;
    const void* table = nullptr;  // an external drawer's colour table
    std::uint64_t tableHash = 0;
    // Draws an external operation into `target`, only inside `clip`.
    void (*replay)(const DrawOp& op, QF_ddSurface* target, const RECT& clip) = nullptr;
    bool operator==(const DrawOp&) const = default;
};

// What the end of a frame found.
struct FrameEnd {
    // Nothing was drawn: the surface already holds this frame.
    bool repeated = false;
    // Only these tiles can differ from the last frame; null when any can.
    const TileMask* damage = nullptr;
    // Within them, only these rectangles (never overlapping): the parts of
    // the damage that the operations which differ paint. Null when the
    // damage is not known closer than its tiles.
    const std::vector<platform::FrameRect>* parts = nullptr;
};

class DrawRecorder {
public:
    DrawRecorder(QF_ddSurface* target, int width, int height);
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    // Keeps `op` for the end of the frame; it paints no pixel outside
    // `written`. `opaque` says it sets every pixel of `written` without
    // reading any (a plain copy or a fill); `reads` that it mixes with what
    // is there (brightness, blending); `clippable` that it can be drawn in
    // part, one pixel of the source to one of the surface.
    void add(const DrawOp& op, const RECT& written, bool opaque, bool reads, bool clippable = true);
    // Draws what is kept so far, as something reads the pixels or a
    // source is about to change.
    void flush();
    // Pixels changed behind the list's back: this frame and the next are
    // drawn and compared in full.
    void unrecordedWrite();
    // Ends the frame: draws what is still kept, where it can change
    // anything, and says what may have changed.
    FrameEnd endFrame();
    bool pending() const { return executed_ < ops_.size(); }

    // Draws everything every recorder keeps (before a picture they may
    // read goes away).
    static void flushAll();

private:
    // Marks in damage_ where this frame's list and the last one's differ.
    void markDifferences();
    // Marks `r`, painted by an operation that differs, and keeps it.
    void markDiffering(const RECT& r);
    static constexpr std::size_t kMostDiffering = 16;
    // Draws the list only inside the rectangles of damage_.
    void drawDamage();
    // Cuts each of parts_ to what the differing operations paint in it:
    // a turning piece changes a few pixels of the tiles it reaches. False
    // when too many operations differ to keep their places.
    bool tightenParts();
    // Keeps `r` (on the surface) as painted over. Coverage is a list of
    // rectangles: a frame paints a few opaque ones (the backdrop, panels),
    // and neighbouring pictures still cover what they share exactly.
    void cover(const RECT& r);
    bool covered(const RECT& r) const;
    void unpin();

    QF_ddSurface* target_;
    int width_;
    int height_;
    std::vector<DrawOp> ops_;
    std::vector<RECT> written_;  // each operation's pixels on the surface
    std::vector<DrawOp> last_;
    std::vector<RECT> lastWritten_;
    std::size_t executed_ = 0;
    std::vector<QF_ddSurface*> pinned_;
    std::vector<RECT> coverage_;
    bool allCovered_ = false;  // the whole surface is painted over
    // Scratch for covered(): the bands' edges and a band's spans.
    mutable std::vector<int> edges_;
    mutable std::vector<std::pair<int, int>> spans_;
    TileMask damage_;
    std::vector<platform::FrameRect> parts_;
    // Where the operations that differ paint, this frame or the last; a
    // few only (differing_ is false past them).
    std::vector<RECT> differing_;
    bool differingKept_ = true;
    // Scratch for drawDamage(): the parts as rectangles, those one
    // operation reaches.
    std::vector<RECT> clips_;
    std::vector<RECT> reached_;
    // The last large opaque operation: what the operations before it
    // paint inside its rectangle is painted over, and is not drawn.
    std::size_t occluder_ = 0;  // none when 0: nothing lies before the first
    RECT occluded_{};
    bool lastComparable_ = false;
    bool opaque_ = false;
    // Every mixing operation this frame lay on pixels painted earlier in
    // the frame, so drawing the list twice paints what drawing it once did.
    bool repeatable_ = true;
    bool clippable_ = true;
};

}  // namespace qf::frame
