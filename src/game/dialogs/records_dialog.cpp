#include "game/dialogs/records_dialog.h"

#include "framework/components/component.h"
#include "framework/components/factory.h"
#include "game/common/game_values.h"
#include "game/dialogs/button.h"
#include "game/dialogs/dialog_switch.h"
#include "game/persistence/records_table.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

void closeRecords() { velmora::openDialog(velmora::kMainMenuSlot); }

}  // namespace

CRecordsDialog::CRecordsDialog(int x, int y, int width, int height)
    : CDialogBox(x, y, width, height) {
    setBackControl(addButton(164, 370, pic::kOk, pic::kOkHover, &closeRecords));
    const QF_Colour board = QF_Colour::rgb(55, 55, 55);
    containers_.emplace_back(
        QF_CreateComponent(QF_KIND_BBOARD, root(), QF_ATTR_REL_X, 40, QF_ATTR_REL_Y, 30,
                           QF_ATTR_WIDTH, 402, QF_ATTR_HEIGHT, 314, QF_ATTR_BACKGROUND, &board, 0));
    containers_.emplace_back(QF_CreateComponent(QF_KIND_CLIPWINDOW, containers_[0].get(),
                                                QF_ATTR_REL_X, 1, QF_ATTR_REL_Y, 1, QF_ATTR_WIDTH,
                                                400, QF_ATTR_HEIGHT, 312, 0));
    containers_.emplace_back(QF_CreateComponent(
        QF_KIND_ROWCOLUMN, containers_[1].get(), QF_ATTR_REL_X, 0, QF_ATTR_REL_Y, 0, QF_ATTR_WIDTH,
        400, QF_ATTR_HEIGHT, 312, QF_ATTR_ORIENTATION, QF_VERTICAL, 0));
    for (int i = 0; i < kRecordCount; ++i)
        rows_.push_back(std::make_unique<RecordRow>(containers_[2].get()));
}

CRecordsDialog::~CRecordsDialog() {
    rows_.clear();
    while (!containers_.empty()) containers_.pop_back();
}

void CRecordsDialog::onOpen(QF_LayerI* layer) {
    CDialogBox::onOpen(layer);
    RecordsTable table;
    table.loadRecords();
    for (int i = 0; i < table.count && i < kRecordCount && table.entries[i].score >= 1; ++i) {
        RecordEntry& entry = table.entries[i];
        entry.name[kRecordNameSize - 1] = '\0';
        const int style = i == table.newest ? RecordRow::kNewestRow : i % 2;
        rows_[i]->setRow(i + 1, entry.score, entry.name, style, layer);
    }
    // The highlight is shown once: from the next opening the rows are striped.
    table.newest = -1;
    table.saveRecords();
}
