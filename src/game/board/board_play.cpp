// Selecting, swapping, lines, eating, falling and the search for moves.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "game/board/game_board.h"
#include "game/board/random.h"

namespace {

// click() and hover() pass this test before they divide a point into row and column, because the
// quotients go to piece() without another range check.
bool onBoard(int x, int y) {
    return x > CGameBoard::kLeft && x < 616 && y > CGameBoard::kTop && y < 439;
}

}  // namespace

// A press on the selected piece deselects it, one on a direct neighbour starts a swap, and one
// elsewhere moves the selection. The swap itself is only set up here; swapStep() turns the pieces
// and judges the result.
void CGameBoard::click(int x, int y) {
    if (endMomentRunning()) {
        if (onBoard(x, y)) endEndMoment();
        return;
    }
    if (!onBoard(x, y) || swapRunning()) return;
    const int row = (y - kTop) / kCell;
    const int column = (x - kLeft) / kCell;

    // Any press on the board ends the hint, even one that is then ignored.
    switchOffSparkles();
    game_.hintCooldown = 0.0f;
    game_.clampBar();

    CPiece& clicked = piece(row, column);
    // A piece 1.1 pixels or more from its home is still moving and cannot be chosen; the selection
    // stays as it was.
    if (std::fabs(clicked.y - static_cast<float>(clicked.homeY)) >= 1.1f) return;

    if (first_.is(row, column)) {
        // The pointer is still over the piece, so it goes back to the hovered look rather than the
        // normal one.
        clicked.setState(CPiece::Hovered);
        first_.clear();
        return;
    }
    // The row and column distances must add up to 1, which rules out diagonals: from (2, 3), cell
    // (2, 4) gives 1 but (3, 4) gives 2.
    if (first_.isSet() && std::abs(row - first_.row) + std::abs(column - first_.column) == 1) {
        CPiece& other = piece(first_.row, first_.column);
        other.setState(CPiece::Swapping);
        clicked.setState(CPiece::Swapping);
        second_.row = row;
        second_.column = column;
        first_.x = static_cast<float>(other.getX());
        first_.y = static_cast<float>(other.getY());
        second_.x = static_cast<float>(clicked.getX());
        second_.y = static_cast<float>(clicked.getY());
        first_.turned = second_.turned = 0.0f;
        const int dRow = second_.row - first_.row;
        const int dColumn = second_.column - first_.column;
        // Starting angles and direction by where the neighbour lies; 3.14,
        // 1.68 and 4.82 rather than pi and its halves, as the game has always
        // turned.
        struct Spin {
            float second, first, direction;
        };
        // The angles place each piece on its own side of the shared centre. For a neighbour to the
        // right, the second piece starts at 0, right of the centre, and the first at 3.14, left of
        // it. Screen y grows downwards, so 1.68 lies below the centre and 4.82 above.
        const Spin spin = dColumn < 0   ? Spin{3.14f, 0.0f, -1.0f}
                          : dColumn > 0 ? Spin{0.0f, 3.14f, 1.0f}
                          : dRow < 0    ? Spin{4.82f, 1.68f, -1.0f}
                                        : Spin{1.68f, 4.82f, 1.0f};
        second_.angle = spin.second;
        first_.angle = spin.first;
        spinDirection_ = spin.direction;
        // Marks the first half turn, whose end is tested for a line. A half turn that ends with
        // this false is the way back.
        swapCheckPending_ = true;
        const float cx = second_.x + (first_.x - second_.x) * 0.5f;
        const float cy = second_.y + (first_.y - second_.y) * 0.5f;
        first_.centreX = second_.centreX = cx;
        first_.centreY = second_.centreY = cy;
        return;
    }
    if (first_.isSet()) piece(first_.row, first_.column).setState(CPiece::Normal);
    clicked.setState(CPiece::Selected);
    first_.row = row;
    first_.column = column;
}

// Only the contents change places; position, home and speed stay with the cell. A second call
// therefore restores both cells exactly, which swapStep() relies on to undo a swap.
void CGameBoard::exchangeSwapped() {
    CPiece& a = piece(first_.row, first_.column);
    CPiece& b = piece(second_.row, second_.column);
    const int picture = a.picture;
    a.setPicture(b.picture);
    b.setPicture(picture);
    const bool revealed = a.revealed;
    a.setRevealed(b.revealed);
    b.setRevealed(revealed);
    std::swap(a.special, b.special);
}

void CGameBoard::swapStep(float t) {
    if (!first_.isSet() || !second_.isSet()) return;
    // This is 0.01 radian a millisecond, so a half turn of 3.14 takes about 314 ms.
    const float step = t * spinDirection_ * 0.01f;
    for (Selection* s : {&first_, &second_}) {
        s->angle += step;
        s->x = s->centreX + 27.0f * std::cos(s->angle);
        s->y = s->centreY + 27.0f * std::sin(s->angle);
        s->turned += step;
    }
    // Both signs are tested because the direction may be -1. Both pieces turn by equal steps, so
    // one of them stands for the two.
    if (second_.turned < 3.14f && second_.turned > -3.14f) return;

    // The exchange and the return to Normal come before the search for lines: runLength() stops at
    // a piece that is Swapping, so the two cells could not otherwise be part of a line.
    exchangeSwapped();
    CPiece& a = piece(first_.row, first_.column);
    CPiece& b = piece(second_.row, second_.column);
    a.setState(CPiece::Normal);
    b.setState(CPiece::Normal);
    if (swapCheckPending_) {
        // With false this only asks whether either swapped cell lies in a line; nothing is eaten
        // yet.
        const bool line = findMatches(false);
        if (line && game_.mode == velmora::GameMode::Power) {
            // The cells are noted here because both selections are cleared below.
            powerSwapEnd_[0] = second_.row * kColumns + second_.column;
            powerSwapEnd_[1] = first_.row * kColumns + first_.column;
        }
        // In the Power game powerSwap() is asked only when there is no line, and may still let the
        // swap stand.
        if (!line && !(game_.mode == velmora::GameMode::Power && powerSwap())) {
            // No line through either cell: turn on for a second half turn,
            // which carries the pictures back.
            exchangeSwapped();
            a.setState(CPiece::Swapping);
            b.setState(CPiece::Swapping);
            first_.turned = second_.turned = 0.0f;
        } else {
            first_.clear();
            second_.clear();
        }
        swapCheckPending_ = false;
        return;
    }
    // Undoes the exchange made above for every finished half turn, so a swap without a line leaves
    // both cells with what they held before it.
    exchangeSwapped();
    a.setState(CPiece::Normal);
    b.setState(CPiece::Normal);
    first_.clear();
    second_.clear();
}

// Counts equal pictures from a cell on in steps of (dRow, dColumn), which must not be negative as
// only the upper edges are checked. A Swapping piece ends the run, but a piece in motion voids it:
// four alike with the last still falling give 0, not 3, so the line waits for the whole run.
int CGameBoard::runLength(int row, int column, int dRow, int dColumn, int picture) const {
    int count = 0;
    bool allRest = true;
    while (row < kRows && column < kColumns) {
        const CPiece& p = piece(row, column);
        if (p.picture != picture || p.state == CPiece::Swapping) break;
        if (!rests(p, 1.1f)) allRest = false;
        ++count;
        row += dRow;
        column += dColumn;
    }
    return allRest ? count : 0;
}

// Each mask holds one bit a cell in 64 bits, so the board may not have more than 64 cells.
CGameBoard::MatchKey CGameBoard::matchKey() const {
    MatchKey key;
    for (int i = 0; i < kRows * kColumns; ++i) {
        const CPiece& p = pieces_[i];
        key.pictures[i] = p.picture;
        if (rests(p, 1.1f)) key.resting |= std::uint64_t{1} << i;
        if (p.state == CPiece::Swapping) key.swapping |= std::uint64_t{1} << i;
    }
    return key;
}

// With `remove` false it reports whether a selected cell is in a line and changes nothing. With
// true it looks at the whole board, eats what it finds and adds the score.
bool CGameBoard::findMatches(bool remove) {
    // Lines follow from the pictures, which pieces rest and which swap: a
    // board that held none and has not changed in these holds none still.
    MatchKey key;
    if (remove) {
        key = matchKey();
        if (noMatchKnown_ && key == noMatchKey_ && kinds_ == noMatchKinds_) return false;
    }
    std::set<int> matched;
    for (int kind : kinds_) {
        const int p = CPiece::kFirstKind + kind;
        for (int row = 0; row < kRows; ++row) {
            for (int start = 0; start <= kColumns - 3; ++start) {
                // Starts overlap: a run of five is found as 5, 4 and 3 cells from its first three
                // starts. The set keeps each cell once, also where a row and a column cross.
                const int n = runLength(row, start, 0, 1, p);
                for (int i = 0; n >= 3 && i < n; ++i) matched.insert(row * kColumns + start + i);
            }
        }
        for (int column = 0; column < kColumns; ++column) {
            for (int start = 0; start <= kRows - 3; ++start) {
                const int n = runLength(start, column, 1, 0, p);
                for (int i = 0; n >= 3 && i < n; ++i)
                    matched.insert((start + i) * kColumns + column);
            }
        }
    }
    if (!remove) {
        const auto in = [&](const Selection& s) {
            return s.isSet() && matched.count(s.row * kColumns + s.column) != 0;
        };
        return in(first_) || in(second_);
    }
    // Recorded before anything is eaten, so a pass that finds lines also drops the remembered
    // answer.
    noMatchKnown_ = matched.empty();
    if (matched.empty()) {
        noMatchKey_ = key;
        // Kinds change only with a deal: copied then, not every frame.
        if (noMatchKinds_ != kinds_) noMatchKinds_ = kinds_;
        return false;
    }
    // In the Power game eatPowerLines() has the first go, and the plain eating runs only if it
    // returns false.
    if (game_.mode != velmora::GameMode::Power || !eatPowerLines()) eatLines(matched);
    hooks_->playSound(velmora::kSoundEat);
    // Added once a pass, however many lines it held. At level 3 a plain line of three passes 3 * 5
    // + 5 * 3 = 30 points to addScore().
    addScore(5 * game_.level);
    return true;
}

// Groups the matched cells into lines, eats them, then reports each line. `matched` must not be
// empty, since the pass's bonus goes to the first line.
void CGameBoard::eatLines(const std::set<int>& matched) {
    ++cascade_;
    if (cascade_ > bestCascade_) bestCascade_ = cascade_;
    // The lines as the player sees them, found before eating moves the
    // cells: matched cells of one picture that touch belong together.
    struct Line {
        int points = 0;
        float x = 0.0f, y = 0.0f;
    };
    std::vector<Line> lines;
    std::set<int> left = matched;
    while (!left.empty()) {
        std::vector<int> cells{*left.begin()};
        left.erase(left.begin());
        const int picture = pieces_[cells[0]].picture;
        // A flood fill: `cells` grows while it is walked, hence the index, as push_back may
        // invalidate iterators. Taking a cell out of `left` when it is found keeps it from being
        // added twice.
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int row = cells[i] / kColumns, column = cells[i] % kColumns;
            // A neighbour beyond the board's edge is given as -1 and skipped, so a row's last cell
            // does not join the next row's first.
            for (int next :
                 {row > 0 ? cells[i] - kColumns : -1, row < kRows - 1 ? cells[i] + kColumns : -1,
                  column > 0 ? cells[i] - 1 : -1, column < kColumns - 1 ? cells[i] + 1 : -1}) {
                if (next < 0 || pieces_[next].picture != picture || !left.count(next)) continue;
                left.erase(next);
                cells.push_back(next);
            }
        }
        Line line;
        for (int cell : cells) {
            // The homes are used, not the current positions, so the middle is exact even if a
            // piece rests slightly off its place.
            line.x += static_cast<float>(pieces_[cell].homeX) + kCell / 2.0f;
            line.y += static_cast<float>(pieces_[cell].homeY) + kCell / 2.0f;
        }
        line.x /= static_cast<float>(cells.size());
        line.y /= static_cast<float>(cells.size());
        line.points = 5 * static_cast<int>(cells.size());
        lines.push_back(line);
    }
    // The pass's own bonus goes with its first line.
    lines.front().points += 5 * game_.level;
    // Top rows first: eating shifts only the cells above, never a matched
    // cell still to come.
    for (int cell : matched) eatPiece(cell / kColumns, cell % kColumns);
    for (const Line& line : lines) hooks_->lineEaten(line.points, line.x, line.y, cascade_);
}

bool CGameBoard::allPiecesRest() const {
    for (const CPiece& p : pieces_)
        if (!rests(p, 1.1f)) return false;
    return true;
}

// Takes one piece out of its column: a flying copy is thrown off, the pieces above move down one
// cell, and the freed piece returns at the top with a new picture. Only the cells change at once;
// the visible fall is left to fallStep().
void CGameBoard::eatPiece(int row, int column) {
    CPiece& eaten = piece(row, column);
    eatBurst_.x = eaten.x + 27.0f;
    eatBurst_.y = eaten.y + 27.0f;
    eatBurst_.accumulator = 0.0f;
    hooks_->placeEmitter(eatBurst_);
    addScore(5);
    if (foodsEaten_ < std::numeric_limits<int>::max()) ++foodsEaten_;
    // A selected piece above the eaten one moves down a cell with its column, and the selection
    // must follow it.
    if (first_.column == column && first_.row >= 0 && first_.row < row) ++first_.row;
    game_.fillBar();

    FlyingPiece flying;
    // Drawn in separate statements because the order of calls within one expression is not fixed,
    // and the random sequence must be used in a fixed order.
    const int r1 = random_->next();
    const int r2 = random_->next();
    const int r3 = random_->next();
    flying.x = eaten.x;
    flying.y = eaten.y;
    flying.acceleration = 500.0f;
    // With r1 = 45 the piece starts upwards at -265; the acceleration then pulls it down.
    flying.speed = -220.0f - static_cast<float>(r1 % 80);
    flying.drift = static_cast<float>(r2 % 100 - r3 % 100) * 0.006666667f;
    flying.picture = eaten.picture;
    flying_.push_back(flying);

    // Copied before the shift overwrites its cell.
    CPiece kept = eaten;
    for (int r = row; r >= 1; --r) {
        piece(r, column) = piece(r - 1, column);
        // The copy brings the home of the cell above, so it is moved down by one cell. Its y is
        // left alone, and that difference is what makes it fall. For row 0 the loop does not run.
        piece(r, column).homeY += kCell;
    }
    const CPiece& top = piece(0, column);
    kept.homeY = top.homeY;
    // Placed 135 pixels above the column's present top, with a random part below one pixel. Two
    // pieces eaten in one column thus put the new ones about 135 and 270 above the old top, not on
    // each other.
    kept.y = top.y - 135.0f + static_cast<float>((random_->next() * 54) % 100) * 0.01f;
    kept.setPicture(newPiecePicture());
    kept.speed = 0.0f;
    // Far from any position, so that fallStep() cannot take the new piece for one that has
    // stopped.
    kept.previousY = -100000.0f;
    kept.setState(CPiece::Normal);
    kept.setSparkle(false);
    kept.special = 0;
    // The random source is drawn from only in the HiddenPieces game, where a remainder of 0 out of
    // 16 hides the new piece; other modes leave the sequence untouched.
    kept.setRevealed(!(game_.mode == velmora::GameMode::HiddenPieces && random_->next() % 16 == 0));
    piece(0, column) = kept;

    eatingRunning_ = true;
}

// Moves every piece on its own first, then settles the collisions from the bottom row up, so the
// piece below already has its corrected position when the one above is tested against it.
void CGameBoard::fallStep(float t) {
    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            CPiece& p = piece(row, column);
            // Slow and near home counts as arrived: for t = 20 the last move must be under 1 pixel
            // and the home within 1.5. The piece is then set exactly on its home.
            if (t * 0.05f > std::fabs(p.previousY - p.y) &&
                std::fabs(p.y - static_cast<float>(p.homeY)) < 1.5f) {
                p.y = p.previousY = static_cast<float>(p.homeY);
                p.speed = 0.0f;
            } else {
                p.speed += t * p.acceleration * 0.001f;
                if (p.speed > 400.0f) p.speed = 400.0f;
                p.previousY = p.y;
                p.y += t * p.speed * 0.001f;
                // A piece that moves loses the hover; hover() gives it back only when the piece
                // rests.
                if (p.state == CPiece::Hovered) p.setState(CPiece::Normal);
            }
        }
    }
    // The collisions below change speeds as they go. Reading the saved ones keeps the result from
    // depending on which pair was handled first.
    for (int i = 0; i < kRows * kColumns; ++i) savedSpeeds_[i] = pieces_[i].speed;

    for (int row = kRows - 1; row >= 0; --row) {
        for (int column = 0; column < kColumns; ++column) {
            CPiece& p = piece(row, column);
            bool bumped = false;
            if (row == kRows - 1) {
                // The bottom row lands on the floor at 385 and rebounds at half its speed.
                if (static_cast<int>(p.y) > 385 && std::fabs(p.speed) > 0.01f) {
                    p.speed *= calm_ ? 0.0f : -0.5f;
                    p.y = 385.0f;
                    bumped = true;
                }
            } else {
                CPiece& below = piece(row + 1, column);
                // A negative gap means that the piece has sunk into the one below. It is then
                // lifted clear: with the lower piece at 385 it goes to 329.9.
                const int gap = static_cast<int>(below.y) - static_cast<int>(p.y) - kCell;
                if (gap < 0 && std::fabs(p.speed) > 0.01f) {
                    p.y = below.y - 54.0f - 1.1f;
                    // The two speeds are shared out: 200 and 0 give a push of 90, so the lower
                    // piece gets 90 downwards and the upper one 54 upwards.
                    const float push = (std::fabs(savedSpeeds_[(row + 1) * kColumns + column]) +
                                        std::fabs(savedSpeeds_[row * kColumns + column])) *
                                       0.45f;
                    // Reduced motion: a piece lands and stays, with no bounce.
                    below.speed = calm_ ? 0.0f : push;
                    p.speed = calm_ ? 0.0f : push * -0.6f;
                    bumped = true;
                }
            }
            if (bumped) {
                landingDust_.x = p.x + 27.0f;
                landingDust_.y = p.y + 27.0f;
                landingDust_.red = 166;
                landingDust_.green = 214;
                landingDust_.blue = 230;
                landingDust_.accumulator = 0.0f;
                hooks_->placeEmitter(landingDust_);
            }
            // Reset after each step, so a different acceleration set on a piece lasts for one step
            // only.
            p.acceleration = 500.0f;
        }
    }
}

// Fills movable_ with the cells whose piece can complete a line by one swap, and tells whether
// there are any. Motion is not looked at, only pictures.
bool CGameBoard::findMoves() {
    // The moves follow from the pictures and the kinds in play alone, and
    // most frames change neither: a board searched before keeps its answer.
    std::array<std::int32_t, kRows * kColumns> pictures;
    for (int i = 0; i < kRows * kColumns; ++i) pictures[i] = pieces_[i].picture;
    if (movesKnown_ && pictures == movesPictures_ && kinds_ == movesKinds_)
        return !movable_.empty();
    movesPictures_ = pictures;
    movesKinds_ = kinds_;
    movesKnown_ = true;
    movable_.clear();
    // Cells off the board are ignored, so the callers may pass a row or column one beyond the
    // edge.
    const auto add = [&](int row, int column, int p) {
        if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
        if (piece(row, column).picture == p) movable_.insert(row * kColumns + column);
    };
    for (int kind : kinds_) {
        const int p = CPiece::kFirstKind + kind;
        for (int r = 0; r < kRows; ++r) {
            for (int j = 0; j <= kColumns - 3; ++j) {
                int showing = 0;
                int gap = -1;
                for (int i = 0; i < 3; ++i) {
                    if (piece(r, j + i).picture == p)
                        ++showing;
                    else
                        gap = j + i;
                }
                // Exactly two of three alike leave one gap, which a like piece next to it can
                // fill. For A A B from column 0 the gap is column 2, and the candidates are the
                // cells above and below it and the one in column 3. The gap's other neighbours
                // already belong to the three.
                if (showing != 2) continue;
                add(r - 1, gap, p);
                add(r + 1, gap, p);
                if (gap == j && j > 0) add(r, j - 1, p);
                if (gap == j + 2 && j < 5) add(r, j + 3, p);
            }
        }
        for (int c = 0; c < kColumns; ++c) {
            for (int s = 0; s <= kRows - 3; ++s) {
                int showing = 0;
                int gap = -1;
                for (int i = 0; i < 3; ++i) {
                    if (piece(s + i, c).picture == p)
                        ++showing;
                    else
                        gap = s + i;
                }
                if (showing != 2) continue;
                add(gap, c - 1, p);
                add(gap, c + 1, p);
                if (gap == s && s > 0) add(s - 1, c, p);
                if (gap == s + 2 && s < 5) add(s + 3, c, p);
            }
        }
    }
    // This counts pieces, not swaps: a piece that fits several gaps is in the set once. The text
    // is renewed only after a new search, since a remembered answer returns earlier.
    std::snprintf(movesText_, sizeof movesText_, "%d", static_cast<int>(movable_.size()));
    hooks_->setMovesText(movesText_);
    return !movable_.empty();
}

// Keeps at most the pointed piece hovered, and only while it rests and no swap runs.
void CGameBoard::hover(int x, int y) {
    const auto clearOthers = [&](int keepRow, int keepColumn) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                CPiece& p = piece(row, column);
                const bool pointed = row == keepRow && column == keepColumn;
                if (p.state == CPiece::Hovered && !pointed) p.setState(CPiece::Normal);
                // A piece left Swapping outside both selections is put back too, as it would go on
                // breaking runs in runLength(). The two selected cells are spared because this
                // also runs during a swap when the pointer is off the board.
                if (p.state == CPiece::Swapping && !first_.is(row, column) &&
                    !second_.is(row, column)) {
                    p.setState(CPiece::Normal);
                }
            }
        }
    };
    if (!onBoard(x, y)) {
        clearOthers(-1, -1);
        return;
    }
    const int row = (y - kTop) / kCell;
    const int column = (x - kLeft) / kCell;
    CPiece& p = piece(row, column);
    // While the pointed piece moves or a swap runs, the other pieces' states are left alone as
    // well.
    if (!rests(p, 1.1f) || swapRunning()) return;
    clearOthers(row, column);
    // Only a Normal piece takes the hover, so a Selected one keeps its mark under the pointer.
    if (p.state == CPiece::Normal && std::fabs(p.y - static_cast<float>(p.homeY)) < 1.1f) {
        p.setState(CPiece::Hovered);
    }
}
