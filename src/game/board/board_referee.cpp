// Completing a level, ending a game, the pieces flying off, the game
// commands and the hint.
#include <cmath>
#include <iterator>

#include "game/board/game_board.h"
#include "game/board/random.h"
#include "game/persistence/records_table.h"
#include "game/persistence/player_name.h"
#include "game/persistence/mode_statistics.h"
#include "game/persistence/records_info.h"
#include "game/persistence/store_batch.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

void CGameBoard::referee(float t) {
    settled_ = !swapRunning() && inPlay_;
    if (!settled_) return;
    if (game_.state == PlayState::Playing) {
        const bool ate = eatLinedUpPieces();
        countMoves();
        if (!ate && game_.state == PlayState::Playing && game_.timeBar >= goal() && flying_.empty())
            completeLevel();
    }
    if (flying_.empty() && game_.state == PlayState::Playing) endWhenStuck();
    if (game_.state == PlayState::Playing && game_.barDrains() && flying_.empty())
        game_.drainBar(t);
}

bool CGameBoard::eatLinedUpPieces() {
    const bool ate = findMatches(true);
    if (ate) {
        switchOffSparkles();
        game_.hintCooldown = 0.0f;
        game_.clampBar();
    } else if (cascade_ > 0 && allPiecesRest()) {
        cascade_ = 0;  // at rest without a line: the cascade is over
    }
    return ate;
}

void CGameBoard::countMoves() {
    findMoves();
    if (game_.mode == velmora::GameMode::Power) addPowerMoves();
}

void CGameBoard::endWhenStuck() {
    if (game_.barDrains() && game_.timeBar <= 0) {
        endGame(velmora::kTimeOverSlot);
    } else if (movable_.empty() && game_.mode == velmora::GameMode::Power) {
        shuffleBoard();
    } else if (movable_.empty()) {
        endGame(velmora::kNoMovesSlot);
    }
}

void CGameBoard::completeLevel() {
    game_.state = PlayState::LevelComplete;
    startBanner(pic::kLevelCompleteBanner, 1, 800.0f);
    for (CPiece& p : pieces_) {
        p.speed = -100.0f - static_cast<float>(random_->next() % 200);
        p.acceleration = 500.0f;
        p.drift = randomDrift(*random_);
        p.setState(CPiece::Normal);
    }
    hooks_->playSound(velmora::kSoundLevelComplete);
}

void CGameBoard::endGame(velmora::DialogSlot dialogSlot) {
    RecordsTable table;
    table.loadRecords(*store_, velmora::modeNumber(game_.mode));
    char name[256] = {};
    velmora::readPlayerName(name, sizeof name, *store_);
    newRecord_ = table.insertRecord(game_.score, name);
    // The score and the cleared game in one write: no crash leaves the
    // finished game to be played out and recorded again.
    velmora::StoreBatch batch(*store_);
    velmora::writeRecordsInfo(table, batch, velmora::modeNumber(game_.mode));
    velmora::addFinishedGame(
        {velmora::modeNumber(game_.mode), game_.score, game_.level + 1, bestCascade_, foodsEaten_},
        batch);
    clearSavedGameWith(batch);
    // No move is left to count in a game that is over.
    movesText_[0] = '\0';
    movesKnown_ = false;
    hooks_->setMovesText(movesText_);
    hooks_->openDialog(dialogSlot);
    game_.state = PlayState::GameOver;
}

namespace {

// How long the board shows how the game went before the records or the
// menu open; longer when "New record!" drops in first.
constexpr float kEndMoment = 2200.0f;
constexpr float kRecordMoment = 3400.0f;

}  // namespace

void CGameBoard::stepEndMoment(float t) {
    if (game_.state != PlayState::GameOver || endMoment_ <= 0.0f) return;
    endMoment_ -= t;
    if (endMoment_ <= 0.0f) endEndMoment();
}

void CGameBoard::endEndMoment() {
    endMoment_ = 0.0f;
    // "New record!" has had its moment; it does not wait behind the records.
    if (banners_[1].picture == pic::kNewRecordBanner) banners_[1].picture = -1;
    if (newRecord_) {
        newRecord_ = false;
        hooks_->openDialog(velmora::kRecordsSlot);
    } else {
        hooks_->openDialog(velmora::kMainMenuSlot);
    }
}

void CGameBoard::flyOff(float t) {
    if (bannerDelays_[1] >= 799.0f) return;  // the level-complete banner has not settled yet
    const float m = 1.0f - t * 0.001f;
    bool allGone = true;
    for (CPiece& p : pieces_) {
        p.speed += t * p.acceleration * 0.001f;
        p.y += p.speed * t * 0.001f;
        p.x += std::fabs(p.speed) * p.drift * t * 0.001f;
        p.drift *= m;
        if (p.y < 640.0f) allGone = false;
    }
    if (!allGone) return;
    if (game_.state == PlayState::GameLost) {
        game_.state = PlayState::GameOver;
        finished_ = true;
        endMoment_ = newRecord_ ? kRecordMoment : kEndMoment;
        if (newRecord_) startBanner(pic::kNewRecordBanner, 1, 1600.0f);
    } else {
        ++game_.level;
        fillBoard();
        progressUnsaved_ = progressMade_ = true;
        game_.state = PlayState::LevelStarting;
        hooks_->playSound(velmora::kSoundLevelBegin);
    }
}

void CGameBoard::startNewGame(velmora::GameMode mode) {
    forgetUnsavedProgress();
    for (Banner& b : banners_) b.picture = -1;
    game_.begin(mode);
    bannerDelays_ = {0.0f, 0.0f};
    progressMade_ = false;
    forgetGameEnd();
    fillBoard();
    inPlay_ = true;
    saveGame();
    hooks_->playSound(velmora::kSoundLevelBegin);
}

void CGameBoard::restartGame() {
    forgetUnsavedProgress();
    for (Banner& b : banners_) b.picture = -1;
    game_.begin(game_.mode);
    bannerDelays_ = {0.0f, 0.0f};
    progressMade_ = false;
    forgetGameEnd();
    fillBoard();
    hooks_->playSound(velmora::kSoundLevelBegin);
}

void CGameBoard::forgetGameEnd() {
    cascade_ = bestCascade_ = foodsEaten_ = 0;
    finished_ = false;
    endMoment_ = 0.0f;
}

bool CGameBoard::startGameOverFall() {
    if (game_.state != PlayState::GameOver) return false;
    game_.state = PlayState::GameLost;
    for (CPiece& p : pieces_) {
        p.speed = -220.0f - static_cast<float>(random_->next() % 80);
        p.acceleration = 500.0f;
        p.drift = randomDrift(*random_);
        p.setState(CPiece::Normal);
    }
    return true;
}

bool CGameBoard::hintAvailable() const {
    return settled_ && !movable_.empty() && game_.hintAffordable();
}

int CGameBoard::swapPartner(int cell) const {
    const int row = cell / kColumns, column = cell % kColumns;
    const int picture = pieces_[cell].picture;
    // The run `picture` would make at (r, c) arriving from `cell`, which
    // then holds the other picture, in one direction.
    const auto run = [&](int r, int c, int dr, int dc) {
        int n = 0;
        for (r += dr, c += dc; r >= 0 && r < kRows && c >= 0 && c < kColumns; r += dr, c += dc) {
            if (r * kColumns + c == cell || piece(r, c).picture != picture) break;
            ++n;
        }
        return n;
    };
    const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& d : steps) {
        const int r = row + d[0], c = column + d[1];
        if (r < 0 || r >= kRows || c < 0 || c >= kColumns) continue;
        if (1 + run(r, c, 0, -1) + run(r, c, 0, 1) >= 3 ||
            1 + run(r, c, -1, 0) + run(r, c, 1, 0) >= 3)
            return r * kColumns + c;
    }
    return -1;
}

bool CGameBoard::giveHint() {
    // Every way to a hint (the button, H, the pad) asks this, so two of them
    // in one frame cannot both be charged.
    if (!hintAvailable()) return false;
    const int n = random_->next() % static_cast<int>(movable_.size());
    const int cell = *std::next(movable_.begin(), n);
    // Both pieces of the move, and which way they swap.
    hintCell_ = cell;
    hintPartner_ = swapPartner(cell);
    pieces_[cell].setSparkle(true);
    if (hintPartner_ >= 0) pieces_[hintPartner_].setSparkle(true);
    game_.chargeHint();
    progressUnsaved_ = progressMade_ = true;
    return true;
}
