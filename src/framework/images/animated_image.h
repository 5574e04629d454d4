// Multi-frame images: frames cut from a sheet through their rectangles, or
// frames carrying pictures of their own.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "framework/images/image.h"

class QF_AnimatedImageI;

class QF_ImageFrameI : public QF_Implementation {
public:
    QF_ImageFrameI(QF_AnimatedImageI* parent, bool wholeImage, const RECT& rect,
                   QF_StaticImageI* image, std::unique_ptr<QF_StaticImageI> ownImage);
    ~QF_ImageFrameI() override;

    // Reads a frame record; null when it is not one. Frames without an
    // image of their own use `sheet`.
    static std::unique_ptr<QF_ImageFrameI> read(RecordReader& in, QF_Compression* codec,
                                                QF_AnimatedImageI* parent, QF_StaticImageI* sheet);
    bool writeRecord(RecordWriter& out, QF_Compression* codec) const;

    // Right and bottom are inclusive.
    const RECT& rect() const { return rect_; }
    bool wholeImage() const { return wholeImage_; }
    bool ownsImage() const { return ownImage_ != nullptr; }
    QF_StaticImageI* image() const { return image_; }
    QF_AnimatedImageI* parent() const { return parent_; }
    int width() const;
    int height() const;

private:
    QF_AnimatedImageI* parent_;
    bool wholeImage_;
    RECT rect_;
    QF_StaticImageI* image_;
    std::unique_ptr<QF_StaticImageI> ownImage_;
};

class QF_AnimatedImageI : public QF_ImageI {
public:
    QF_AnimatedImageI();
    ~QF_AnimatedImageI() override;

    static std::unique_ptr<QF_AnimatedImageI> read(RecordReader& in, QF_Compression* handed);
    // Frames that are regions of `sheet` (not owned), laid out in rows of
    // `columns`; null for an unusable layout.
    static std::unique_ptr<QF_AnimatedImageI> fromSheet(QF_StaticImageI* sheet, int columns,
                                                        int frameWidth, int frameHeight,
                                                        int frameCount);
    bool writeRecord(RecordWriter& out, QF_Compression* handed) const;

    bool write(std::FILE* stream) override;
    QF_PaletteSetI* readPaletteSet(std::FILE* stream) override;
    QF_PaletteSetI* setPaletteSet(QF_PaletteSetI* set) override;
    int isAnimated() const override { return 1; }
    void setCodec(QF_Compression* codec) override;
    QF_Compression* codec() const override { return codec_; }
    QF_PaletteSetI* takePaletteSet() override;
    QF_PaletteSetI* paletteSet() const override;
    int width() const override;
    int height() const override;
    int isPaletted() const override;
    int bitsPerPixel() const override;
    int hasColourKey() const override { return keyFlag_ ? 1 : 0; }
    void colourKeyColour(QF_Colour* out) const override {
        if (out) *out = keyColour_;
    }
    std::uint32_t colourKeyIndex() const override { return keyIndex_; }
    void setColourKeyColour(QF_Colour colour) override;
    void setColourKeyIndex(std::uint32_t index) override;
    void clearColourKey() override;

    int frameCount() const { return static_cast<int>(frames_.size()); }
    // The frame in slot `index`, or null for an empty or missing slot.
    QF_ImageFrameI* frame(int index) const;
    QF_ImageFrameI* firstFrame() const;
    int columns() const { return columns_; }
    int frameRate() const { return frameRate_; }
    void setFrameRate(int rate) { frameRate_ = rate; }
    QF_StaticImageI* sheet() const { return sheet_; }

    // Building an image for writing: a sheet it owns, and frames appended
    // in slot order (null for an empty slot).
    void adoptSheet(std::unique_ptr<QF_StaticImageI> sheet);
    void setColumns(int columns) { columns_ = columns; }
    void addFrame(std::unique_ptr<QF_ImageFrameI> frame) { frames_.push_back(std::move(frame)); }

private:
    // The images keys and codecs pass on to: the sheet, or every frame's.
    template <class F>
    void forEachImage(F f);

    int columns_ = 0;
    QF_StaticImageI* sheet_ = nullptr;
    std::unique_ptr<QF_StaticImageI> ownSheet_;  // a sheet read with the record
    std::deque<std::unique_ptr<QF_ImageFrameI>> frames_;
    QF_Compression* codec_ = nullptr;
    int frameRate_ = 0;
    std::unique_ptr<QF_PaletteSetI> paletteSet_;
    QF_Colour keyColour_;
    std::uint32_t keyIndex_ = 0;
    bool keyFlag_ = false;
};

class QF_ImageFrame : public QF_Object {
public:
    int width() const;
    int height() const;
};

// An animated image made from a sheet; destroys its implementation and its
// frame handles with itself.
class QF_AnimatedImage : public QF_Image {
public:
    ~QF_AnimatedImage() override;
    // Frames are regions of the sheet in rows of `columns`; null when the
    // sheet handle has no static image or the layout is unusable.
    static QF_AnimatedImage* create(QF_Image* sheet, int columns, int frameWidth, int frameHeight,
                                    int frameCount);

    QF_Image* sheet() const { return sheet_; }
    QF_ImageFrame* frame(int index) const;

private:
    QF_Image* sheet_ = nullptr;
    std::vector<std::unique_ptr<QF_ImageFrame>> frames_;
};
