// The records: the twelve best scores in a dark board, the newest entry
// highlighted the first time it is shown.
#pragma once

#include <memory>
#include <vector>

#include "game/dialogs/dialog_box.h"
#include "game/dialogs/record_row.h"

class CRecordsDialog : public CDialogBox {
public:
    CRecordsDialog(int x, int y, int width, int height);
    ~CRecordsDialog() override;

    // Shows the stored table, then saves it with no newest entry.
    void onOpen(QF_LayerI* layer) override;

    const RecordRow& row(int i) const { return *rows_[i]; }

private:
    std::vector<std::unique_ptr<RecordRow>> rows_;
    // The board, its clip window and the column, outermost first.
    std::vector<std::unique_ptr<QF_Component>> containers_;
};
