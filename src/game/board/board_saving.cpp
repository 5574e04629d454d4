// Saving an unfinished game, and resuming it.
#include "game/board/game_board.h"
#include "game/board/random.h"
#include "game/board/save_worker.h"
#include "game/board/saved_game.h"
#include "game/common/picture_numbers.h"
#include "game/persistence/store_batch.h"

bool CGameBoard::hasSavedGame() const {
    saver_->flush();
    // Unless a save has been written since, a game cleared in this run stays
    // gone although the clear could not be stored.
    if (clearFailed_ && saver_->written() == savesAtClear_) return false;
    return savedGameStored(*store_);
}

void CGameBoard::clearSavedGame() {
    velmora::StoreBatch batch(*store_);
    clearSavedGameWith(batch);
}

void CGameBoard::clearSavedGameWith(velmora::StoreBatch& batch) {
    // No save still waiting may land after the clear.
    saver_->cancel();
    progressUnsaved_ = false;
    savesAtClear_ = saver_->written();
    clearSavedGameValue(batch);
    clearFailed_ = !batch.commit();
}

bool CGameBoard::recordGame(SavedGame* game) const {
    // A game just dealt has nothing worth keeping, and a lost one is over.
    if (!inPlay_ || game_.state == PlayState::GameLost || game_.state == PlayState::GameOver ||
        !progressMade_)
        return false;
    for (int i = 0; i < kRows * kColumns; ++i) {
        game->cells[i].picture = pieces_[i].picture;
        game->cells[i].revealed = pieces_[i].revealed;
        game->cells[i].special = pieces_[i].special;
        // A rainbow has no kind of its own: it is kept with one in play.
        if (pieces_[i].picture == velmora::picture::kRainbowFood)
            game->cells[i].picture = CPiece::kFirstKind + kinds_.front();
    }
    // Stored by their numbers.
    game->mode = velmora::modeNumber(game_.mode);
    game->state = stateNumber(game_.state);
    game->score = game_.score;
    game->timeBar = game_.timeBar;
    game->hintCooldown = game_.hintCooldown;
    game->level = game_.level;
    return true;
}

void CGameBoard::saveGame() {
    SavedGame game;
    if (!recordGame(&game)) return;
    saver_->cancel();
    progressUnsaved_ = false;
    if (writeGameOfAnyMode(game, *store_)) clearFailed_ = false;
}

void CGameBoard::flushSaves() { saver_->flush(); }

void CGameBoard::autosaveAfterProgress() {
    // The record holds where the pieces belong, not where they are: a board
    // whose new pieces still fall is saved as it will rest, and a line they
    // will make is eaten as soon as it is continued.
    if (!progressUnsaved_ || swapRunning()) return;
    if (game_.state != PlayState::Playing && game_.state != PlayState::LevelStarting) return;
    SavedGame game;
    progressUnsaved_ = false;
    if (recordGame(&game)) saver_->save(game);
}

void CGameBoard::forgetUnsavedProgress() {
    saver_->cancel();
    progressUnsaved_ = false;
}

void CGameBoard::continueSavedGame() {
    // What the last game still had to save must not land over this one.
    forgetUnsavedProgress();
    SavedGame game;
    if (!readSavedGame(game, *store_)) {
        startNewGame(velmora::GameMode::Untimed);
        return;
    }
    resumeGame(game);
}

void CGameBoard::resumeGame(const SavedGame& game) {
    forgetGameEnd();
    // The game decoded, so its numbers name a mode and a state.
    game_.mode = velmora::modeOfNumber(game.mode);
    game_.state = stateOfNumber(game.state);
    game_.hintCooldown = game.hintCooldown;
    game_.timeBar = game.timeBar;
    game_.barCarry = 0.0f;
    game_.level = game.level;
    random_->seedFromClock();

    for (Banner& b : banners_) b.picture = -1;
    bannerDelays_ = {0.0f, 0.0f};
    if (game_.state != PlayState::Playing) {
        // Saved while a level was starting or ending: deal that level afresh.
        game_.state = PlayState::LevelStarting;
        game_.hintCooldown = 0.0f;
        fillBoard();
        hooks_->playSound(velmora::kSoundLevelBegin);
        inPlay_ = true;
    } else {
        std::set<int> kinds;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const SavedGame::Cell& cell = game.cells[row * kColumns + column];
                CPiece& p = piece(row, column);
                p.setPicture(cell.picture);
                const int hx = kLeft + kCell * column;
                const int hy = kTop + kCell * row;
                p.setHome(hx, hy);
                p.setPosition(hx, hy);
                p.speed = 0.0f;
                p.setSparkle(false);
                p.setRevealed(cell.revealed);
                // Nothing of the last game's selection or swap carries over.
                p.setState(CPiece::Normal);
                kinds.insert(cell.picture - CPiece::kFirstKind);
                p.special = game_.mode == velmora::GameMode::Power ? cell.special : 0;
                if (p.special == power::kRainbow) p.setPicture(velmora::picture::kRainbowFood);
            }
        }
        kinds_.assign(kinds.begin(), kinds.end());
        first_.clear();
        second_.clear();
        swapCheckPending_ = false;
        inPlay_ = true;
        setLevelText();
    }
    findMoves();
    game_.score = game.score;
    // It was saved, so it was worth keeping.
    progressMade_ = true;
}
