#include "game/app/game_pictures.h"

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/core/display_device.h"
#include "framework/images/animated_bitmap.h"
#include "framework/images/animated_image.h"
#include "framework/images/bitmap_font.h"
#include "framework/images/bitmap_table.h"
#include "framework/images/image_table.h"
#include "framework/platform/resources.h"
#include "game/common/pictures.h"
#include "game/app/language.h"
#include "game/app/picture_source.h"
#include "game/app/scaled_pictures.h"
#include "game/board/game_board.h"
#include "game/common/picture_numbers.h"
#include "game/persistence/settings_store.h"

namespace pic = velmora::picture;

namespace velmora {

namespace {

constexpr const char* kArchive = "res/images.dat";

// The eating animation: four frames side by side on one sheet.
constexpr int kEatingPicture = pic::kEatingSheet;
constexpr int kEatingColumns = 4;
constexpr int kEatingFrames = 4;
constexpr int kEatingFrameWidth = 130;
constexpr int kEatingFrameHeight = 170;

// What a picture's place asks of it beyond having pixels.
enum class Need {
    Pixels,  // any size: the game measures it where it is placed
    Cell,    // exactly one board cell: the board places pieces cell by cell
    Font,    // a glyph strip with every printable character
    Sheet,   // the eating animation's frames
};

// Both ends belong to the range, so a single picture has the same number twice.
struct PictureRange {
    int first;
    int last;
    Need need;
};

// Every picture the game draws, by its number in the archive.
constexpr PictureRange kGamePictures[] = {
    {pic::kFrameTopLeft, pic::kFrameFill, Need::Pixels},
    {pic::kResume, pic::kRecordsHover, Need::Pixels},
    {pic::kExit, pic::kCancelHover, Need::Pixels},
    {pic::kWebSite, pic::kOkHover, Need::Pixels},
    {pic::kOkDisabled, pic::kOkDisabled, Need::Pixels},
    {pic::kPlayerName, pic::kPlayerNameHover, Need::Pixels},
    {pic::kCredits, pic::kNoHover, Need::Pixels},
    {pic::kContinue, pic::kContinueDisabled, Need::Pixels},
    {pic::kRestart, pic::kHelpHover, Need::Pixels},
    {pic::kHint, pic::kHintDisabled, Need::Pixels},
    {pic::kSupport, pic::kSupportHover, Need::Pixels},
    {pic::kCheckBox, pic::kCheckBoxTicked, Need::Pixels},
    {pic::kSliderThumb, pic::kSliderFill, Need::Pixels},
    {pic::kMusicCaption, pic::kShowHelpCaption, Need::Pixels},
    {pic::kDoNotShowCaption, pic::kEnterNameCaption, Need::Pixels},
    {pic::kExitQuestion, pic::kCreditsText, Need::Pixels},
    {pic::kNoMovesMessage, pic::kTimeOverMessage, Need::Pixels},
    {pic::kLevelBeginBanner, pic::kLevelCompleteBanner, Need::Pixels},
    {pic::kRestartQuestion, pic::kRestartQuestion, Need::Pixels},
    {pic::kSettingsNotSavedMessage, pic::kNoBrowserMessage, Need::Pixels},
    {pic::kHelpTextLeft, pic::kHelpTextRight, Need::Pixels},
    {pic::kHelpControls, pic::kHelpControls, Need::Pixels},
    {pic::kTitle, pic::kTitle, Need::Pixels},
    {pic::kScorePanel, pic::kTimeBar, Need::Pixels},
    {pic::kBoardFont, pic::kLargeFont, Need::Font},
    {pic::kEditFrame, pic::kEditFrame, Need::Pixels},
    {pic::kBoardBackground, pic::kBoardBackground, Need::Pixels},
    {pic::kFirstFood, pic::kHiddenFace, Need::Cell},
    {pic::kFirstHoverFrame, pic::kFirstSparkle + pic::kSparkleFrames - 1, Need::Pixels},
    {pic::kFirstHelpSwap, pic::kFirstHelpLine + pic::kHelpFrames - 1, Need::Pixels},
    {pic::kLevelPanel, pic::kLevelPanel, Need::Pixels},
    {pic::kFirstLanguageButton, pic::kLanguageNotice, Need::Pixels},  // language choice
    {kEatingPicture, kEatingPicture, Need::Sheet},
    {pic::kModeButton, pic::kLastModePicture, Need::Pixels},
    {pic::kPausedTitle, pic::kLastPlayPicture, Need::Pixels},
    {pic::kFirstStripedAcross, pic::kLastPowerPicture, Need::Pixels},
};

constexpr int kCell = CGameBoard::kCell;

// The entry whose record lies last in the file.
int lastRecord(QF_ImageTableI& images) {
    int last = -1;
    std::int32_t offset = 0;
    for (int n = 0; n < images.count(); ++n) {
        const QF_DirectoryEntry* entry = images.dir().entry(n);
        if (entry && entry->recordOffset() > offset) {
            offset = entry->recordOffset();
            last = n;
        }
    }
    return last;
}

QF_BitmapTableI::Readers readersOf(const std::shared_ptr<CPictureSource>& source) {
    return [source](int n) { return pictureReader(*source, n); };
}

std::unique_ptr<QF_BitmapFont> makeFont(QF_BitmapTable* table, int picture, int spacing) {
    auto font = std::make_unique<QF_BitmapFont>(table ? table->getBitmap(picture) : nullptr);
    font->setSpacing(spacing);
    return font;
}

// Text the game writes in any font: digits, letters, punctuation.
bool holdsEveryPrintableGlyph(const QF_BitmapFont* font) {
    const QF_BitmapFontI* f = font ? font->font() : nullptr;
    if (!f || f->glyphHeight() <= 0) return false;
    // Codes 33 to 126, '!' to '~'. The space, 32, is left out, so a font may have no width for it.
    for (int code = 33; code < 127; ++code)
        if (f->glyph(static_cast<unsigned char>(code)).width <= 0) return false;
    return true;
}

}  // namespace

CGamePictures::CGamePictures(const CSettingsStore& store) : store_(store) {}

CGamePictures::~CGamePictures() { release(); }

QF_BitmapFont* CGamePictures::fontOf(int picture) const {
    switch (picture) {
        case pic::kBoardFont:
            return boardFont_.get();
        case pic::kSmallFont:
            return smallFont_.get();
        case pic::kLargeFont:
            return largeFont_.get();
        default:
            return nullptr;
    }
}

// The first picture the game cannot draw as its place needs, or -1.
int CGamePictures::firstUnusablePicture() const {
    auto meetsNeed = [&](int picture, Need need) {
        QF_StaticBitmap* bitmap = bitmapTable_->getBitmap(picture);
        if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) return false;
        switch (need) {
            case Need::Pixels:
                return true;
            case Need::Cell:
                return bitmap->width() == kCell && bitmap->height() == kCell;
            case Need::Font:
                return holdsEveryPrintableGlyph(fontOf(picture));
            case Need::Sheet:
                // All four frames stand in one row.
                return animatedBitmap_ && bitmap->width() >= kEatingColumns * kEatingFrameWidth &&
                       bitmap->height() >= kEatingFrameHeight;
        }
        return false;
    };
    for (const PictureRange& range : kGamePictures)
        for (int n = range.first; n <= range.last; ++n)
            if (!meetsNeed(n, range.need)) return n;
    return -1;
}

bool CGamePictures::usable(const char* path) const {
    if (!bitmapTable_) return false;
    // An archive cut off anywhere leaves some record short: pictures that
    // would show half drawn or black. Every picture was read once.
    if (!source_ || !source_->archive || source_->archive->cutShort()) {
        std::fprintf(stderr, "velmora: %s is cut short\n", path);
        return false;
    }
    const int unusable = firstUnusablePicture();
    if (unusable >= 0) {
        std::fprintf(stderr, "velmora: picture %d of %s is missing or unusable\n", unusable, path);
        return false;
    }
    return true;
}

bool CGamePictures::showStoredLanguage() {
    auto* bitmaps = implOf<QF_BitmapTableI>(bitmapTable_.get());
    if (!source_ || !source_->archive || !bitmaps) return false;
    const std::string code = runLanguage(store_, std::getenv);
    std::vector<int> laid;
    std::shared_ptr<COpenArchive> language;
    if (!code.empty()) {
        language = openLanguageArchive(source_->archive->table(), code, &laid);
        if (!language) return false;
    }
    auto source = std::make_shared<CPictureSource>();
    source->archive = source_->archive;
    source->layLanguage(std::move(language), laid);
    std::vector<int> changed = languagePictures_;
    changed.insert(changed.end(), laid.begin(), laid.end());
    // Each bitmap is refilled in place, so the controls that show it keep
    // their pointers; it reads its picture from the new language's archive
    // (or the default one) when it is next drawn.
    for (int index : changed)
        if (QF_StaticBitmapI* bitmap = bitmaps->bitmapAt(index))
            bitmap->refillFrom(pictureReader(*source, index));
    bitmaps->readFrom(readersOf(source));
    if (pictureScale_ > 1)
        useScaledPictures(bitmapTable_.get(), pictureScale_, code, laid, &changed);
    source_ = std::move(source);
    languagePictures_ = std::move(laid);
    return true;
}

void CGamePictures::followWindowScale() {
    auto* bitmaps = implOf<QF_BitmapTableI>(bitmapTable_.get());
    if (!bitmaps) return;
    int scale = chooseGameScale(device_);
    if (scale == pictureScale_) return;
    auto* eating = implOf<QF_AnimatedBitmapI>(animatedBitmap_.get());
    QF_StaticBitmapI* sheet = eating ? eating->composite() : nullptr;
    if (scale == 1 ||
        !useScaledPictures(bitmapTable_.get(), scale, runLanguage(store_, std::getenv),
                           languagePictures_, nullptr, {{kEatingPicture, sheet}})) {
        scale = 1;
        for (int n = 0; n < bitmaps->count(); ++n)
            if (QF_StaticBitmapI* bitmap = bitmaps->bitmapAt(n)) bitmap->useOwnPicture();
        if (sheet) sheet->useOwnPicture();
    }
    pictureScale_ = scale;
    if (device_) device_->setPictureScale(scale);
}

bool CGamePictures::read(QF_DisplayDevice* device, const char* path, std::FILE* file) {
    std::shared_ptr<COpenArchive> archive = COpenArchive::open(file, pic::kPictureCount);
    source_ = std::make_shared<CPictureSource>();
    source_->archive = std::move(archive);
    if (source_->archive) {
        QF_ImageTable* images = source_->archive->table();
        const std::string code = runLanguage(store_, std::getenv);
        source_->layLanguage(openLanguageArchive(images, code, &languagePictures_),
                             languagePictures_);
        bitmapTable_.reset(QF_BitmapTable::create(device, images, 1));
        if (auto* bitmaps = implOf<QF_BitmapTableI>(bitmapTable_.get())) {
            // Each picture is read once now, for its size and to find a file
            // cut short; its pixels are made when it is first drawn, at the
            // scale drawn, and not kept in the archive's table.
            bitmaps->readFrom(readersOf(source_));
            for (int n = 0; n < bitmaps->count(); ++n) bitmaps->bitmapAt(n);
            // A file cut anywhere cuts its last record: read here too when
            // the language stands in for it.
            source_->archive->read(lastRecord(*source_->archive->images()));
        }
        animatedImage_.reset(QF_AnimatedImage::create(images->getImage(kEatingPicture),
                                                      kEatingColumns, kEatingFrameWidth,
                                                      kEatingFrameHeight, kEatingFrames));
        animatedBitmap_.reset(QF_AnimatedBitmap::create(device, animatedImage_.get()));
        auto* eating = implOf<QF_AnimatedBitmapI>(animatedBitmap_.get());
        device_ = device;
        pictureScale_ = chooseGameScale(device);
        // The animation's sheet is the picture shown of its number.
        if (pictureScale_ > 1 &&
            !useScaledPictures(bitmapTable_.get(), pictureScale_, code, languagePictures_, nullptr,
                               {{kEatingPicture, eating ? eating->composite() : nullptr}}))
            pictureScale_ = 1;
        if (device) device->setPictureScale(pictureScale_);
        animation_ = std::make_unique<QF_Animation>(animatedBitmap_.get(), false);
        animation_->setFrameRate(8);
    }
    boardFont_ = makeFont(bitmapTable_.get(), pic::kBoardFont, -4);
    largeFont_ = makeFont(bitmapTable_.get(), pic::kLargeFont, -2);
    smallFont_ = makeFont(bitmapTable_.get(), pic::kSmallFont, -1);
    return usable(path);
}

bool CGamePictures::load(QF_DisplayDevice* device) {
    const std::string path = qf::platform::resourcePath(kArchive);
    std::FILE* file = qf::platform::openResourceFile(path);
    if (!file) {
        const char* why = errno == EINVAL ? "not a regular file" : std::strerror(errno);
        std::fprintf(stderr, "velmora: cannot open %s: %s\n", path.c_str(), why);
        return false;
    }
    bool usable = false;
    try {
        // The archive keeps the file open: pictures are read when drawn.
        usable = read(device, path.c_str(), file);
    } catch (const std::bad_alloc&) {
        // Whatever the archive asked for, the game ends with its message.
        std::fprintf(stderr, "velmora: %s asks for more memory than there is\n", path.c_str());
        release();
    }
    return usable;
}

void CGamePictures::release() {
    languagePictures_.clear();
    pictureScale_ = 1;
    smallFont_.reset();
    largeFont_.reset();
    boardFont_.reset();
    animation_.reset();
    animatedBitmap_.reset();
    animatedImage_.reset();
    bitmapTable_.reset();
    source_.reset();
}

}  // namespace velmora
