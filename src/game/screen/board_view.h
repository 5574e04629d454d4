// What the board shows, drawn into the play screen's layer: background,
// level panel, time bar, pieces with their overlays, the swap, flying
// pieces, banners and particles; also the cursor and the picture sizes
// the board asks for (a cell's 54 without a picture).
#pragma once

#include <memory>

#include "game/board/board_hooks.h"
#include "game/screen/particle_system.h"
#include "game/screen/power_flashes.h"
#include "game/screen/score_popups.h"

class QF_Animation;
class QF_BitmapFont;
class QF_BitmapTable;
class QF_Component;
class QF_LayerI;
class QF_ddSurface;
class CPiece;

class CBoardView : public CBoardHooks {
public:
    // Pictures come from `pictures` (none drawn without it); the level
    // panel's labels use `levelFont`, the board font.
    CBoardView(QF_LayerI* layer, QF_BitmapTable* pictures, QF_BitmapFont* levelFont);
    // Reduced motion: no specks, and the points stay still.
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    ~CBoardView() override;

    // The font the points of an eaten line rise in (the score's); without
    // one they use the level panel's.
    void setPointsFont(QF_BitmapFont* font) { pointsFont_ = font; }

    // The panel's eating animation, whose frame follows the board's.
    void setEatingAnimation(QF_Animation* animation) { eating_ = animation; }
    // The effects draw from `random` (the board's), which outlives the view.
    void setRandom(CRandom* random) { particles_.setRandom(random); }

    bool cursorPosition(int* x, int* y) const override;
    // A picture's size, 0 for one missing.
    int pictureWidth(int picture) const;
    int pictureHeight(int picture) const;

    // No specks under reduced motion.
    void placeEmitter(const EmitterParams& params) override;
    // The particles, then the points rising over them.
    void updateParticles(float t) override;
    void lineEaten(int points, float x, float y, int cascade) override;
    // Its bonus rises where it went off, over its flash.
    void specialSetOff(int special, int bonus, float x, float y) override;

    void setEatingFrame(int frame) override;
    void setLevelText(const char* text) override;
    void setMovesText(const char* text) override;

    void drawBoard(const CGameBoard& board) override;
    void drawPieces(const CGameBoard& board) override;
    void drawSwap(const CGameBoard& board) override;
    void drawFlyingPieces(const CGameBoard& board) override;
    void drawBanner(const CGameBoard& board, int k) override;
    // The empty board over the cells, hiding the pieces of a paused game.
    void coverCells();
    // While play stands still, pieces flying off the board are hidden too:
    // they leave the cells the cover paints.
    void setPiecesHidden(bool hidden) { piecesHidden_ = hidden; }

    const CParticleSystem& particles() const { return particles_; }
    const CScorePopups& popups() const { return popups_; }
    const CPowerFlashes& flashes() const { return flashes_; }
    const QF_Component* levelLabel() const { return level_.get(); }
    const QF_Component* movesLabel() const { return moves_.get(); }

private:
    QF_ddSurface* surface() const;
    // Picture p at (x, y) truncated toward zero, with its colour key.
    void draw(int picture, float x, float y);
    // As draw, cut to the 8 by 8 cells: pieces dropping in from above come
    // out from behind the board's frame instead of painting over it.
    void drawInCells(int picture, float x, float y);
    void drawPlaying(const CPiece& piece, bool dialogOpen);
    // The swap arrows between the two pieces of the hint shown.
    void drawHintMove(const CGameBoard& board);
    // A finished game's card: the mode, the final score, the level reached
    // and the best cascade.
    void drawSummary(const CGameBoard& board);

    QF_LayerI* layer_;
    QF_BitmapTable* pictures_;
    QF_BitmapFont* font_;
    QF_BitmapFont* pointsFont_ = nullptr;
    bool piecesHidden_ = false;
    bool reducedMotion_ = false;
    QF_Animation* eating_ = nullptr;
    std::unique_ptr<QF_Component> level_;
    std::unique_ptr<QF_Component> moves_;
    CParticleSystem particles_;
    CScorePopups popups_;
    CPowerFlashes flashes_;
};
