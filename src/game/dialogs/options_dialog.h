// The options: music and sound volumes, the help before the first game,
// full screen, and the ways to the name entry, the credits, the web site
// and the support page.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/dialogs/dialog_box.h"
#include "game/dialogs/language_button.h"

class COptionsDialog : public CDialogBox {
public:
    COptionsDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~COptionsDialog() override;

    void onOpen(QF_LayerI* layer) override;

    // Slider positions and volumes (0 to 100), by the track's width.
    std::int32_t volumeOf(std::int32_t position) const;
    std::int32_t positionOf(std::int32_t volume) const;

    CAdjustBar* musicSlider() const { return music_; }
    CAdjustBar* soundSlider() const { return sound_; }
    CCheckBox* showHelpBox() const { return showHelp_; }
    CCheckBox* fullScreenBox() const { return fullScreen_; }
    CCheckBox* reducedMotionBox() const { return reducedMotion_; }
    CLanguageButton* languageButton() const { return language_.get(); }

private:
    // Where a slider was put on opening, and the stored volume it showed.
    struct Opened {
        std::int32_t position = -1;
        std::int32_t volume = 0;
    };
    std::int32_t volumeShown(const CAdjustBar* slider, const Opened& opened) const;
    // The slider's scale: the track's width less the thumb's.
    std::int32_t scale() const;
    void musicChange();
    void soundRelease(CAdjustBar* slider);
    void ok();
    void cancel();

    CAdjustBar* music_ = nullptr;
    CAdjustBar* sound_ = nullptr;
    Opened musicOpened_;
    Opened soundOpened_;
    CCheckBox* showHelp_ = nullptr;
    CCheckBox* fullScreen_ = nullptr;
    CCheckBox* reducedMotion_ = nullptr;
    std::vector<std::unique_ptr<QF_Component>> captions_;
    std::unique_ptr<CLanguageButton> language_;
};
