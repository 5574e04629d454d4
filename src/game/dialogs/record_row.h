// One row of the records dialog: rank, name and score labels side by side
// in a row of the column, coloured by the row's style.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class QF_BitmapFont;
class QF_Component;
class QF_LayerI;

struct RecordRow {
    // Styles: the even and the odd stripe, and the newest entry.
    enum Style { kEvenRow = 0, kOddRow = 1, kNewestRow = 2 };

    // The row container under `column` and its three labels, written in
    // `font`.
    RecordRow(QF_Component* column, QF_BitmapFont* font);
    ~RecordRow();

    // Shows the entry, with no rank for a rank below 1; the labels take `layer` so that their
    // colours are made for its surface.
    void setRow(std::int32_t rank, std::int32_t score, const char* name, int style,
                QF_LayerI* layer);
    // Shows nothing: no text, and the board behind shows through.
    void clear();

    std::unique_ptr<QF_Component> row;
    std::unique_ptr<QF_Component> rankLabel;
    std::unique_ptr<QF_Component> nameLabel;
    std::unique_ptr<QF_Component> scoreLabel;
    std::int32_t rank = 0;
    std::int32_t score = 0;
    std::string name;
    QF_BitmapFont* font = nullptr;
};
