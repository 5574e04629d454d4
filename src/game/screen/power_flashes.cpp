/*
 * Turns a special that goes off into a picture placed on the screen, and keeps it until its time
 * is up. add() works out the picture's top-left corner from the cell's middle and starts it at age
 * 0; age() moves the flashes on and drops those that have reached kLife.
 */
#include "game/screen/power_flashes.h"

#include <algorithm>

#include "game/board/game_board.h"
#include "game/board/power_rules.h"
#include "game/common/picture_numbers.h"

namespace pic = velmora::picture;

void CPowerFlashes::add(int special, float x, float y) {
    constexpr float half = CGameBoard::kCell / 2.0f;
    Flash flash;
    switch (special) {
        case power::kStripedRow:
            flash = {pic::kStripeBeamAcross, float(CGameBoard::kLeft), y - half};
            break;
        case power::kStripedColumn:
            flash = {pic::kStripeBeamDown, x - half, float(CGameBoard::kTop)};
            break;
        case power::kBurst:
            // Three half cells up and left of the middle is the corner of a square three cells
            // wide centred on the cell.
            flash = {pic::kBurstFlash, x - 3 * half, y - 3 * half};
            break;
        case power::kRainbow:
            flash = {pic::kRainbowFlash, x - 2 * half, y - 2 * half};
            break;
        default:
            return;
    }
    flashes_.push_back(flash);
}

void CPowerFlashes::age(float t) {
    for (Flash& f : flashes_) f.age += t;
    flashes_.erase(std::remove_if(flashes_.begin(), flashes_.end(),
                                  [](const Flash& f) { return f.age >= kLife; }),
                   flashes_.end());
}
