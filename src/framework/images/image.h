// Images: pixel data in memory, independent of the display. A static image
// is one DIB with its palettes and colour key; animated images (see
// animated_image.h) are lists of frames.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/core/object.h"
#include "framework/core/rect.h"
#include "framework/images/dib_section.h"
#include "framework/images/palette.h"

class QF_Compression;
class RecordReader;
class RecordWriter;

class QF_ImageI : public QF_Implementation {
public:
    // Writes the image's record; false when the stream failed.
    virtual bool write(std::FILE* stream) = 0;
    // Reads a palette set record and installs it; the caller owns the
    // returned previous set.
    virtual QF_PaletteSetI* readPaletteSet(std::FILE* stream) = 0;
    // Installs `set` (taking it); the caller owns the returned set.
    virtual QF_PaletteSetI* setPaletteSet(QF_PaletteSetI* set) = 0;
    virtual int isAnimated() const = 0;
    virtual void setCodec(QF_Compression* codec) = 0;
    virtual QF_Compression* codec() const = 0;
    // Hands the palette set to the caller and forgets it.
    virtual QF_PaletteSetI* takePaletteSet() = 0;
    virtual QF_PaletteSetI* paletteSet() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int isPaletted() const = 0;
    virtual int bitsPerPixel() const = 0;
    virtual int hasColourKey() const = 0;
    virtual void colourKeyColour(QF_Colour* out) const = 0;
    virtual std::uint32_t colourKeyIndex() const = 0;
    virtual void setColourKeyColour(QF_Colour colour) = 0;
    virtual void setColourKeyIndex(std::uint32_t index) = 0;
    virtual void clearColourKey() = 0;
};

// The codec a record's pixels are read with: none for raw data, else the
// one handed down, else the one registered under the record's own id.
QF_Compression* decideCodec(std::uint32_t packed, std::uint32_t codecId, QF_Compression* handed);

class QF_StaticImageI : public QF_ImageI {
public:
    QF_StaticImageI() = default;
    // Wraps a DIB; an 8-bit one gets a palette set of its colour table.
    explicit QF_StaticImageI(std::unique_ptr<DIB_Section> dib);
    ~QF_StaticImageI() override;

    // Reads a static image record; `handed` is the codec of the caller.
    static std::unique_ptr<QF_StaticImageI> read(RecordReader& in, QF_Compression* handed);
    bool writeRecord(RecordWriter& out, QF_Compression* handed) const;

    bool write(std::FILE* stream) override;
    QF_PaletteSetI* readPaletteSet(std::FILE* stream) override;
    QF_PaletteSetI* setPaletteSet(QF_PaletteSetI* set) override;
    int isAnimated() const override { return 0; }
    void setCodec(QF_Compression* codec) override { codec_ = codec; }
    QF_Compression* codec() const override { return codec_; }
    QF_PaletteSetI* takePaletteSet() override { return paletteSet_.release(); }
    QF_PaletteSetI* paletteSet() const override { return paletteSet_.get(); }
    int width() const override { return dib_ ? dib_->width() : 0; }
    int height() const override { return dib_ ? dib_->height() : 0; }
    int isPaletted() const override { return bitsPerPixel() == 8 ? 1 : 0; }
    int bitsPerPixel() const override { return dib_ ? dib_->bitsPerPixel() : 0; }
    int hasColourKey() const override { return keyFlag_ ? 1 : 0; }
    void colourKeyColour(QF_Colour* out) const override {
        if (out) *out = keyColour_;
    }
    std::uint32_t colourKeyIndex() const override { return keyIndex_; }
    void setColourKeyColour(QF_Colour colour) override {
        keyColour_ = colour;
        keyFlag_ = true;
    }
    void setColourKeyIndex(std::uint32_t index) override {
        keyIndex_ = index;
        keyFlag_ = true;
    }
    void clearColourKey() override { keyFlag_ = false; }

    // The pixels, or null when the image has none.
    DIB_Section* dib() const { return dib_.get(); }

private:
    std::unique_ptr<DIB_Section> dib_;
    std::unique_ptr<QF_PaletteSetI> paletteSet_;
    QF_Colour keyColour_;
    std::uint32_t keyIndex_ = 0;
    bool keyFlag_ = false;
    QF_Compression* codec_ = nullptr;
};

// Forwards to its implementation, which it does not own: the image table
// owns the images it loads.
class QF_Image : public QF_Object {
public:
    bool write(std::FILE* stream);
    QF_PaletteSetI* readPaletteSet(std::FILE* stream);
    QF_PaletteSetI* setPaletteSet(QF_PaletteSetI* set);
    int isAnimated() const;
    void setCodec(QF_Compression* codec);
    QF_Compression* codec() const;
    QF_PaletteSetI* takePaletteSet();
    QF_PaletteSetI* paletteSet() const;
    int width() const;
    int height() const;
    int isPaletted() const;
    int bitsPerPixel() const;
    int hasColourKey() const;
    void colourKeyColour(QF_Colour* out) const;
    std::uint32_t colourKeyIndex() const;
    void setColourKeyColour(QF_Colour colour);
    void setColourKeyIndex(std::uint32_t index);
    void clearColourKey();

protected:
    QF_ImageI* impl() const { return implOf<QF_ImageI>(this); }
};

class QF_StaticImage : public QF_Image {};

// Reads one image record at the stream's position: a static or animated
// image by its tag, or null.
QF_ImageI* readImageRecord(std::FILE* stream, QF_Compression* codec);
QF_ImageI* readImageRecord(RecordReader& in, QF_Compression* codec);
