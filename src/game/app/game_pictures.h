// The pictures of the whole run: the archive, the bitmap table, the eating
// animation and the three bitmap fonts, made once at start-up.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

class QF_Animation;
class QF_AnimatedBitmap;
class QF_AnimatedImage;
class QF_BitmapFont;
class QF_BitmapTable;
class QF_DisplayDevice;
namespace velmora {

struct CPictureSource;
class CSettingsStore;

class CGamePictures {
public:
    // Reads the language choice from `store`, which must outlive it.
    explicit CGamePictures(const CSettingsStore& store);
    // Releases what it made in the reverse order.
    ~CGamePictures();
    CGamePictures(const CGamePictures&) = delete;
    CGamePictures& operator=(const CGamePictures&) = delete;

    // Opens "res/images.dat" and makes the bitmap table, the animation and
    // the fonts for `device`, drawn at the scale its window needs. False, with one line on standard
    // error, when the archive cannot be opened, is cut short, lacks a picture the game draws in the
    // size its place needs, or asks for more memory than there is.
    bool load(QF_DisplayDevice* device);
    // Lays the stored language (or the locale's) over the text pictures of
    // the running game, in place: the pictures of the language shown before
    // go back to English first. False, changing nothing, when the archives
    // cannot be read.
    bool showStoredLanguage();
    // Draws the pictures at the scale the main window's size now needs:
    // called whenever that size changes (going full screen or back too).
    void followWindowScale();

    QF_BitmapTable* bitmapTable() const { return bitmapTable_.get(); }
    QF_Animation* eatingAnimation() const { return animation_.get(); }
    QF_BitmapFont* boardFont() const { return boardFont_.get(); }
    QF_BitmapFont* smallFont() const { return smallFont_.get(); }
    QF_BitmapFont* largeFont() const { return largeFont_.get(); }

private:
    bool read(QF_DisplayDevice* device, const char* path, std::FILE* file);
    bool usable(const char* path) const;
    int firstUnusablePicture() const;
    QF_BitmapFont* fontOf(int picture) const;
    void release();

    const CSettingsStore& store_;
    // The archives the pictures are read from, open for the run.
    std::shared_ptr<CPictureSource> source_;
    std::unique_ptr<QF_BitmapTable> bitmapTable_;
    std::unique_ptr<QF_AnimatedImage> animatedImage_;
    std::unique_ptr<QF_AnimatedBitmap> animatedBitmap_;
    std::unique_ptr<QF_Animation> animation_;
    std::unique_ptr<QF_BitmapFont> boardFont_;
    std::unique_ptr<QF_BitmapFont> largeFont_;
    std::unique_ptr<QF_BitmapFont> smallFont_;
    // The pictures the language shown laid over the English ones.
    std::vector<int> languagePictures_;
    QF_DisplayDevice* device_ = nullptr;
    // The scale the pictures are drawn at.
    int pictureScale_ = 1;
};

}  // namespace velmora
