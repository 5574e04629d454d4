#include "game/dialogs/records_dialog.h"

#include "framework/components/component.h"
#include "framework/components/factory.h"
#include "game/board/game_board.h"
#include "game/common/game_values.h"
#include "game/common/game_context.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "framework/components/layer.h"
#include "framework/images/bitmap.h"
#include "game/common/pictures.h"
#include "game/persistence/mode_choice.h"
#include "game/persistence/mode_statistics.h"
#include "game/persistence/records_table.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

constexpr std::uint32_t kLeftKey = 37;
constexpr std::uint32_t kRightKey = 39;

// The tabs stand over the board, as wide as it together.
constexpr int kBoardX = 40, kBoardY = 66;
// The tabs start at x = 40, 176 and 312, in the order of the modes.
constexpr int kTabY = 20, kTabStep = 136;

void closeRecords() { velmora::openDialog(velmora::kMainMenuSlot); }

// The captions over the first five rows' name cells (the rank cell is 42).
constexpr int kCaptionsX = kBoardX + 1 + 42, kCaptionsY = kBoardY + 1;

// The Power game's tab, under the board left of Close: the three over the
// board fill its width. Left and Right go round those three.
constexpr int kPowerTabX = 26, kRowTabs = 3;
// The page button mirrors the Power tab on OK's other side.
constexpr int kPageButtonX = 480 - kPowerTabX - 130, kButtonRowY = kBoardY + 332;

// The mode of the game on the board when one was played in this run.
velmora::GameMode modeJustPlayed(const CGameBoard* board) {
    if (board && board->inPlay()) return board->mode();
    // Nothing chosen yet: the table a settings file from before the modes
    // holds.
    return velmora::readModeChoice(velmora::settingsStore(), velmora::kFirstGameMode);
}

}  // namespace

CRecordsDialog::CRecordsDialog(velmora::GameContext& context, int x, int y, int width, int height)
    : CDialogBox(context, x, y, width, height) {
    for (int mode = 0; mode < pic::kModeCount; ++mode) {
        const int first = pic::modeButton(mode);
        const bool power = velmora::modeOfNumber(mode) == velmora::GameMode::Power;
        tabs_.push_back(addButton(
            power ? kPowerTabX : kBoardX + kTabStep * mode, power ? kBoardY + 330 : kTabY, first,
            first + 1, [this, mode] { pressTab(mode); }, first + 2));
    }
    CButton* close = addButton(164, kButtonRowY, pic::kOk, pic::kOkHover, &closeRecords);
    // After Close, so that Tab goes on from Close to it, then round to the
    // tabs; Enter presses it only while it has the ring.
    pageButton_ = addButton(
        kPageButtonX, kButtonRowY, pic::kStatisticsButton, pic::kStatisticsButtonHover,
        [this] { showStatistics(!statisticsShown_); }, pic::kStatisticsButtonDisabled);
    setBackControl(close);
    setDefaultControl(close);
    const QF_Colour board = QF_Colour::rgb(55, 55, 55);
    containers_.emplace_back(
        QF_CreateComponent(QF_KIND_BBOARD, root(), QF_ATTR_REL_X, kBoardX, QF_ATTR_REL_Y, kBoardY,
                           QF_ATTR_WIDTH, 402, QF_ATTR_HEIGHT, 314, QF_ATTR_BACKGROUND, &board, 0));
    containers_.emplace_back(QF_CreateComponent(QF_KIND_CLIPWINDOW, containers_[0].get(),
                                                QF_ATTR_REL_X, 1, QF_ATTR_REL_Y, 1, QF_ATTR_WIDTH,
                                                400, QF_ATTR_HEIGHT, 312, 0));
    containers_.emplace_back(QF_CreateComponent(
        QF_KIND_ROWCOLUMN, containers_[1].get(), QF_ATTR_REL_X, 0, QF_ATTR_REL_Y, 0, QF_ATTR_WIDTH,
        400, QF_ATTR_HEIGHT, 312, QF_ATTR_ORIENTATION, QF_VERTICAL, 0));
    for (int i = 0; i < kRecordCount; ++i)
        rows_.push_back(std::make_unique<RecordRow>(containers_[2].get(), context.boardFont));
}

CRecordsDialog::~CRecordsDialog() {
    rows_.clear();
    while (!containers_.empty()) containers_.pop_back();
}

void CRecordsDialog::onOpen(QF_LayerI* layer) {
    layer_ = layer;
    statisticsShown_ = false;
    showPageWord();
    for (std::int32_t& newest : newest_) newest = -1;
    showMode(velmora::modeNumber(modeJustPlayed(context().board)));
    // Opens on Close, after showMode put the focus on the tab.
    CDialogBox::onOpen(layer);
}

// A press on the tab shown turns its table into its statistics and back.
void CRecordsDialog::pressTab(std::int32_t mode) {
    if (shownMode_ == mode)
        showStatistics(!statisticsShown_);
    else
        showMode(mode);
}

void CRecordsDialog::focusMoved() {
    // The ring on a tab shows its table, so that the two always agree.
    for (int m = 0; m < pic::kModeCount; ++m)
        if (focusedControl() == tabs_[m] && m != shownMode_) showMode(m);
}

void CRecordsDialog::showMode(std::int32_t mode) {
    if (!velmora::isGameMode(mode)) return;
    // Rows keep what they showed of the same table; another table's rows
    // are cleared, so that none of them stays under the wrong mode.
    if (mode != shownMode_)
        for (auto& row : rows_) row->clear();
    shownMode_ = mode;
    for (int m = 0; m < pic::kModeCount; ++m) tabs_[m]->setChosen(m == mode);
    setFocus(tabs_[mode]);
    if (statisticsShown_) {
        showStatistics(true);
        return;
    }
    RecordsTable table;
    table.loadRecords(velmora::settingsStore(), mode);
    // The newest entry stays highlighted while the dialog is open, however
    // often its table is shown again.
    if (table.newest >= 0) newest_[mode] = table.newest;
    for (int i = 0; i < table.count && i < kRecordCount && table.entries[i].score >= 1; ++i) {
        RecordEntry& entry = table.entries[i];
        entry.name[kRecordNameSize - 1] = '\0';
        const int style = i == newest_[mode] ? RecordRow::kNewestRow : i % 2;
        rows_[i]->setRow(i + 1, entry.score, entry.name, style, layer_);
    }
    // The highlight is shown once: from the next opening the rows are striped.
    table.newest = -1;
    table.saveRecords(velmora::settingsStore(), mode);
}

void CRecordsDialog::keyDown(std::uint32_t key, bool shift) {
    const std::int32_t count = kRowTabs;
    if (key == kLeftKey && shownMode_ < kRowTabs)
        showMode((shownMode_ + count - 1) % count);
    else if (key == kRightKey && shownMode_ < kRowTabs)
        showMode((shownMode_ + 1) % count);
    else
        CDialogBox::keyDown(key, shift);
}

void CRecordsDialog::showStatistics(bool shown) {
    if (!shown && statisticsShown_) {
        statisticsShown_ = false;
        showPageWord();
        for (auto& row : rows_) row->clear();
        showMode(shownMode_);
        return;
    }
    statisticsShown_ = shown;
    showPageWord();
    if (!shown) return;
    velmora::Statistics statistics;
    velmora::readStatistics(statistics, velmora::settingsStore());
    const velmora::ModeStatistics& s =
        statistics[shownMode_ >= 0 && shownMode_ < velmora::kStatisticsModes ? shownMode_ : 0];
    const std::int32_t values[] = {s.gamesPlayed, s.bestScore, s.bestLevel, s.bestCascade,
                                   s.foodsEaten};
    for (auto& row : rows_) row->clear();
    // No rank: the rows are counts, not places.
    for (int i = 0; i < 5; ++i) rows_[i]->setRow(0, values[i], "", i % 2, layer_);
}

void CRecordsDialog::showPageWord() {
    if (statisticsShown_)
        pageButton_->setImages(pic::kTableButton, pic::kTableButtonHover,
                               pic::kTableButtonDisabled);
    else
        pageButton_->setImages(pic::kStatisticsButton, pic::kStatisticsButtonHover,
                               pic::kStatisticsButtonDisabled);
}

void CRecordsDialog::afterDraw(float) {
    if (!statisticsShown_ || !layer_) return;
    QF_StaticBitmap* captions = context().picture(pic::kStatisticsCaptions);
    QF_ddSurface* surface = layer_->getSurface();
    if (captions && surface)
        captions->draw(surface, x() + kCaptionsX, y() + kCaptionsY, 0, 0, captions->width(),
                       captions->height(), 0);
}
