// Whether the player asked for reduced motion (the options' box, stored as
// "Reduced Motion"): the screen leaves out the specks and keeps the points
// still, and the board lets pieces land without bouncing and fall shorter.
#pragma once

namespace velmora {

bool reducedMotion();
void setReducedMotion(bool reduced);

}  // namespace velmora
