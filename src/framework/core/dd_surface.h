// Software pixel surfaces: every picture is drawn into one of these buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/bltter.h"
#include "framework/core/dd_types.h"
#include "framework/core/key_runs.h"
#include "framework/core/pixel_buffer.h"
#include "framework/core/pixel_format.h"

class _QF_DisplayDeviceI;
class QF_String;

namespace qf::frame {
class DrawRecorder;
struct DrawOp;
struct FrameEnd;
struct SurfaceRecording;
}  // namespace qf::frame

namespace qf::pixels {
struct Square;
}  // namespace qf::pixels

class QF_ddSurface : public QF_Bltter {
public:
    // A surface as `desc` describes it: size, pixel format (the display's
    // when not given) and source colour key.
    QF_ddSurface(_QF_DisplayDeviceI* device, const DDSURFACEDESC& desc, const char* name);
    QF_ddSurface(_QF_DisplayDeviceI* device, int width, int height, const QF_PixelFormat& format,
                 const char* name);
    ~QF_ddSurface() override;

    // --- creation; each returns null on failure ------------------------------
    static QF_ddSurface* create(_QF_DisplayDeviceI* device, const DDSURFACEDESC* desc,
                                const char* name);
    // An off-screen surface; the format comes from `formatSource` when
    // `format` is null.
    static QF_ddSurface* createOffscreen(_QF_DisplayDeviceI* device, int width, int height,
                                         const QF_PixelFormat* format, bool useKey,
                                         std::uint32_t key, const char* name,
                                         QF_ddSurface* formatSource);
    // An off-screen surface in the pixel format of `source`, on its display
    // device, named "copiedSurface".
    static QF_ddSurface* createCompatible(QF_ddSurface* source, int width, int height, bool useKey,
                                          std::uint32_t key);

    // --- blits: 0 on success, else a DDERR_ code ----------------------------
    int hasBackBuffer() override { return 0; }
    // Copies `srcRect` of `source` (null: all of it) to `dstRect` (null: all
    // of this surface), stretching when the sizes differ. DDBLT_KEYSRC skips
    // the source's key pixels. Both rectangles are clipped to their surfaces.
    int bltRectangle(QF_ddSurface* source, const RECT* srcRect, const RECT* dstRect,
                     std::uint32_t flags) override;
    // As bltRectangle; DDBLT_COLORFILL fills `dstRect` with fx->fillColor.
    virtual int bltRegular2(const RECT* dstRect, QF_ddSurface* source, const RECT* srcRect,
                            std::uint32_t flags, const DDBLTFX* fx);

    void blt(QF_ddSurface* source, int x, int y, int sx, int sy, int w, int h, bool transparent);
    void bltScaled(QF_ddSurface* source, int x, int y, int w, int h, int sx, int sy, int sw,
                   int sh);
    // Covers (x, y, w, h) with tiles of (sx, sy, tw, th); tiles at the right
    // and bottom edges are cut to what is left of the area.
    void bltTiled(QF_ddSurface* source, int x, int y, int w, int h, int sx, int sy, int tw, int th,
                  bool transparent);
    int fillRect(const RECT* rect, std::uint32_t pixel);
    int fillSurface(const QF_Colour& colour);

    // --- direct pixel work ---------------------------------------------------
    // mode 1 brightens by 1 + k/10, mode 2 darkens by 5/k, k = amount / 10
    // (at most 99; nothing when 0). The area is clipped to the surface.
    void adjustBrightness(int x, int y, int w, int h, unsigned amount, int mode);
    // `colour` has red in the low byte; see qf::pixels::blendSquare.
    void blendSquare(int x, int y, std::uint32_t colour, int size, float alpha);
    // Each of `squares` in turn as blendSquare draws it; the pixel format's
    // work is done once for all of them.
    void blendSquares(const qf::pixels::Square* squares, std::size_t count);
    // One raw pixel per column of `row` into `out` (getWidth() values).
    void readRow(int row, std::uint32_t* out);
    // Text in a box in the built-in system font (text.cpp); a bitmap font
    // draws itself (QF_BitmapFontI::drawText).
    void drawText(int x, int y, int boxWidth, int boxHeight, const QF_String* text,
                  const QF_Colour& colour, std::uint32_t unusedPixel, int horizontalAlign,
                  int verticalAlign, bool cursor);

    // Direct pixel access; `pitch` receives the bytes per row. Pixels may
    // be changed only between lock and unlock.
    std::uint8_t* lock(int* pitch);
    void unlock() { touch(); }

    // Makes the pixels again in the display's current format; the content
    // is lost, the size and the colour key stay.
    void recreate();
    // Takes `pixels` (rows of getPitch() bytes in the surface's format, top
    // row first) as its own, leaving `pixels` empty; false, taking nothing,
    // when they are not of the surface's size.
    bool adoptPixels(qf::pixels::PixelBuffer& pixels);
    // Non-zero when the display's format no longer matches the primary.
    int isLost() const;
    // DD_OK, or DDERR_WRONGMODE while the surface stays lost.
    int restore() { return isLost() ? DDERR_WRONGMODE : DD_OK; }

    // --- drawing kept to the end of the frame (draw_recorder.h) --------------
    // From now on blits, fills, brightness, blending and external drawing
    // into this surface are kept and done by endFrame.
    void startRecording();
    bool isRecording() const { return recording_ != nullptr; }
    // Draws what is kept, and says what may have changed since the last
    // frame (draw_recorder.h); without recording, anything may have.
    qf::frame::FrameEnd endFrame();
    // Keeps an operation of another drawer (see DrawOp::replay); false when
    // this surface does not record, and the caller draws at once.
    bool recordExternal(const qf::frame::DrawOp& op, const RECT& written);
    // Done by the recorder: one kept operation, drawn now, only inside
    // `clip` when one is given.
    void replay(const qf::frame::DrawOp& op, const RECT* clip = nullptr);
    // The same, only inside `clips` (`count` rectangles that never overlap)
    // and, with a `hole`, not inside it.
    void replay(const qf::frame::DrawOp& op, const RECT* clips, std::size_t count,
                const RECT* hole = nullptr);
    qf::frame::DrawRecorder* pinnedBy() const { return pinnedBy_; }
    void pin(qf::frame::DrawRecorder* recorder) { pinnedBy_ = recorder; }
    // Unique over the run: a surface made at a freed one's address has
    // another.
    std::uint64_t getVersion() const { return version_; }
    // A number never handed out before, for versions of pictures.
    static std::uint64_t nextVersion();

    _QF_DisplayDeviceI* getDisplayDevice() const { return device_; }
    const char* getName() const { return name_.c_str(); }
    // The size in the picture's units, in which every operation above takes
    // its places.
    int getWidth() const { return width_ / scale_; }
    int getHeight() const { return height_ / scale_; }
    // Pixels for each unit: the surface keeps its size and holds that many
    // times the pixels, each drawing mapped onto them (1 by default). The
    // content is lost.
    void setScale(int scale);
    int getScale() const { return scale_; }
    // The size of the pixels themselves, which lock() and pixels() give.
    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    int getPitch() const { return pitch_; }
    const QF_PixelFormat& getPixelFormat() const { return desc_.pixelFormat; }
    // The depth the pixels were made at.
    int getCreatedDepth() const { return desc_.pixelFormat.bitsPerPixel; }
    const DDSURFACEDESC& getDescription() const { return desc_; }
    const std::uint8_t* pixels() const {
        settle();
        return pixels_.data();
    }
    bool hasKey() const { return (desc_.flags & DDSD_CKSRCBLT) != 0; }
    std::uint32_t getKey() const { return desc_.srcKey.low; }
    void setKey(bool hasKey, std::uint32_t key);

protected:
    // Both blit operations: log, depth check, blit, one retry after a loss.
    int blitLogged(const char* operation, const RECT* dstRect, QF_ddSurface* source,
                   const RECT* srcRect, std::uint32_t flags, const DDBLTFX* fx);
    // The software blitter behind both blit operations.
    int blitPixels(const RECT* dstRect, QF_ddSurface* source, const RECT* srcRect,
                   std::uint32_t flags, const DDBLTFX* fx);
    // Re-makes this surface when the display's depth is not its own.
    void checkDepth();
    // Marks the pixels as changed; a recorder still to read them draws first.
    void touch() {
        if (pinnedBy_) releasePin();
        version_ = nextVersion();
    }
    void releasePin();
    bool recording() const { return recording_ && !replaying_; }
    // Reading or writing the pixels directly: what is kept is drawn first.
    void settle() const;
    // True when keyed blits from this surface may copy its cached opaque
    // runs: the pixels were seen unchanged by an earlier keyed blit.
    bool keyRunsReady();
    // True when (x, y, w, h), inside the surface, holds one pixel value
    // only, which goes to `pixel`; the answer is kept for the pixels' version.
    bool uniformPixel(int x, int y, int w, int h, std::uint32_t* pixel);

    _QF_DisplayDeviceI* device_;
    std::string name_;
    DDSURFACEDESC desc_;
    int scale_ = 1;
    // In pixels: the size times the scale.
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    qf::pixels::PixelBuffer pixels_;
    qf::pixels::ChannelSet channels_;
    std::uint64_t version_ = 1;
    std::uint64_t seenByKeyedBlit_ = 0;
    std::uint64_t runsVersion_ = 0;
    qf::pixels::KeyRuns keyRuns_;
    struct Uniform {
        std::uint64_t version = 0;
        int x = 0, y = 0, w = 0, h = 0;
        std::uint32_t pixel = 0;
        bool one = false;
    };
    Uniform uniform_;
    std::unique_ptr<qf::frame::SurfaceRecording> recording_;  // surface_recording.h
    qf::frame::DrawRecorder* pinnedBy_ = nullptr;
    bool replaying_ = false;

private:
    // Keeps `squares` (those within `bounds`) as one operation.
    void recordBatch(const qf::pixels::Square* squares, std::size_t count, const RECT& bounds);
    // Draws a kept batch of squares, only inside `clips` (all of it when
    // there are none) and not inside `hole`.
    void replayBatch(const qf::frame::DrawOp& op, const RECT* clips, std::size_t count,
                     const RECT* hole = nullptr);
    // Where a blended square must lie wholly: the picture's own bounds, and
    // never past this surface's.
    RECT squareBounds() const;
    // Blends the pixels of `part` (on the surface) toward `colour`.
    void blendPixels(const RECT& part, std::uint32_t colour, float alpha);
    void allocate();
    int fillPixels(const RECT* rect, std::uint32_t pixel);
    int copyPixels(const RECT& dstRect, QF_ddSurface* source, const RECT& srcRect, bool keyed);
    int stretchPixels(const RECT& dstRect, QF_ddSurface* source, const RECT& srcRect, bool keyed);
};
