#include "game/dialogs/record_row.h"

#include <cstdio>

#include "framework/components/component.h"
#include "framework/platform/utf8.h"
#include "framework/components/factory.h"
#include "framework/core/qf_string.h"
#include "framework/images/bitmap_font.h"
#include "game/common/game_context.h"

namespace {

// The cells are 42, 248 and 110 wide, which adds up to these 400 pixels; widening one means
// narrowing another.
constexpr int kRowWidth = 400;
constexpr int kRowHeight = 26;
constexpr int kMarginX = 5;
constexpr int kNameWidth = 248;

// Background colours by style: rank and score cells, then the name cell.
struct StyleColours {
    QF_Colour sides;
    QF_Colour name;
};

const StyleColours kStyles[] = {
    {QF_Colour::rgb(42, 128, 38), QF_Colour::rgb(38, 111, 128)},
    {QF_Colour::rgb(20, 160, 14), QF_Colour::rgb(14, 131, 159)},
    {QF_Colour::rgb(154, 125, 11), QF_Colour::rgb(12, 156, 29)},
};

QF_Component* cell(QF_Component* row, QF_BitmapFont* font, int width, std::int32_t halign) {
    return QF_CreateComponent(QF_KIND_LABEL, row, QF_ATTR_REL_X, 0, QF_ATTR_REL_Y, 0, QF_ATTR_FONT,
                              font, QF_ATTR_WIDTH, width, QF_ATTR_HEIGHT, kRowHeight,
                              QF_ATTR_MARGIN_X, kMarginX, QF_ATTR_VALIGN, QF_ALIGN_MIDDLE,
                              QF_ATTR_HALIGN, halign, 0);
}

// The font keeps the end of a text too wide for its box; a name reads
// better by its beginning, so one too wide is cut and ends in "...".
std::string fitted(const std::string& name, int room, const QF_BitmapFont* font) {
    auto width = [font](const std::string& text) {
        const QF_String s(text.c_str());
        return font->measureText(&s, static_cast<int>(text.size()));
    };
    if (!font || width(name) <= room) return name;
    std::string cut = name;
    // Cut by whole characters: a letter of two bytes never loses one.
    while (!cut.empty() && width(cut + "...") > room)
        cut.resize(qf::utf8::previous(cut.data(), cut.size()));
    return cut + "...";
}

void giveLayer(QF_Component* label, QF_LayerI* layer) {
    if (auto* impl = implOf<QF_ComponentI>(label)) impl->setLayer(layer);
}

}  // namespace

RecordRow::RecordRow(QF_Component* column, QF_BitmapFont* rowFont) : font(rowFont) {
    row.reset(QF_CreateComponent(QF_KIND_ROWCOLUMN, column, QF_ATTR_REL_X, 0, QF_ATTR_REL_Y, 0,
                                 QF_ATTR_WIDTH, kRowWidth, QF_ATTR_HEIGHT, kRowHeight,
                                 QF_ATTR_ORIENTATION, QF_HORIZONTAL, 0));
    rankLabel.reset(cell(row.get(), font, 42, QF_ALIGN_RIGHT));
    nameLabel.reset(cell(row.get(), font, kNameWidth, QF_ALIGN_LEFT));
    scoreLabel.reset(cell(row.get(), font, 110, QF_ALIGN_CENTER));
}

RecordRow::~RecordRow() {
    // The labels were created under the row, so they go before it.
    rankLabel.reset();
    nameLabel.reset();
    scoreLabel.reset();
    row.reset();
}

void RecordRow::setRow(std::int32_t newRank, std::int32_t newScore, const char* newName, int style,
                       QF_LayerI* layer) {
    rank = newRank;
    score = newScore;
    name = newName ? newName : "";
    char text[16];
    // Rank 0: a row with no place, its rank cell empty.
    if (rank > 0)
        std::snprintf(text, sizeof text, "%d.", static_cast<int>(rank));
    else
        text[0] = '\0';
    rankLabel->setText(QF_ATTR_TEXT, text);
    // Two pixels stay free at the right edge of the box.
    nameLabel->setText(QF_ATTR_TEXT, fitted(name, kNameWidth - 2 * kMarginX - 2, font).c_str());
    std::snprintf(text, sizeof text, "%d", static_cast<int>(score));
    scoreLabel->setText(QF_ATTR_TEXT, text);
    for (QF_Component* label : {rankLabel.get(), nameLabel.get(), scoreLabel.get()})
        giveLayer(label, layer);
    const StyleColours& colours = kStyles[style >= kEvenRow && style <= kNewestRow ? style : 0];
    rankLabel->setColor(QF_ATTR_BACKGROUND, &colours.sides);
    nameLabel->setColor(QF_ATTR_BACKGROUND, &colours.name);
    scoreLabel->setColor(QF_ATTR_BACKGROUND, &colours.sides);
}

void RecordRow::clear() {
    rank = 0;
    score = 0;
    name.clear();
    for (QF_Component* label : {rankLabel.get(), nameLabel.get(), scoreLabel.get()}) {
        label->setText(QF_ATTR_TEXT, "");
        label->setColor(QF_ATTR_BACKGROUND, nullptr);
    }
}
