// The records: the twelve best scores of one game mode in a dark board,
// the newest entry highlighted the first time it is shown. A tab for each
// mode above the board (and Left and Right) switches between the tables;
// a press on the tab shown, or on the button right of Close, shows how the
// mode has gone over all its games.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/dialogs/dialog_box.h"
#include "game/common/picture_numbers.h"
#include "game/dialogs/record_row.h"

class CRecordsDialog : public CDialogBox {
public:
    CRecordsDialog(velmora::GameContext& context, int x, int y, int width, int height);
    ~CRecordsDialog() override;

    // Shows the table of the mode just played (the last one chosen when no
    // game was played in this run), then saves it with no newest entry.
    void onOpen(QF_LayerI* layer) override;
    // Left and Right switch tables and move the focus onto the tab shown;
    // the other keys move the focus.
    void keyDown(std::uint32_t key, bool shift) override;

    // Shows `mode`'s stored table, then saves it with no newest entry; a
    // number that is no mode changes nothing.
    void showMode(std::int32_t mode);
    std::int32_t shownMode() const { return shownMode_; }
    const RecordRow& row(int i) const { return *rows_[i]; }
    CButton* tab(int mode) const { return tabs_[mode]; }
    // Right of Close; it shows the word of the page it goes to.
    CButton* pageButton() const { return pageButton_; }
    // A press on the tab shown or on the page button turns the board into
    // its mode's statistics (five rows under their captions) and back.
    bool statisticsShown() const { return statisticsShown_; }
    void showStatistics(bool shown);
    void afterDraw(float elapsedMs) override;

protected:
    void focusMoved() override;

private:
    // The page button's word: "Statistics" under the table, "Records" over
    // the statistics.
    void showPageWord();
    // A press on the tab of `mode`.
    void pressTab(std::int32_t mode);

    std::vector<std::unique_ptr<RecordRow>> rows_;
    // The board, its clip window and the column, outermost first.
    std::vector<std::unique_ptr<QF_Component>> containers_;
    std::vector<CButton*> tabs_;
    CButton* pageButton_ = nullptr;
    QF_LayerI* layer_ = nullptr;
    std::int32_t shownMode_ = -1;
    bool statisticsShown_ = false;
    // Each mode's newest entry in this opening of the dialog, -1 for none.
    std::int32_t newest_[velmora::picture::kModeCount] = {-1, -1, -1, -1};
};
