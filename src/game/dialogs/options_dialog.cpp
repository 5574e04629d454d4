#include "game/dialogs/options_dialog.h"

#include <string>

#include "framework/components/component.h"
#include "framework/platform/platform.h"
#include "game/sound/game_sound.h"
#include "game/common/globals.h"
#include "game/common/motion.h"
#include "game/dialogs/check_box.h"
#include "game/dialogs/current_options.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/dialogs/notice_dialog.h"
#include "game/common/pictures.h"
#include "game/persistence/motion_choice.h"
#include "game/persistence/options.h"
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
void openAddress(const char* address) {
    qf::platform::Platform* p = qf::platform::current();
    if (p && !p->openUrl(address)) CNoticeDialog::show(Notice::NoWebBrowser, address);
}

void webSite() {
    std::string link;
    if (!velmora::readAffiliateLink(link)) link = velmora::webSiteAddress();
    openAddress(link.c_str());
}

void support() { openAddress(VELMORA_SUPPORT_PAGE); }
void playerName() { velmora::openDialog(velmora::kNameEntrySlot); }
void credits() { velmora::openDialog(velmora::kCreditsSlot); }

std::int32_t scale() { return velmora::gamePictureWidth(kTrackPicture) - kThumbWidth; }

}  // namespace

COptionsDialog* COptionsDialog::instance_ = nullptr;

COptionsDialog::COptionsDialog(int x, int y, int width, int height)
    : CDialogBox(x, y, width, height) {
    instance_ = this;
    music_ = addAdjustBar(120, 30, pic::kSliderThumb, pic::kSliderThumbHover, pic::kSliderTrack,
                          pic::kSliderFill, false, &musicChange, nullptr);
    sound_ = addAdjustBar(120, 65, pic::kSliderThumb, pic::kSliderThumbHover, pic::kSliderTrack,
                          pic::kSliderFill, false, nullptr, &soundRelease);
    addButton(40, 185, pic::kPlayerName, pic::kPlayerNameHover, &playerName);
    language_ = std::make_unique<CLanguageButton>(*this, 208, 185);
    addButton(40, 260, pic::kSupport, pic::kSupportHover, &support);
    addButton(208, 260, pic::kCredits, pic::kCreditsHover, &credits);
    addButton(40, 300, pic::kWebSite, pic::kWebSiteHover, &webSite);
    addButton(40, 340, pic::kOptionsOk, pic::kOptionsOkHover, &ok);
    setBackControl(addButton(208, 340, pic::kCancel, pic::kCancelHover, &cancel));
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
    velmora::readOptions(velmora::currentOptions());
}

COptionsDialog::~COptionsDialog() {
    if (instance_ == this) instance_ = nullptr;
}

std::int32_t COptionsDialog::volumeOf(std::int32_t position) {
    const std::int32_t range = scale();
    return range > 0 ? position * 100 / range : 0;
}

std::int32_t COptionsDialog::positionOf(std::int32_t volume) { return scale() * volume / 100; }

void COptionsDialog::onOpen(QF_LayerI* layer) {
    CDialogBox::onOpen(layer);
    // Back from the name entry or the credits the dialog stays as it was.
    if (velmora::previousDialogSlot() != velmora::kMainMenuSlot) return;
    velmora::OptionsRecord& options = velmora::currentOptions();
    if (!velmora::readOptions(options)) options = velmora::OptionsRecord{};
    music_->setPos(positionOf(options.musicVolume));
    sound_->setPos(positionOf(options.soundVolume));
    showHelp_->setTicked(options.showHelp != 0);
    fullScreen_->setTicked(options.fullScreen != 0);
    reducedMotion_->setTicked(velmora::reducedMotion());
    language_->showStored();
}

void COptionsDialog::musicChange() {
    if (!instance_) return;
    velmora::OptionsRecord& options = velmora::currentOptions();
    const std::int32_t volume = volumeOf(instance_->music_->getPos());
    if (volume == options.musicVolume) return;
    options.musicVolume = volume;
    velmora::setGameSoundVolumes(options.musicVolume, options.soundVolume);
}

void COptionsDialog::soundRelease(CAdjustBar* slider) {
    velmora::OptionsRecord& options = velmora::currentOptions();
    const std::int32_t volume = volumeOf(slider->getPos());
    if (volume == options.soundVolume) return;
    options.soundVolume = volume;
    velmora::setGameSoundVolumes(options.musicVolume, options.soundVolume);
    velmora::playGameSound(velmora::kSoundAdjust);
}

void COptionsDialog::ok() {
    if (!instance_) return;
    velmora::OptionsRecord& options = velmora::currentOptions();
    options.musicVolume = volumeOf(instance_->music_->getPos());
    options.soundVolume = volumeOf(instance_->sound_->getPos());
    options.showHelp = instance_->showHelp_->isTicked() ? 1 : 0;
    options.fullScreen = instance_->fullScreen_->isTicked() ? 1 : 0;
    velmora::writeOptions(options);
    // Beside the options, as the window's place is.
    const bool reduced = instance_->reducedMotion_->isTicked();
    if (reduced != velmora::reducedMotion()) {
        velmora::writeReducedMotion(reduced);
        velmora::setReducedMotion(reduced);
    }
    velmora::Globals& g = velmora::globals();
    if (g.displayDevice) g.displayDevice->setFullScreen(options.fullScreen != 0);
    if (g.window) g.windowHandle = g.window->getHwnd();
    const bool newLanguage = instance_->language_->store();
    velmora::openDialog(velmora::kMainMenuSlot);
    velmora::setGameSoundVolumes(options.musicVolume, options.soundVolume);
    if (newLanguage) CNoticeDialog::show(Notice::LanguageNextStart);
}

void COptionsDialog::cancel() {
    velmora::OptionsRecord& options = velmora::currentOptions();
    velmora::readOptions(options);
    // The volumes heard go back with the options, so that cancelling undoes
    // a moved slider.
    velmora::setGameSoundVolumes(options.musicVolume, options.soundVolume);
    velmora::openDialog(velmora::kMainMenuSlot);
}
