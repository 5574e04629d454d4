/*
 * Sets up the board, deals its levels and runs its frames. A step lets referee judge the board as
 * the last step left it, then moves the pieces, calling each drawing hook between those moves;
 * drawFrame shows the same parts in the same order without advancing the rules. Both finish a
 * drawn frame with the particles and an autosave, which acts on the flag that addScore and others
 * raise. fillBoard picks the seven kinds of a level, and newPiecePicture draws from them.
 */
#include "game/board/game_board.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "game/board/random.h"
#include "game/board/save_worker.h"
#include "game/persistence/settings_store.h"
#include "game/common/game_values.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

// What the caller passes in is not owned and must outlive the board. Each owned fallback is
// declared before its raw pointer, so it exists by the time the pointer is taken from it. kinds_
// starts with seven zeros, which keeps newPiecePicture from dividing by zero before the first
// deal.
CGameBoard::CGameBoard(CBoardHooks* hooks, const velmora::CSettingsStore* store, CRandom* random)
    : ownHooks_(hooks ? nullptr : std::make_unique<CBoardHooks>()),
      hooks_(hooks ? hooks : ownHooks_.get()),
      ownRandom_(random ? nullptr : std::make_unique<CRandom>()),
      random_(random ? random : ownRandom_.get()),
      ownStore_(store ? nullptr : std::make_unique<velmora::CSettingsStore>(std::string())),
      store_(store ? store : ownStore_.get()),
      kinds_(7, 0),
      landingDust_(EmitterParams::landingDust()),
      eatBurst_(EmitterParams::eatBurst()) {
    saver_ = std::make_unique<CSaveWorker>(*store_);
}

// Defined here because the header only declares CSaveWorker and CSettingsStore, and unique_ptr
// needs the full types to delete them.
CGameBoard::~CGameBoard() = default;
// The raw pointers are copied and stay right, since the owned objects they point to live on the
// heap and do not move with the board.
CGameBoard::CGameBoard(CGameBoard&&) noexcept = default;
CGameBoard& CGameBoard::operator=(CGameBoard&&) noexcept = default;

int CGameBoard::newPiecePicture() {
    return CPiece::kFirstKind + kinds_[random_->next() % static_cast<int>(kinds_.size())];
}

// progressUnsaved_ asks for the next autosave; progressMade_ lets recordGame accept the game at
// all.
void CGameBoard::addScore(int points) {
    game_.addScore(points);
    progressUnsaved_ = progressMade_ = true;
}

void CGameBoard::switchOffSparkles() {
    for (CPiece& p : pieces_) p.setSparkle(false);
    hintCell_ = hintPartner_ = -1;
}

// Leaves both outputs untouched when it returns false. The partner can be missing although a piece
// sparkles, as swapPartner may find none.
bool CGameBoard::hintShown(int* cell, int* partner) const {
    if (hintCell_ < 0 || hintPartner_ < 0 || !pieces_[hintCell_].sparkling) return false;
    *cell = hintCell_;
    *partner = hintPartner_;
    return true;
}

void CGameBoard::setEatingFrame(int frame) {
    eatingFrame_ = frame;
    hooks_->setEatingFrame(frame);
}

// Levels count from 0 inside and from 1 on the screen: level 0 reads "1".
void CGameBoard::setLevelText() {
    std::snprintf(levelText_, sizeof levelText_, "%d", game_.level + 1);
    hooks_->setLevelText(levelText_);
}

void CGameBoard::fillBoard() {
    CRandom& random = *random_;
    random.seedFromClock();

    // The set ignores repeats, so drawing goes on until seven different kinds are in; kKinds must
    // be at least 7 or the loop never ends.
    std::set<int> kinds;
    while (kinds.size() < 7) kinds.insert(random.next() % CPiece::kKinds);
    kinds_.assign(kinds.begin(), kinds.end());

    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            CPiece& p = piece(row, column);
            p.setPicture(CPiece::kFirstKind + kinds_[random.next() % 7]);
            p.setHome(kLeft + column * kCell, kTop + row * kCell);
            // Every piece starts above the screen, lower rows lower, so that
            // they all fall in together.
            const float offset = static_cast<float>(random.next() % 5400) * 0.01f;
            // Normally rows start 118.8 pixels apart, so row 0 falls at least 871 to its home and
            // row 7 about 417. With calm_ each row falls the same 247. The random offset adds less
            // than one cell of 54.
            const float startY = calm_ ? static_cast<float>(row * kCell) - offset - 240.0f
                                       : static_cast<float>(row * kCell) * 2.2f - offset - 864.0f;
            p.setPosition(kLeft + column * kCell, static_cast<int>(startY));
            p.speed = 0.0f;
            p.setSparkle(false);
            p.setState(CPiece::Normal);
            p.setRevealed(true);
            // The pieces are reused from deal to deal, so a special left from the last level has
            // to be wiped.
            p.special = 0;
        }
    }

    if (game_.mode == velmora::GameMode::HiddenPieces) {
        // One more hidden piece every two levels, at most 10: level 5 gives 3, level 18 gives 10.
        const int picks = game_.level / 2 + 1 < 10 ? game_.level / 2 + 1 : 10;
        for (int i = 0; i < picks; ++i) {
            // The same cell can be drawn twice, so fewer pieces than `picks` may end up hidden.
            const int row = random.next() % kRows;
            const int column = random.next() % kColumns;
            piece(row, column).setRevealed(false);
        }
    }

    startBanner(pic::kLevelBeginBanner, 0, 800.0f);
    game_.dealBar();
    first_.clear();
    // swapRunning() reads second_; left set, it would keep referee from judging the new board.
    second_.clear();
    newRecord_ = false;
    swapCheckPending_ = false;
    eatingRunning_ = false;
    setEatingFrame(0);
    eatingTimer_ = 0.0f;
    setLevelText();
}

void CGameBoard::update(float t) {
    // An open dialog freezes the rules and the particles, while the frame is still drawn.
    if (hooks_->isDialogOpen()) t = 0.0f;
    hoverPointer();
    step(t, true, t);
}

void CGameBoard::step(float t, bool draw, float frameMs) {
    // Each part of the frame is drawn in its place between the rules' steps:
    // after what moves it, before what moves it on.
    const auto show = [&](void (CBoardHooks::*part)(const CGameBoard&)) {
        if (draw) (hooks_->*part)(*this);
    };
    game_.coolHint(t);
    referee(t);
    show(&CBoardHooks::drawBoard);
    if (inPlay_) {
        if (game_.state == PlayState::Playing || game_.state == PlayState::LevelStarting)
            fallStep(t);
        countDownBannerDelays(t);
        show(&CBoardHooks::drawPieces);
        animatePieces(t);
        if (swapRunning()) {
            show(&CBoardHooks::drawSwap);
            swapStep(t);
        }
    }
    stepEatingAnimation(t);
    moveFlyingPieces(t);
    show(&CBoardHooks::drawFlyingPieces);
    if (game_.state == PlayState::LevelComplete || game_.state == PlayState::GameLost) flyOff(t);
    stepEndMoment(t);
    for (int k = 0; k < 2; ++k) {
        if (draw && bannerShows(k)) hooks_->drawBanner(*this, k);
        updateBanner(t, k);
    }
    // Steps run without drawing stop here, so several in one frame lead to a single particle
    // update and a single save attempt.
    if (!draw) return;
    hooks_->updateParticles(frameMs);
    autosaveAfterProgress();
}

// Keeps the pieces still on the screen, in their order. referee waits for this list to empty
// before it completes a level, ends a game or drains the bar.
void CGameBoard::moveFlyingPieces(float t) {
    std::vector<FlyingPiece> still;
    still.reserve(flying_.size());
    for (FlyingPiece& f : flying_) {
        if (f.move(t)) still.push_back(f);
    }
    flying_.swap(still);
}

void CGameBoard::drawFrame(float frameMs) {
    hooks_->drawBoard(*this);
    if (inPlay_) {
        hooks_->drawPieces(*this);
        if (swapRunning()) hooks_->drawSwap(*this);
    }
    hooks_->drawFlyingPieces(*this);
    for (int k = 0; k < 2; ++k) {
        if (bannerShows(k)) hooks_->drawBanner(*this, k);
    }
    hooks_->updateParticles(frameMs);
    autosaveAfterProgress();
}
