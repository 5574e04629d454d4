// The board and its rules: dealing, selecting and swapping, lines, eating,
// falling, the search for moves, the level's and the game's end, the hint,
// and the saved game. The game's own values (mode, state, score, level, time
// bar, hint cooldown) are its CGameState. It holds no drawing types: all it
// shows and every call outwards goes through CBoardHooks.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "game/board/banner.h"
#include "game/board/board_hooks.h"
#include "game/board/effects.h"
#include "game/board/game_state.h"
#include "game/board/piece.h"
#include "game/board/power_rules.h"
#include "game/board/selection.h"
#include "game/common/game_values.h"

namespace velmora {
class CSettingsStore;
class StoreBatch;
}  // namespace velmora
class CRandom;
class CSaveWorker;
struct SavedGame;

class CGameBoard {
public:
    static constexpr int kRows = 8;
    static constexpr int kColumns = 8;
    static constexpr int kCell = 54;
    static constexpr int kLeft = 184;  // screen position of the top-left cell
    static constexpr int kTop = 7;

    // Null hooks do nothing; without a store the board keeps
    // its own, in no folder, so nothing it saves is kept. The board draws
    // from `random`, which outlives it, or without one from its own.
    explicit CGameBoard(CBoardHooks* hooks = nullptr,
                        const velmora::CSettingsStore* store = nullptr, CRandom* random = nullptr);
    // Waits for a save still being written.
    ~CGameBoard();
    CGameBoard(CGameBoard&&) noexcept;
    CGameBoard& operator=(CGameBoard&&) noexcept;
    // What the board draws from, for the effects that draw with it.
    CRandom& random() const { return *random_; }

    // --- the frame and the player's input --------------------------------------
    // The rules advance in steps of kStepMs of real time, whatever the
    // display's rate: a frame runs the whole steps its elapsed time holds,
    // carries the rest to the next frame, then draws.
    static constexpr float kStepMs = 1000.0f / 60.0f;
    void advance(float elapsedMs);
    // Milliseconds of frames in which nothing the board shows will change,
    // unless the player acts: 0 while anything moves or the timed bar runs,
    // infinity when no change is due at all.
    float stillFor() const;
    // One step of `t` milliseconds, then the frame's drawing.
    void update(float t);
    void click(int x, int y);

    // --- game commands ---------------------------------------------------------
    void startNewGame(velmora::GameMode mode);
    void restartGame();
    void continueSavedGame();
    // The board as `game` describes it (one that decodes), as Continue
    // brings it back.
    void resumeGame(const SavedGame& game);
    bool hasSavedGame() const;
    void clearSavedGame();
    // Writes the running game now, after any save still under way.
    void saveGame();
    // Returns once the saves made as the game rests are on disk.
    void flushSaves();
    bool isGameRunning() const { return inPlay_ && game_.state != PlayState::GameOver; }
    // Reduced motion: pieces land without bouncing and a deal falls from
    // just above the board.
    void setReducedMotion(bool reduced) { calm_ = reduced; }
    bool startGameOverFall();
    // Shows a move and charges for it, only while hintAvailable(); true
    // when a hint was given.
    bool giveHint();
    bool hintAvailable() const;
    // The move the hint shows (cells row * 8 + column, the hinted piece and
    // the one it swaps with) while it shows; false when none does.
    bool hintShown(int* cell, int* partner) const;

    // --- the rules' steps, each called by update --------------------------------
    void fillBoard();
    bool findMatches(bool remove);
    void eatPiece(int row, int column);
    bool findMoves();
    void swapStep(float t);
    void fallStep(float t);
    void hover(int x, int y);
    // The rules' step of `t` milliseconds; with `draw`, the frame's drawing
    // in its order between the step's parts, the particles run `frameMs`.
    void step(float t, bool draw = false, float frameMs = 0.0f);

    // --- what the screen, the dialogs and the tests read -----------------------
    // The game's state apart from the cells.
    const CGameState& game() const { return game_; }
    int score() const { return game_.score; }
    int timeBar() const { return game_.timeBar; }
    PlayState state() const { return game_.state; }
    velmora::GameMode mode() const { return game_.mode; }
    int level() const { return game_.level; }
    int goal() const { return game_.goal(); }
    static int goalOf(int level) { return CGameState::goalOf(level); }
    float hintCooldown() const { return game_.hintCooldown; }
    bool isSettled() const { return settled_; }
    bool inPlay() const { return inPlay_; }
    bool newRecord() const { return newRecord_; }
    // The longest run of eating passes in this game, 0 before any line.
    int bestCascade() const { return bestCascade_; }
    // Foods eaten since the game was dealt or continued.
    int foodsEaten() const { return foodsEaten_; }
    // The game is over and its pieces have gone: the board shows how it
    // went until the next game starts.
    bool finished() const { return finished_; }
    // The moment after the pieces have gone, before the records or the
    // menu open; a press on the board ends it early.
    bool endMomentRunning() const { return endMoment_ > 0.0f; }
    bool swapRunning() const { return second_.isSet(); }
    const CPiece& piece(int row, int column) const { return pieces_[row * kColumns + column]; }
    CPiece& piece(int row, int column) { return pieces_[row * kColumns + column]; }
    const Selection& firstSelection() const { return first_; }
    const Selection& secondSelection() const { return second_; }
    // Cells (row * 8 + column) whose piece completes a line with one swap.
    const std::set<int>& movableCells() const { return movable_; }
    const std::vector<FlyingPiece>& flyingPieces() const { return flying_; }
    const std::vector<int>& kindList() const { return kinds_; }
    const Banner& banner(int k) const { return banners_[k]; }
    float bannerDelay(int k) const { return bannerDelays_[k]; }
    bool eatingAnimationRunning() const { return eatingRunning_; }
    int eatingFrame() const { return eatingFrame_; }
    const char* levelText() const { return levelText_; }
    const char* movesText() const { return movesText_; }

private:
    static bool rests(const CPiece& p, float bound) {
        return std::fabs(p.y - float(p.homeY)) <= bound;
    }
    int newPiecePicture();
    void addScore(int points);
    void switchOffSparkles();
    void startBanner(int picture, int k, float delay);
    void updateBanner(float t, int k);
    bool bannerShows(int k) const;
    // The pointer's cell turns hovered while the game is played.
    void hoverPointer();
    // The frame's drawing when no step is due.
    void drawFrame(float frameMs);
    void stepEatingAnimation(float t);
    void animatePieces(float t);
    // The rules' look at a board with no swap turning: the lines eaten, the
    // moves counted, the level or the game ended, the bar drained.
    void referee(float t);
    // Eats what lines up; true when anything was eaten.
    bool eatLinedUpPieces();
    void countMoves();
    // The bar ran out or no move is left: the game ends, or the Power
    // game's board is shuffled.
    void endWhenStuck();
    void countDownBannerDelays(float t);
    void moveFlyingPieces(float t);
    void completeLevel();
    void endGame(velmora::DialogSlot dialogSlot);
    // Counts the moment down; at its end the records (a new record) or the
    // main menu open.
    void stepEndMoment(float t);
    void endEndMoment();
    // A new game, restart or restore starts with no cascade and no end.
    void forgetGameEnd();
    // Eats `matched` in lines, telling the hooks what each one earned.
    void eatLines(const std::set<int>& matched);
    bool allPiecesRest() const;
    // The neighbour `cell` swaps with to make a line, or -1.
    int swapPartner(int cell) const;
    // A new game or a restored one starts with nothing of the last to save.
    void forgetUnsavedProgress();
    // Clears the saved game with the other values of `batch`, in one write.
    void clearSavedGameWith(velmora::StoreBatch& batch);
    // The record of the running game; false when there is none worth keeping.
    bool recordGame(SavedGame* game) const;
    // Saves on the worker after every move, hint or new level, once no swap
    // runs, so a crash loses at most the move in flight.
    void autosaveAfterProgress();
    void flyOff(float t);
    void setEatingFrame(int frame);
    void setLevelText();
    void exchangeSwapped();
    int runLength(int row, int column, int dRow, int dColumn, int picture) const;

    // --- the Power game (board_power.cpp) ---------------------------------------
    // The foods as the Power rules see them; `restingOnly` leaves the kind off
    // pieces still moving, which make no line yet.
    power::PowerGrid powerGrid(bool restingOnly) const;
    // Eats a pass of lines in place of eatLines; false when the rules see none.
    bool eatPowerLines();
    // A swap that sets off specials without a line; false for any other.
    bool powerSwap();
    void eatPowerPass(const power::Pass& pass);
    // Rainbows and pairs of specials are moves too.
    void addPowerMoves();
    // No move left: the foods are shuffled instead of the game ending.
    void shuffleBoard();
    // The two cells of the last swap that made a line: a special is made there.
    int powerSwapEnd_[2] = {-1, -1};

    std::unique_ptr<CBoardHooks> ownHooks_;
    CBoardHooks* hooks_;
    std::unique_ptr<CRandom> ownRandom_;
    CRandom* random_;
    CGameState game_;
    std::unique_ptr<velmora::CSettingsStore> ownStore_;
    const velmora::CSettingsStore* store_;
    std::unique_ptr<CSaveWorker> saver_;
    bool progressUnsaved_ = false;
    // A move, a hint or a level since the deal: a game worth keeping,
    // whatever its score (a hint can bring it to 0).
    bool progressMade_ = false;
    // The last clear could not be stored: the finished game must not be
    // offered again in this run.
    bool clearFailed_ = false;
    int savesAtClear_ = 0;
    std::array<CPiece, kRows * kColumns> pieces_{};
    std::array<float, kRows * kColumns> savedSpeeds_{};
    Selection first_;
    Selection second_;
    float spinDirection_ = 1.0f;
    bool swapCheckPending_ = false;
    std::set<int> movable_;
    // What decides whether the board holds a line, and the last board
    // found to hold none.
    struct MatchKey {
        std::array<std::int32_t, kRows * kColumns> pictures{};
        std::uint64_t resting = 0;
        std::uint64_t swapping = 0;
        bool operator==(const MatchKey&) const = default;
    };
    MatchKey matchKey() const;
    bool noMatchKnown_ = false;
    MatchKey noMatchKey_;
    std::vector<int> noMatchKinds_;
    // What the last search of moves was made on.
    bool movesKnown_ = false;
    std::array<std::int32_t, kRows * kColumns> movesPictures_{};
    std::vector<int> movesKinds_;
    std::vector<FlyingPiece> flying_;
    float stepClock_ = 0.0f;  // real time not yet run by a step
    std::array<Banner, 2> banners_{};
    std::array<float, 2> bannerDelays_{};
    bool settled_ = false;
    bool inPlay_ = false;
    bool newRecord_ = false;
    int hintCell_ = -1;
    int hintPartner_ = -1;
    int cascade_ = 0;
    int bestCascade_ = 0;
    // Foods eaten in this run of the game, for the statistics.
    int foodsEaten_ = 0;
    bool finished_ = false;
    bool calm_ = false;
    float endMoment_ = 0.0f;
    bool eatingRunning_ = false;
    float eatingTimer_ = 0.0f;
    int eatingFrame_ = 0;
    std::vector<int> kinds_;
    EmitterParams landingDust_;
    EmitterParams eatBurst_;
    char levelText_[128] = "1";
    char movesText_[128] = "0";
};
