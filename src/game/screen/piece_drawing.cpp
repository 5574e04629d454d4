// The pieces at their cells with hover, selection and sparkle overlays,
// and the two pictures of a running swap. While the board is in play they
// are cut to its cells; pieces flying off at the end of a level or game
// leave the board on purpose and are not. Every piece is drawn every
// frame: the window's recorder compares the frame with the last one and
// draws again only where they differ, so a piece that did not change costs
// its recorded operation and no pixel.
#include "game/board/game_board.h"
#include "game/screen/board_view.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

namespace {

constexpr int kHoverFrames = pic::kFirstHoverFrame;
constexpr int kSelectedFrame = pic::kSelectionFrame;
constexpr int kSparkleFrames = pic::kFirstSparkle;

}  // namespace

void CBoardView::drawPlaying(const CPiece& p, bool dialogOpen) {
    // A swapping piece is drawn by the swap; a hidden piece shows its real
    // picture while hovered or selected.
    if (p.state != CPiece::Swapping && (p.revealed || p.state != CPiece::Normal)) {
        drawInCells(p.look(), p.x, p.y);
    } else if (!p.revealed && p.state == CPiece::Normal) {
        drawInCells(CPiece::kHiddenFace, p.x, p.y);
    }
    if (dialogOpen) return;
    if (p.state == CPiece::Hovered) drawInCells(kHoverFrames + p.hoverFrame, p.x, p.y);
    if (p.state == CPiece::Selected) drawInCells(kSelectedFrame, p.x, p.y);
    if (p.sparkling) drawInCells(kSparkleFrames + p.sparkleFrame, p.x, p.y);
}

void CBoardView::drawPieces(const CGameBoard& board) {
    const bool playing =
        board.state() == PlayState::Playing || board.state() == PlayState::LevelStarting;
    const bool dialogOpen = isDialogOpen();
    for (int row = 0; row < CGameBoard::kRows; ++row) {
        for (int column = 0; column < CGameBoard::kColumns; ++column) {
            const CPiece& p = board.piece(row, column);
            if (playing) {
                drawPlaying(p, dialogOpen);
            } else {
                draw(p.revealed ? p.look() : CPiece::kHiddenFace, p.x, p.y);
            }
        }
    }
    if (playing && !dialogOpen) drawHintMove(board);
}

void CBoardView::drawHintMove(const CGameBoard& board) {
    int cell = -1, partner = -1;
    if (!board.hintShown(&cell, &partner)) return;
    const bool down = cell % CGameBoard::kColumns == partner % CGameBoard::kColumns;
    const int arrow = down ? pic::kHintArrowDown : pic::kHintArrowAcross;
    // Centred on the edge the two cells share.
    const CPiece& a = board.piece(cell / CGameBoard::kColumns, cell % CGameBoard::kColumns);
    const CPiece& b = board.piece(partner / CGameBoard::kColumns, partner % CGameBoard::kColumns);
    const float x = (a.x + b.x) / 2.0f + CGameBoard::kCell / 2.0f - pictureWidth(arrow) / 2.0f;
    const float y = (a.y + b.y) / 2.0f + CGameBoard::kCell / 2.0f - pictureHeight(arrow) / 2.0f;
    drawInCells(arrow, x, y);
}

void CBoardView::drawSwap(const CGameBoard& board) {
    const Selection& first = board.firstSelection();
    const Selection& second = board.secondSelection();
    if (!first.isSet() || !second.isSet()) return;
    drawInCells(board.piece(first.row, first.column).look(), first.x, first.y);
    drawInCells(board.piece(second.row, second.column).look(), second.x, second.y);
}
