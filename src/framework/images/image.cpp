/*
 * Reads and writes image records and gives images their palettes, colour key and codec.
 * readImageRecord peeks at the leading tag, rewinds and lets the static or animated reader take
 * the whole record. The static reader takes its fields in the order writeRecord puts them, so the
 * two have to change together. Palette sets cross the interface as raw pointers that carry
 * ownership, and the handle methods at the end pass calls on to the implementation.
 */
#include "framework/images/image.h"

#include "framework/images/animated_image.h"
#include "framework/images/compression.h"
#include "framework/images/record_stream.h"

namespace {
// The tags are part of the stored format and select the reader; changing one makes existing
// records unreadable.
constexpr std::uint32_t kStaticTag = 5;
constexpr std::uint32_t kAnimatedTag = 6;
constexpr std::uint32_t kVersion = 1;
}  // namespace

// A null result means raw data, but it also results when packed data names an id that find does
// not know and no codec was handed down.
QF_Compression* decideCodec(std::uint32_t packed, std::uint32_t codecId, QF_Compression* handed) {
    if (!packed) return nullptr;
    if (handed) return handed;
    return QF_Compression::find(codecId);
}

QF_StaticImageI::QF_StaticImageI(std::unique_ptr<DIB_Section> dib) : dib_(std::move(dib)) {
    // Tests the member, since the parameter of the same purpose is already empty after the move.
    if (dib_ && dib_->bitsPerPixel() == 8) paletteSet_ = std::make_unique<QF_PaletteSetI>(*dib_);
}

QF_StaticImageI::~QF_StaticImageI() = default;

// Never returns null. A wrong tag or a refused budget gives an image without pixels, so callers
// have to look at dib().
std::unique_ptr<QF_StaticImageI> QF_StaticImageI::read(RecordReader& in, QF_Compression* handed) {
    auto image = std::make_unique<QF_StaticImageI>();
    if (in.u32() != kStaticTag || !in.spend(ReadBudget::kObject)) return image;
    in.u32();  // version
    const std::uint32_t packed = in.u32();
    const std::uint32_t codecId = in.u32();
    // Kept in the image as well as used for the pixels below, so a later write packs with the same
    // codec.
    image->codec_ = decideCodec(packed, codecId, handed);
    std::uint8_t key[4];
    in.read(key, sizeof key);
    image->keyColour_ = QF_Colour{key[0], key[1], key[2], key[3]};
    image->keyIndex_ = in.u32();
    image->keyFlag_ = in.u32() != 0;
    // Each optional part follows a flag of its own, palette set first; a zero flag leaves the
    // member null and takes nothing more from the stream.
    if (in.u32() != 0) image->paletteSet_ = QF_PaletteSetI::read(in);
    if (in.u32() != 0) image->dib_ = DIB_Section::readBlock(in, image->codec_);
    return image;
}

bool QF_StaticImageI::writeRecord(RecordWriter& out, QF_Compression* handed) const {
    // A DIB without bitmap counts as no pixels, so it is written as a zero flag with no block
    // after it.
    const bool pixels = dib_ && dib_->hasBitmap();
    // Pictures the byte planes cannot hold whole are written raw.
    QF_Compression* codec = pixels && dib_->planesDropPixels() ? nullptr : codec_;
    out.u32(kStaticTag);
    out.u32(kVersion);
    // Flag and id describe the codec chosen above, not codec_, so a picture that has to stay raw
    // is also marked raw and is read back without a codec.
    out.u32(codec ? 1 : 0);
    out.u32(codec ? codec->id() : 0);
    const std::uint8_t key[4] = {keyColour_.blue, keyColour_.green, keyColour_.red,
                                 keyColour_.reserved};
    out.write(key, sizeof key);
    out.u32(keyIndex_);
    out.u32(keyFlag_ ? 1 : 0);
    out.u32(paletteSet_ ? 1 : 0);
    if (paletteSet_) paletteSet_->write(out);
    out.u32(pixels ? 1 : 0);
    // A reader hands nested records its own codec, which then wins.
    if (pixels) return dib_->writeBlock(out, codec ? (handed ? handed : codec) : nullptr);
    return out.ok();
}

bool QF_StaticImageI::write(std::FILE* stream) {
    RecordWriter out(stream);
    // A record written on its own has no outer codec, so its pixels are packed with the image's
    // own.
    return writeRecord(out, nullptr);
}

QF_PaletteSetI* QF_StaticImageI::readPaletteSet(std::FILE* stream) {
    RecordReader in(stream);
    // release() passes the new set to setPaletteSet, which installs it; the set it replaces goes
    // back to the caller.
    return setPaletteSet(QF_PaletteSetI::read(in).release());
}

QF_PaletteSetI* QF_StaticImageI::setPaletteSet(QF_PaletteSetI* set) {
    // Installing the set already held must change nothing. Going on would return the same pointer
    // the image keeps, giving it two owners. A different set, or null to clear, replaces the old
    // one.
    if (set == paletteSet_.get()) return nullptr;
    QF_PaletteSetI* previous = paletteSet_.release();
    paletteSet_.reset(set);
    return previous;
}

QF_ImageI* readImageRecord(RecordReader& in, QF_Compression* codec) {
    const std::int64_t start = in.tell();
    const std::uint32_t tag = in.u32();
    // Both readers expect to read the tag themselves. For an unknown tag the rewind also leaves
    // the stream at the start of the record.
    in.seek(start);
    // The caller takes ownership of the raw pointer.
    if (tag == kStaticTag) return QF_StaticImageI::read(in, codec).release();
    if (tag == kAnimatedTag) return QF_AnimatedImageI::read(in, codec).release();
    return nullptr;
}

QF_ImageI* readImageRecord(std::FILE* stream, QF_Compression* codec) {
    RecordReader in(stream);
    return readImageRecord(in, codec);
}

// The handle forwards every operation; without an implementation it does
// nothing and answers 0.
bool QF_Image::write(std::FILE* s) { return impl() && impl()->write(s); }
QF_PaletteSetI* QF_Image::readPaletteSet(std::FILE* s) {
    return impl() ? impl()->readPaletteSet(s) : nullptr;
}
QF_PaletteSetI* QF_Image::setPaletteSet(QF_PaletteSetI* set) {
    // Without an implementation the set is not taken over and stays with the caller.
    return impl() ? impl()->setPaletteSet(set) : nullptr;
}
int QF_Image::isAnimated() const { return impl() ? impl()->isAnimated() : 0; }
void QF_Image::setCodec(QF_Compression* c) {
    if (impl()) impl()->setCodec(c);
}
QF_Compression* QF_Image::codec() const { return impl() ? impl()->codec() : nullptr; }
QF_PaletteSetI* QF_Image::takePaletteSet() { return impl() ? impl()->takePaletteSet() : nullptr; }
QF_PaletteSetI* QF_Image::paletteSet() const { return impl() ? impl()->paletteSet() : nullptr; }
int QF_Image::width() const { return impl() ? impl()->width() : 0; }
int QF_Image::height() const { return impl() ? impl()->height() : 0; }
int QF_Image::isPaletted() const { return impl() ? impl()->isPaletted() : 0; }
int QF_Image::bitsPerPixel() const { return impl() ? impl()->bitsPerPixel() : 0; }
int QF_Image::hasColourKey() const { return impl() ? impl()->hasColourKey() : 0; }
void QF_Image::colourKeyColour(QF_Colour* out) const {
    // Without an implementation `out` is left untouched.
    if (impl()) impl()->colourKeyColour(out);
}
// 0 is also a possible key index, so hasColourKey has to tell whether a key is set.
std::uint32_t QF_Image::colourKeyIndex() const { return impl() ? impl()->colourKeyIndex() : 0; }
void QF_Image::setColourKeyColour(QF_Colour c) {
    if (impl()) impl()->setColourKeyColour(c);
}
void QF_Image::setColourKeyIndex(std::uint32_t i) {
    if (impl()) impl()->setColourKeyIndex(i);
}
void QF_Image::clearColourKey() {
    if (impl()) impl()->clearColourKey();
}
