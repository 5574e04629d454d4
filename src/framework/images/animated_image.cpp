/*
 * Loads, saves and builds images made of several frames. A frame either borrows a common sheet and
 * marks a rectangle of it, or owns a picture; empty slots are null and keep the numbering. Reading
 * and writing mirror one another field by field, so a change to one needs the same change in the
 * other. When there is a sheet, palettes and colour keys are passed on to it; otherwise the
 * palette set stays here and keys go to the frames' pictures. The outer handles point at frame
 * objects that the implementation owns.
 */
#include "framework/images/animated_image.h"

#include <algorithm>
#include <limits>

#include "framework/images/compression.h"
#include "framework/images/record_stream.h"

namespace {
// The tags are checked when a record is read, while the version is written but skipped on reading.
constexpr std::uint32_t kAnimatedTag = 6;
constexpr std::uint32_t kFrameTag = 7;
constexpr std::uint32_t kVersion = 1;

// Both ends are inclusive, so 0 to 31 gives 32, and an end one below the start gives 0. The 64-bit
// difference lets extreme rectangles saturate at the limits of int.
int span(std::int32_t from, std::int32_t to) {
    const std::int64_t n = std::int64_t{to} - from + 1;
    return static_cast<int>(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
}  // namespace

QF_ImageFrameI::QF_ImageFrameI(QF_AnimatedImageI* parent, bool wholeImage, const RECT& rect,
                               QF_StaticImageI* image, std::unique_ptr<QF_StaticImageI> ownImage)
    : parent_(parent),
      wholeImage_(wholeImage),
      rect_(rect),
      image_(image),
      ownImage_(std::move(ownImage)) {
    // A picture of its own replaces whatever image was passed in. The member is tested because the
    // parameter has already been moved from.
    if (ownImage_) image_ = ownImage_.get();
}

QF_ImageFrameI::~QF_ImageFrameI() = default;

int QF_ImageFrameI::width() const {
    if (wholeImage_) return image_ ? image_->width() : 0;
    return span(rect_.left, rect_.right);
}

int QF_ImageFrameI::height() const {
    if (wholeImage_) return image_ ? image_->height() : 0;
    return span(rect_.top, rect_.bottom);
}

std::unique_ptr<QF_ImageFrameI> QF_ImageFrameI::read(RecordReader& in, QF_Compression* codec,
                                                     QF_AnimatedImageI* parent,
                                                     QF_StaticImageI* sheet) {
    // A record that is not a frame leaves its slot empty.
    if (in.u32() != kFrameTag) return nullptr;
    in.u32();  // version
    const bool whole = in.u32() != 0;
    RECT rect;
    rect.left = in.i32();
    rect.top = in.i32();
    rect.right = in.i32();
    rect.bottom = in.i32();
    const bool owns = in.u32() != 0;
    const bool present = in.u32() != 0;
    std::unique_ptr<QF_StaticImageI> own;
    // A nested image follows only when both flags are set; writeRecord gives the two the same
    // value.
    if (owns && present) own = QF_StaticImageI::read(in, codec);
    // std::move is only a cast here and the move happens inside make_unique, so testing `own` in
    // the same call is sound. A frame left without a picture falls back to the sheet.
    return std::make_unique<QF_ImageFrameI>(parent, whole, rect, own ? nullptr : sheet,
                                            std::move(own));
}

bool QF_ImageFrameI::writeRecord(RecordWriter& out, QF_Compression* codec) const {
    out.u32(kFrameTag);
    out.u32(kVersion);
    out.u32(wholeImage_ ? 1 : 0);
    out.i32(rect_.left);
    out.i32(rect_.top);
    out.i32(rect_.right);
    out.i32(rect_.bottom);
    out.u32(ownImage_ ? 1 : 0);
    out.u32(ownImage_ ? 1 : 0);
    if (ownImage_) return ownImage_->writeRecord(out, codec);
    return out.ok();
}

QF_AnimatedImageI::QF_AnimatedImageI() = default;
QF_AnimatedImageI::~QF_AnimatedImageI() = default;

std::unique_ptr<QF_AnimatedImageI> QF_AnimatedImageI::read(RecordReader& in,
                                                           QF_Compression* handed) {
    if (in.u32() != kAnimatedTag || !in.spend(ReadBudget::kObject)) return nullptr;
    auto image = std::make_unique<QF_AnimatedImageI>();
    in.u32();  // version
    const std::uint32_t packed = in.u32();
    const std::uint32_t codecId = in.u32();
    image->codec_ = decideCodec(packed, codecId, handed);
    std::uint8_t key[4];
    in.read(key, sizeof key);
    image->keyColour_ = QF_Colour{key[0], key[1], key[2], key[3]};
    image->keyIndex_ = in.u32();
    image->frameRate_ = in.i32();
    image->keyFlag_ = in.u32() != 0;
    if (in.u32() != 0) image->paletteSet_ = QF_PaletteSetI::read(in);
    // The sheet has to be read before the frames, because they are handed its pointer as they are
    // created.
    if (in.u32() != 0) {
        image->ownSheet_ = QF_StaticImageI::read(in, image->codec_);
        image->sheet_ = image->ownSheet_.get();
    }
    image->columns_ = in.i32();
    const std::int32_t count = in.i32();
    // Slots past the end of the stream would all read as empty, so the
    // count shrinks to the slots the stream holds.
    for (std::int32_t i = 0; i < count && in.spend(ReadBudget::kObject); ++i) {
        const bool present = in.u32() != 0;
        // The check comes after the flag is read, so a flag cut off by the end of the stream adds
        // no slot: a count of 1000 with data for 12 slots gives 12 frames.
        if (in.ranShort()) break;
        if (present) {
            image->frames_.push_back(
                QF_ImageFrameI::read(in, image->codec_, image.get(), image->sheet_));
        } else {
            image->frames_.emplace_back();
        }
    }
    return image;
}

std::unique_ptr<QF_AnimatedImageI> QF_AnimatedImageI::fromSheet(QF_StaticImageI* sheet, int columns,
                                                                int frameWidth, int frameHeight,
                                                                int frameCount) {
    // `columns` is a divisor below, so it must be positive. A count of 0 is accepted and gives an
    // image without frames.
    if (!sheet || columns <= 0 || frameCount < 0) return nullptr;
    auto image = std::make_unique<QF_AnimatedImageI>();
    image->sheet_ = sheet;
    image->columns_ = columns;
    sheet->colourKeyColour(&image->keyColour_);
    image->keyIndex_ = sheet->colourKeyIndex();
    image->keyFlag_ = sheet->hasColourKey() != 0;
    for (int i = 0; i < frameCount; ++i) {
        // With 4 columns and 32 by 48 frames, slot 5 gets left 32, top 48, right 63 and bottom 95.
        // The products are made in 64 bits so that they cannot overflow int.
        const std::int64_t left = std::int64_t{i % columns} * frameWidth;
        const std::int64_t top = std::int64_t{i / columns} * frameHeight;
        RECT r;
        r.left = static_cast<std::int32_t>(left);
        r.top = static_cast<std::int32_t>(top);
        r.right = static_cast<std::int32_t>(left + frameWidth - 1);
        r.bottom = static_cast<std::int32_t>(top + frameHeight - 1);
        image->frames_.push_back(
            std::make_unique<QF_ImageFrameI>(image.get(), false, r, sheet, nullptr));
    }
    return image;
}

bool QF_AnimatedImageI::writeRecord(RecordWriter& out, QF_Compression* handed) const {
    // Without a codec of its own the image passes null down, even if one was handed in; otherwise
    // the handed codec goes before its own.
    QF_Compression* nested = codec_ ? (handed ? handed : codec_) : nullptr;
    out.u32(kAnimatedTag);
    out.u32(kVersion);
    out.u32(codec_ ? 1 : 0);
    out.u32(codec_ ? codec_->id() : 0);
    const std::uint8_t key[4] = {keyColour_.blue, keyColour_.green, keyColour_.red,
                                 keyColour_.reserved};
    out.write(key, sizeof key);
    out.u32(keyIndex_);
    out.i32(frameRate_);
    out.u32(keyFlag_ ? 1 : 0);
    out.u32(paletteSet_ ? 1 : 0);
    if (paletteSet_) paletteSet_->write(out);
    // A borrowed sheet is written too, so an image made by fromSheet owns its sheet when read
    // back.
    out.u32(sheet_ ? 1 : 0);
    bool ok = true;
    if (sheet_) ok = sheet_->writeRecord(out, nested);
    out.i32(columns_);
    out.i32(frameCount());
    for (const auto& frame : frames_) {
        out.u32(frame ? 1 : 0);
        // The write stands before `&& ok` so that later frames are still written after one has
        // failed.
        if (frame) ok = frame->writeRecord(out, nested) && ok;
    }
    return ok && out.ok();
}

bool QF_AnimatedImageI::write(std::FILE* stream) {
    RecordWriter out(stream);
    return writeRecord(out, nullptr);
}

QF_PaletteSetI* QF_AnimatedImageI::readPaletteSet(std::FILE* stream) {
    RecordReader in(stream);
    return setPaletteSet(QF_PaletteSetI::read(in).release());
}

QF_PaletteSetI* QF_AnimatedImageI::setPaletteSet(QF_PaletteSetI* set) {
    // Takes ownership of `set`. The old set is released before the comparison so that passing in
    // the set already held neither deletes it nor lets the reset below do so. With a sheet the new
    // set goes there and the sheet's answer is returned; otherwise the result is null.
    QF_PaletteSetI* own = paletteSet_.release();
    if (own != set) delete own;
    if (sheet_) return sheet_->setPaletteSet(set);
    paletteSet_.reset(set);
    return nullptr;
}

QF_PaletteSetI* QF_AnimatedImageI::takePaletteSet() {
    // The caller becomes the owner of the result. With a sheet, a set held here is discarded and
    // the sheet's is handed over.
    if (sheet_) {
        paletteSet_.reset();
        return sheet_->takePaletteSet();
    }
    return paletteSet_.release();
}

QF_PaletteSetI* QF_AnimatedImageI::paletteSet() const {
    return sheet_ ? sheet_->paletteSet() : paletteSet_.get();
}

void QF_AnimatedImageI::adoptSheet(std::unique_ptr<QF_StaticImageI> sheet) {
    // Any sheet owned before is destroyed. Frames keep the pointer they were built with, so adopt
    // the sheet before making frames that borrow it.
    ownSheet_ = std::move(sheet);
    sheet_ = ownSheet_.get();
}

QF_ImageFrameI* QF_AnimatedImageI::frame(int index) const {
    return index >= 0 && index < frameCount() ? frames_[index].get() : nullptr;
}

// Size, palette and depth queries rest on this frame, so an empty slot 0 does not make them report
// 0.
QF_ImageFrameI* QF_AnimatedImageI::firstFrame() const {
    for (const auto& f : frames_) {
        if (f) return f.get();
    }
    return nullptr;
}

int QF_AnimatedImageI::width() const { return firstFrame() ? firstFrame()->width() : 0; }
int QF_AnimatedImageI::height() const { return firstFrame() ? firstFrame()->height() : 0; }

int QF_AnimatedImageI::isPaletted() const {
    QF_ImageFrameI* f = firstFrame();
    return f && f->image() ? f->image()->isPaletted() : 0;
}

int QF_AnimatedImageI::bitsPerPixel() const {
    QF_ImageFrameI* f = firstFrame();
    return f && f->image() ? f->image()->bitsPerPixel() : 0;
}

template <class F>
void QF_AnimatedImageI::forEachImage(F f) {
    // Frames cut from a sheet share one image, so it is visited once here and not once per frame.
    if (sheet_) {
        f(sheet_);
        return;
    }
    for (const auto& frame : frames_) {
        if (frame && frame->image()) f(frame->image());
    }
}

void QF_AnimatedImageI::setCodec(QF_Compression* codec) {
    codec_ = codec;
    if (sheet_) sheet_->setCodec(codec);
    for (const auto& frame : frames_) {
        // Frames that borrow the sheet are passed over, as it was set above; pictures owned by
        // frames are set even when there is a sheet.
        if (frame && frame->ownsImage()) frame->image()->setCodec(codec);
    }
}

void QF_AnimatedImageI::setColourKeyColour(QF_Colour colour) {
    keyColour_ = colour;
    keyFlag_ = true;
    forEachImage([&](QF_StaticImageI* image) { image->setColourKeyColour(colour); });
}

void QF_AnimatedImageI::setColourKeyIndex(std::uint32_t index) {
    keyIndex_ = index;
    keyFlag_ = true;
    forEachImage([&](QF_StaticImageI* image) { image->setColourKeyIndex(index); });
}

void QF_AnimatedImageI::clearColourKey() {
    // The stored colour and index stay as they were; only the flag says that no key is in use.
    keyFlag_ = false;
    forEachImage([](QF_StaticImageI* image) { image->clearColourKey(); });
}

int QF_ImageFrame::width() const {
    auto* f = implOf<QF_ImageFrameI>(this);
    return f ? f->width() : 0;
}

int QF_ImageFrame::height() const {
    auto* f = implOf<QF_ImageFrameI>(this);
    return f ? f->height() : 0;
}

QF_AnimatedImage::~QF_AnimatedImage() {
    // The frame handles point at frames owned by the implementation, so they go before it is
    // deleted.
    frames_.clear();
    delete getImplementation();
}

QF_AnimatedImage* QF_AnimatedImage::create(QF_Image* sheet, int columns, int frameWidth,
                                           int frameHeight, int frameCount) {
    auto impl = QF_AnimatedImageI::fromSheet(implOf<QF_StaticImageI>(sheet), columns, frameWidth,
                                             frameHeight, frameCount);
    if (!impl) return nullptr;
    auto* handle = new QF_AnimatedImage;
    // The sheet handle is kept but not owned, and the frames use its image, so it must outlive
    // this object.
    handle->sheet_ = sheet;
    for (int i = 0; i < impl->frameCount(); ++i) {
        handle->frames_.push_back(std::make_unique<QF_ImageFrame>());
        handle->frames_.back()->attachImplementation(impl->frame(i));
    }
    handle->attachImplementation(impl.release());
    return handle;
}

QF_ImageFrame* QF_AnimatedImage::frame(int index) const {
    return index >= 0 && index < static_cast<int>(frames_.size()) ? frames_[index].get() : nullptr;
}
