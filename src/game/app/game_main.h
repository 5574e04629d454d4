// The program's entry: builds everything in its fixed order, runs the frame
// loop and tears everything down. Runs on whatever platform is current.
#pragma once

namespace velmora {

int gameMain(void* instance);

}  // namespace velmora
