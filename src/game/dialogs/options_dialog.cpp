#include "game/dialogs/options_dialog.h"

#include <string>

#include "framework/components/component.h"
#include "framework/core/display_device.h"
#include "framework/platform/platform.h"
#include "game/sound/game_sound.h"
#include "game/common/game_context.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/notice_dialog.h"
#include "game/common/pictures.h"
#include "game/persistence/options_service.h"
#include "game/persistence/player_name.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

constexpr int kTrackPicture = pic::kSliderTrack;
// The slider's scale leaves out the thumb's width.
constexpr std::int32_t kThumbWidth = 24;

// The page opens in the desktop's browser without waiting for it. Where
// nothing can show it, the player is given the address to type in.
void openAddress(velmora::GameContext& g, const char* address) {
    qf::platform::Platform* p = qf::platform::current();
    if (p && !p->openUrl(address))
        CNoticeDialog::showInstalled(*g.dialogs, Notice::NoWebBrowser, address);
}

void webSite(velmora::GameContext& g) {
    std::string link;
    if (!velmora::readAffiliateLink(link, *g.store)) link = velmora::webSiteAddress();
    openAddress(g, link.c_str());
}

void support(velmora::GameContext& g) { openAddress(g, VELMORA_SUPPORT_PAGE); }
void playerName(velmora::GameContext& g) { g.dialogs->openDialog(velmora::kNameEntrySlot); }
void credits(velmora::GameContext& g) { g.dialogs->openDialog(velmora::kCreditsSlot); }

bool windowIsFullScreen(const velmora::GameContext& context) {
    auto* device = implOf<_QF_DisplayDeviceI>(context.displayDevice);
    return device && device->isFullScreen();
}

}  // namespace

COptionsDialog::COptionsDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height) {
    music_ = addAdjustBar(
        120, 30, pic::kSliderThumb, pic::kSliderThumbHover, pic::kSliderTrack, pic::kSliderFill,
        false, [this] { musicChange(); }, nullptr);
    sound_ = addAdjustBar(120, 65, pic::kSliderThumb, pic::kSliderThumbHover, pic::kSliderTrack,
                          pic::kSliderFill, false, nullptr,
                          [this](CAdjustBar* slider) { soundRelease(slider); });
    addButton(40, 185, pic::kPlayerName, pic::kPlayerNameHover,
              [this] { playerName(this->context()); });
    language_ = std::make_unique<CLanguageButton>(*this, 208, 185);
    addButton(40, 260, pic::kSupport, pic::kSupportHover, [this] { support(this->context()); });
    addButton(208, 260, pic::kCredits, pic::kCreditsHover, [this] { credits(this->context()); });
    addButton(40, 300, pic::kWebSite, pic::kWebSiteHover, [this] { webSite(this->context()); });
    setDefaultControl(addButton(40, 340, pic::kOptionsOk, pic::kOptionsOkHover, [this] { ok(); }));
    setBackControl(addButton(208, 340, pic::kCancel, pic::kCancelHover, [this] { cancel(); }));
    showHelp_ = addCheckBox(40, 140, pic::kCheckBox, pic::kCheckBoxHover, pic::kCheckBoxTickedHover,
                            pic::kCheckBoxTicked, nullptr);
    fullScreen_ = addCheckBox(40, 100, pic::kCheckBox, pic::kCheckBoxHover,
                              pic::kCheckBoxTickedHover, pic::kCheckBoxTicked, nullptr);
    captions_.push_back(makeLabel(38, 29, pic::kMusicCaption));
    captions_.push_back(makeLabel(38, 64, pic::kSoundCaption));
    captions_.push_back(makeLabel(74, 104, pic::kFullScreenCaption));
    captions_.push_back(makeLabel(75, 145, pic::kShowHelpCaption));
    // Reduced motion, in the row under the name and language buttons.
    reducedMotion_ = addCheckBox(40, 225, pic::kCheckBox, pic::kCheckBoxHover,
                                 pic::kCheckBoxTickedHover, pic::kCheckBoxTicked, nullptr);
    captions_.push_back(makeLabel(75, 228, pic::kReducedMotionCaption));
}

COptionsDialog::~COptionsDialog() = default;

std::int32_t COptionsDialog::scale() const {
    return context().pictureWidth(kTrackPicture) - kThumbWidth;
}

std::int32_t COptionsDialog::volumeOf(std::int32_t position) const {
    const std::int32_t range = scale();
    return range > 0 ? position * 100 / range : 0;
}

std::int32_t COptionsDialog::positionOf(std::int32_t volume) const {
    return scale() * volume / 100;
}

// A position does not give back every volume it was set from (70 shows at
// 123, which reads as 69), so an unmoved slider keeps the volume it showed.
std::int32_t COptionsDialog::volumeShown(const CAdjustBar* slider, const Opened& opened) const {
    const std::int32_t position = slider->getPos();
    return position == opened.position ? opened.volume : volumeOf(position);
}

void COptionsDialog::onOpen(QF_LayerI* layer) {
    CDialogBox::onOpen(layer);
    // Back from the name entry or the credits the dialog stays as it was.
    if (context().dialogs->previousDialogSlot() != velmora::kMainMenuSlot) return;
    const velmora::OptionsRecord& options = context().options->options();
    // The baselines come first: setPos reports the new position back.
    musicOpened_ = {positionOf(options.musicVolume), options.musicVolume};
    soundOpened_ = {positionOf(options.soundVolume), options.soundVolume};
    music_->setPos(musicOpened_.position);
    sound_->setPos(soundOpened_.position);
    // A position the slider refuses (100 asks for one past its end) leaves
    // it where it stood: that is where the stored volume shows.
    musicOpened_.position = music_->getPos();
    soundOpened_.position = sound_->getPos();
    showHelp_->setTicked(options.showHelp != 0);
    // The window as it is: a run started with --windowed shows windowed,
    // whatever is stored.
    fullScreen_->setTicked(windowIsFullScreen(context()));
    reducedMotion_->setTicked(context().options->reducedMotion());
    language_->showStored();
}

void COptionsDialog::musicChange() {
    velmora::COptionsService& options = *context().options;
    const std::int32_t volume = volumeShown(music_, musicOpened_);
    if (volume == options.musicVolume()) return;
    options.hearVolumes(volume, options.soundVolume());
}

void COptionsDialog::soundRelease(CAdjustBar* slider) {
    velmora::COptionsService& options = *context().options;
    const std::int32_t volume = volumeShown(slider, soundOpened_);
    if (volume == options.soundVolume()) return;
    options.hearVolumes(options.musicVolume(), volume);
    if (velmora::CGameSound* sound = context().sound) sound->play(velmora::kSoundAdjust);
}

void COptionsDialog::ok() {
    velmora::OptionsRecord options = context().options->options();
    options.musicVolume = volumeShown(music_, musicOpened_);
    options.soundVolume = volumeShown(sound_, soundOpened_);
    options.showHelp = showHelp_->isTicked() ? 1 : 0;
    // The box left as the window is changes neither the window nor the
    // stored choice (a run started with --windowed stays a one-off).
    const bool fullScreen = fullScreen_->isTicked();
    const bool switchWindow = fullScreen != windowIsFullScreen(context());
    if (switchWindow) options.fullScreen = fullScreen ? 1 : 0;
    // Stored, the volumes are heard as the sliders show them.
    context().options->store(options);
    // Beside the options, as the window's place is.
    const bool reduced = reducedMotion_->isTicked();
    if (reduced != context().options->reducedMotion())
        context().options->storeReducedMotion(reduced);
    velmora::GameContext& g = context();
    if (switchWindow && g.displayDevice) g.displayDevice->setFullScreen(fullScreen);
    if (g.window) g.windowHandle = g.window->getHwnd();
    const bool newLanguage = language_->store();
    context().dialogs->openDialog(velmora::kMainMenuSlot);
    // The new language shows at once; where its pictures cannot be laid
    // now, the next start shows it.
    if (newLanguage && !(g.showStoredLanguage && g.showStoredLanguage()))
        CNoticeDialog::showInstalled(*context().dialogs, Notice::LanguageNextStart);
}

void COptionsDialog::cancel() {
    // The volumes heard go back with the options, so that cancelling undoes
    // a moved slider.
    context().options->forgetHeardVolumes();
    context().dialogs->openDialog(velmora::kMainMenuSlot);
}
