// Every picture of res/images.dat by its entry number: the asset generator
// draws them under these names and the game draws them by the same names,
// so a number is written here and nowhere else.
#pragma once

#include "game/common/game_values.h"

namespace velmora::picture {

// Dialog frame: corners (top left, top right, bottom right, bottom left),
// edges (top, right, bottom, left) and the filling, which also tiles the
// side panel.
constexpr int kFrameTopLeft = 0;
constexpr int kFrameTopRight = 1;
constexpr int kFrameBottomRight = 2;
constexpr int kFrameBottomLeft = 3;
constexpr int kFrameTop = 4;
constexpr int kFrameRight = 5;
constexpr int kFrameBottom = 6;
constexpr int kFrameLeft = 7;
constexpr int kFrameFill = 8;

// Buttons: each has a normal and a hovered look, a few a disabled one.
constexpr int kResume = 9;
constexpr int kResumeHover = 10;
constexpr int kNewGame = 11;
constexpr int kNewGameHover = 12;
constexpr int kOptions = 13;
constexpr int kOptionsHover = 14;
constexpr int kRecords = 15;
constexpr int kRecordsHover = 16;
constexpr int kExit = 20;
constexpr int kExitHover = 21;
constexpr int kOptionsOk = 22;
constexpr int kOptionsOkHover = 23;
constexpr int kCancel = 24;
constexpr int kCancelHover = 25;
constexpr int kWebSite = 28;
constexpr int kWebSiteHover = 29;
// The OK and close button of the small dialogs; disabled in the name entry.
constexpr int kOk = 30;
constexpr int kOkHover = 31;
constexpr int kOkDisabled = 34;
constexpr int kPlayerName = 36;
constexpr int kPlayerNameHover = 37;
constexpr int kCredits = 43;
constexpr int kCreditsHover = 44;
constexpr int kYes = 45;
constexpr int kYesHover = 46;
constexpr int kNo = 47;
constexpr int kNoHover = 48;
constexpr int kContinue = 49;
constexpr int kContinueHover = 50;
constexpr int kContinueDisabled = 51;
// The side panel's buttons.
constexpr int kRestart = 52;
constexpr int kRestartHover = 53;
constexpr int kMenu = 54;
constexpr int kMenuHover = 55;
constexpr int kHelp = 56;
constexpr int kHelpHover = 57;
constexpr int kHint = 58;
constexpr int kHintHover = 59;
constexpr int kHintDisabled = 60;
constexpr int kSupport = 61;
constexpr int kSupportHover = 62;

// Check box: unticked, unticked hovered, ticked hovered, ticked.
constexpr int kCheckBox = 65;
constexpr int kCheckBoxHover = 66;
constexpr int kCheckBoxTickedHover = 67;
constexpr int kCheckBoxTicked = 68;
// Slider: thumb, hovered thumb, groove and its filled part.
constexpr int kSliderThumb = 69;
constexpr int kSliderThumbHover = 70;
constexpr int kSliderTrack = 71;
constexpr int kSliderFill = 72;

// Captions and messages.
constexpr int kMusicCaption = 75;
constexpr int kSoundCaption = 76;
constexpr int kFullScreenCaption = 77;
constexpr int kShowHelpCaption = 78;
constexpr int kDoNotShowCaption = 79;
constexpr int kHelpHiddenPiece = 80;
constexpr int kEnterNameCaption = 81;
constexpr int kExitQuestion = 84;
constexpr int kCreditsText = 85;
constexpr int kNoMovesMessage = 88;
constexpr int kTimeOverMessage = 89;
constexpr int kLevelBeginBanner = 90;
constexpr int kLevelCompleteBanner = 91;
constexpr int kRestartQuestion = 92;
constexpr int kSettingsNotSavedMessage = 93;
constexpr int kNoBrowserMessage = 94;
constexpr int kHelpTextLeft = 109;
constexpr int kHelpTextRight = 110;
// The options' language button, one normal and one hovered picture per
// choice of language_choices.h from kFirstLanguageButton; the notice that
// the new language comes with the next start.
constexpr int kFirstLanguageButton = 180;
constexpr int kLastLanguageButton = 199;
constexpr int kLanguageNotice = 200;
// The help's line of keys and pad buttons.
constexpr int kHelpControls = 205;
// The game's name over the main menu.
constexpr int kTitle = 206;

// The play screen.
constexpr int kScorePanel = 111;
constexpr int kTimeBar = 112;
constexpr int kBoardBackground = 118;
constexpr int kLevelPanel = 150;

// Bitmap fonts: the board's numbers, the small text, the large title font.
constexpr int kBoardFont = 113;
constexpr int kSmallFont = 114;
constexpr int kLargeFont = 115;
constexpr int kEditFrame = 116;

// Pieces: twelve foods from kFirstFood, the hidden face, the hover frame's
// three turns, the selection frame and the sparkle's four frames.
constexpr int kFirstFood = 119;
constexpr int kFoodKinds = 12;
constexpr int kHiddenFace = 131;
constexpr int kFirstHoverFrame = 132;
constexpr int kHoverFrames = 3;
constexpr int kSelectionFrame = 135;
constexpr int kFirstSparkle = 136;
constexpr int kSparkleFrames = 4;

// The help page's animations (a swap, then a line eaten) and the eating
// sheet.
constexpr int kFirstHelpSwap = 140;
constexpr int kFirstHelpLine = 144;
constexpr int kHelpFrames = 4;
constexpr int kEatingSheet = 151;

// The choice of the game mode. Three looks per mode button, in mode order:
// normal, hovered, and chosen (its disabled look: the mode already chosen,
// or the records' table shown); the buttons are the records' tabs too.
constexpr int kModeButton = 240;
constexpr int kModeButtonLooks = 3;
constexpr int kModeCount = kGameModeCount;  // the Power game's pictures are from 342
constexpr int kModePlay = 249;
constexpr int kModePlayHover = 250;
constexpr int kModeTitle = 251;
constexpr int kModeLine = 252;       // what each mode is, in mode order
constexpr int kPanelModeLine = 255;  // the side panel's name of the mode played, in mode order
constexpr int kLastModePicture = kPanelModeLine + 2;

// Play's own moments: the paused game's title and how to play on, the
// hint's arrows between the two pieces to swap (across, down), the word a
// cascade shows, the end-of-game summary's captions and its "New record!",
// and the options' reduced-motion caption.
constexpr int kPausedTitle = 270;
constexpr int kPausedLine = 271;
constexpr int kHintArrowAcross = 272;
constexpr int kHintArrowDown = 273;
constexpr int kCascadeWord = 274;
constexpr int kSummaryCaptions = 275;
constexpr int kNewRecordBanner = 276;
constexpr int kReducedMotionCaption = 277;
constexpr int kLastPlayPicture = kReducedMotionCaption;

// The Power game: each food striped across, striped down and as a burst
// (twelve each, in food order), the rainbow food, what each special shows as
// it goes off, the shuffle's banner, and the mode's own pictures.
constexpr int kFirstStripedAcross = 300;
constexpr int kFirstStripedDown = 312;
constexpr int kFirstBurstFood = 324;
constexpr int kRainbowFood = 336;
constexpr int kStripeBeamAcross = 337;
constexpr int kStripeBeamDown = 338;
constexpr int kBurstFlash = 339;
constexpr int kRainbowFlash = 340;
constexpr int kShuffleBanner = 341;
constexpr int kPowerModeButton = 342;  // its three looks, as the other modes'
constexpr int kPowerModeLine = 345;
constexpr int kPowerPanelModeLine = 346;
constexpr int kHelpPower = 347;  // in the help, in place of the hidden food's line
// The records' statistics page: its five captions (games played, best
// score, best level, best cascade, foods eaten), 26 apart.
constexpr int kStatisticsCaptions = 348;
// The records' button between the table and the statistics: the word of the
// page it goes to, each with a normal, a hovered and a disabled look.
constexpr int kStatisticsButton = 349;
constexpr int kStatisticsButtonHover = 350;
constexpr int kStatisticsButtonDisabled = 351;
constexpr int kTableButton = 352;
constexpr int kTableButtonHover = 353;
constexpr int kTableButtonDisabled = 354;
constexpr int kLastPowerPicture = kTableButtonDisabled;

// The pictures the game has a use for: archive entries past these are not
// read, so this follows the highest number above.
constexpr int kPictureCount = kLastPowerPicture + 1;

constexpr int modeButton(int mode) {
    return mode < 3 ? kModeButton + kModeButtonLooks * mode : kPowerModeButton;
}
constexpr int modeLine(int mode) { return mode < 3 ? kModeLine + mode : kPowerModeLine; }
constexpr int panelModeLine(int mode) {
    return mode < 3 ? kPanelModeLine + mode : kPowerPanelModeLine;
}

}  // namespace velmora::picture
