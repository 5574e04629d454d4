#include "game/board/game_board.h"

#include <cstdio>
#include <limits>

#include "game/board/random.h"
#include "game/dialogs/records_table.h"
#include "game/persistence/player_name.h"
#include "game/persistence/settings_store.h"

namespace {

CBoardHooks& noHooks() {
    static CBoardHooks none;
    return none;
}

// Sideways factor of a piece or banner leaving the screen; the two draws are
// taken in this order.
float randomDrift() {
    const int a = gameRand() % 100;
    const int b = gameRand() % 100;
    return static_cast<float>(a - b) * 0.006666667f;
}

}  // namespace

CGameBoard::CGameBoard(CBoardHooks* hooks, const velmora::CSettingsStore* store)
    : hooks_(hooks ? hooks : &noHooks()),
      store_(store ? store : &velmora::settingsStore()),
      kinds_(7, 0),
      landingDust_(EmitterParams::landingDust()),
      eatBurst_(EmitterParams::eatBurst()) {}

int CGameBoard::goalOf(int level) { return level < 30 ? 5000 * level + 50000 : 200000; }

int CGameBoard::newPiecePicture() {
    return CPiece::kFirstKind + kinds_[gameRand() % static_cast<int>(kinds_.size())];
}

void CGameBoard::addScore(int points) {
    // A score edited up to the limit must not wrap round in a long game.
    constexpr int kMax = std::numeric_limits<std::int32_t>::max();
    score_ = score_ > kMax - points ? kMax : score_ + points;
}

void CGameBoard::switchOffSparkles() {
    for (CPiece& p : pieces_) p.setSparkle(false);
}

void CGameBoard::setEatingFrame(int frame) {
    eatingFrame_ = frame;
    hooks_->setEatingFrame(frame);
}

void CGameBoard::setLevelText() {
    std::snprintf(levelText_, sizeof levelText_, "%d", level_ + 1);
    hooks_->setLevelText(levelText_);
}

void CGameBoard::fillBoard() {
    CRandom& random = gameRandom();
    random.seedFromClock();

    std::set<int> kinds;
    while (kinds.size() < 7) kinds.insert(random.next() % CPiece::kKinds);
    kinds_.assign(kinds.begin(), kinds.end());

    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            CPiece& p = piece(row, column);
            p.setPicture(CPiece::kFirstKind + kinds_[random.next() % 7]);
            const int w = hooks_->pictureWidth(p.picture);
            const int h = hooks_->pictureHeight(p.picture);
            p.setHome(kLeft + column * w, kTop + row * h);
            // Every piece starts above the screen, lower rows lower, so that
            // they all fall in together.
            const float offset = static_cast<float>(random.next() % 5400) * 0.01f;
            const float startY = static_cast<float>(row * h) * 2.2f - offset - 864.0f;
            p.setPosition(kLeft + column * w, static_cast<int>(startY));
            p.speed = 0.0f;
            p.setSparkle(false);
            p.setState(CPiece::Normal);
            p.setRevealed(true);
        }
    }

    if (mode_ == 2) {
        const int picks = level_ / 2 + 1 < 10 ? level_ / 2 + 1 : 10;
        for (int i = 0; i < picks; ++i) {
            const int row = random.next() % kRows;
            const int column = random.next() % kColumns;
            piece(row, column).setRevealed(false);
        }
    }

    startBanner(90, 0, 800.0f);
    timeBar_ = mode_ == 1 ? goal() / 2 : 0;
    first_.clear();
    second_.clear();
    newRecord_ = false;
    swapCheckPending_ = false;
    eatingRunning_ = false;
    setEatingFrame(0);
    eatingTimer_ = 0.0f;
    setLevelText();
}

void CGameBoard::startBanner(int picture, int k, float delay) {
    Banner& b = banners_[k];
    b.picture = picture;
    b.flySpeed = -30.0f;
    b.dropSpeed = 25.0f;
    b.acceleration = 500.0f;
    b.drift = randomDrift();
    const int w = hooks_->pictureWidth(picture);
    const int h = hooks_->pictureHeight(picture);
    b.x = static_cast<float>((432 - w) / 2 + kLeft);
    b.floorY = static_cast<float>(223 - 2 * h);
    b.y = static_cast<float>(-h);
    b.previousY = -1000.0f;
    bannerDelays_[k] = delay;
}

void CGameBoard::updateBanner(float t, int k) {
    Banner& b = banners_[k];
    if (b.picture <= 0 || b.floorY >= 640.0f) return;
    hooks_->drawBanner(*this, k);
    if (bannerDelays_[k] < 0.0f) {
        b.flySpeed += t * b.acceleration * 0.001f;
        b.y += b.flySpeed * t * 0.001f;
        b.x += std::fabs(b.flySpeed) * b.drift * t * 0.001f;
        b.drift *= 1.0f - t * 0.001f;
        return;
    }
    if (std::fabs(b.dropSpeed) <= 0.01f) return;
    b.dropSpeed += t * b.acceleration * 0.001f;
    b.y += b.dropSpeed * t * 0.001f;
    if (b.y > b.floorY) {
        b.dropSpeed = std::fabs(b.dropSpeed) * -0.33333334f;
        b.y = b.floorY - 0.5f;
    }
    if (std::fabs(b.previousY - b.y) < 1.1f && b.dropSpeed < 5.0f) {
        b.dropSpeed = 0.0f;
        if (state_ == LevelStarting) state_ = Playing;
    }
    b.previousY = b.y;
}

void CGameBoard::stepEatingAnimation(float t) {
    if (eatingTimer_ >= 0.0f) {
        eatingTimer_ -= t;
        return;
    }
    if (!eatingRunning_) return;
    if (eatingFrame_ == 3) {
        eatingRunning_ = false;
        setEatingFrame(0);
        eatingTimer_ = 0.0f;
    } else {
        setEatingFrame(eatingFrame_ + 1);
        eatingTimer_ = 100.0f;
    }
}

void CGameBoard::animatePieces(float t) {
    if (state_ != Playing && state_ != LevelStarting) return;
    for (CPiece& p : pieces_) {
        p.dirty = false;
        p.hoverTimer += t;
        if (p.hoverTimer > 120.0f) {
            p.hoverFrame += p.hoverStep;
            if (p.hoverFrame >= 2) p.hoverStep = -1;
            if (p.hoverFrame <= 0) p.hoverStep = 1;
            p.hoverTimer = 0.0f;
        }
        if (p.sparkling) {
            p.sparkleTimer += t;
            if (p.sparkleTimer > 100.0f) {
                p.sparkleFrame += p.sparkleStep;
                if (p.sparkleFrame >= 3) p.sparkleStep = -1;
                if (p.sparkleFrame <= 0) p.sparkleStep = 1;
                p.sparkleTimer = 0.0f;
            }
            p.sparkleTime += t;
            if (p.sparkleTime > 10000.0f) p.setSparkle(false);
        }
    }
}

void CGameBoard::drainTimeBar(float t) {
    const float d = level_ <= 30 ? static_cast<float>(level_) * t * 0.06666667f : 2.0f * t;
    timeBar_ = static_cast<std::int32_t>(static_cast<float>(timeBar_) - (t / 3.0f + d));
}

void CGameBoard::update(float t) {
    const bool dialogOpen = hooks_->isDialogOpen();
    if (dialogOpen) t = 0.0f;

    if (state_ == Playing && !dialogOpen) {
        int x = 0;
        int y = 0;
        if (hooks_->cursorPosition(&x, &y)) hover(x, y);
        if (hintCooldown_ >= 0.0f) hintCooldown_ -= t;
    }

    if (!swapRunning() && inPlay_) {
        settled_ = true;
        if (state_ == Playing) {
            const bool ate = findMatches(true);
            if (ate) {
                switchOffSparkles();
                hintCooldown_ = 0.0f;
                if (timeBar_ < 0) timeBar_ = 0;
            }
            findMoves();
            if (!ate && state_ == Playing && timeBar_ >= goal() && flying_.empty()) completeLevel();
        }
        if (flying_.empty() && state_ == Playing) {
            if (mode_ == 1 && timeBar_ <= 0) {
                endGame(11);
            } else if (movable_.empty()) {
                endGame(10);
            }
        }
        if (state_ == Playing && mode_ == 1 && flying_.empty()) drainTimeBar(t);
    } else {
        settled_ = false;
    }

    hooks_->drawBoard(*this);

    if (inPlay_) {
        if (state_ == Playing || state_ == LevelStarting) fallStep(t);
        for (int k = 0; k < 2; ++k) {
            if (bannerDelays_[k] >= 0.0f && banners_[k].atRest()) bannerDelays_[k] -= t;
        }
        hooks_->drawPieces(*this);
        animatePieces(t);
        if (swapRunning()) {
            hooks_->drawSwap(*this);
            swapStep(t);
        }
    }

    stepEatingAnimation(t);

    std::vector<FlyingPiece> still;
    still.reserve(flying_.size());
    for (FlyingPiece& f : flying_) {
        if (f.move(t)) still.push_back(f);
    }
    flying_.swap(still);
    hooks_->drawFlyingPieces(*this);

    if (state_ == LevelComplete || state_ == GameLost) flyOff(t);

    updateBanner(t, 0);
    updateBanner(t, 1);
    hooks_->updateParticles(t);
}

void CGameBoard::completeLevel() {
    state_ = LevelComplete;
    startBanner(91, 1, 800.0f);
    for (CPiece& p : pieces_) {
        p.speed = -100.0f - static_cast<float>(gameRand() % 200);
        p.acceleration = 500.0f;
        p.drift = randomDrift();
        p.setState(CPiece::Normal);
    }
    hooks_->playSound(2);
}

void CGameBoard::endGame(int dialogSlot) {
    RecordsTable table;
    table.loadRecords(*store_);
    char name[256] = {};
    velmora::readPlayerName(name, sizeof name, *store_);
    newRecord_ = table.insertRecord(score_, name);
    table.saveRecords(*store_);
    hooks_->openDialog(dialogSlot);
    clearSavedGame();
    state_ = GameOver;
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
    if (state_ == GameLost) {
        state_ = GameOver;
        if (newRecord_) {
            newRecord_ = false;
            hooks_->openDialog(3);
        } else {
            hooks_->openDialog(0);
        }
    } else {
        ++level_;
        fillBoard();
        state_ = LevelStarting;
        hooks_->playSound(3);
    }
}

void CGameBoard::startNewGame(int mode) {
    for (Banner& b : banners_) b.picture = -1;
    mode_ = mode;
    bannerDelays_ = {0.0f, 0.0f};
    state_ = LevelStarting;
    hintCooldown_ = 0.0f;
    score_ = 0;
    level_ = 0;
    fillBoard();
    inPlay_ = true;
    saveGame();
    hooks_->playSound(3);
}

void CGameBoard::restartGame() {
    for (Banner& b : banners_) b.picture = -1;
    state_ = LevelStarting;
    bannerDelays_ = {0.0f, 0.0f};
    hintCooldown_ = 0.0f;
    score_ = 0;
    level_ = 0;
    fillBoard();
    hooks_->playSound(3);
}

bool CGameBoard::startGameOverFall() {
    if (state_ != GameOver) return false;
    state_ = GameLost;
    for (CPiece& p : pieces_) {
        p.speed = -220.0f - static_cast<float>(gameRand() % 80);
        p.acceleration = 500.0f;
        p.drift = randomDrift();
        p.setState(CPiece::Normal);
    }
    return true;
}

bool CGameBoard::hintAvailable() const {
    return settled_ && !movable_.empty() && hintCooldown_ <= 0.0f &&
           (mode_ != 1 || timeBar_ > 10000);
}

void CGameBoard::giveHint() {
    if (!settled_ || movable_.empty()) return;
    const int n = gameRand() % static_cast<int>(movable_.size());
    const int cell = *std::next(movable_.begin(), n);
    pieces_[cell].setSparkle(true);
    score_ -= 100;
    timeBar_ -= 5000;
    hintCooldown_ = 10000.0f;
    if (score_ < 0) score_ = 0;
    if (timeBar_ < 0) timeBar_ = 0;
}
