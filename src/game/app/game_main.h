// The program's entry: builds everything in its fixed order, runs the frame
// loop and tears everything down. Runs on whatever platform is current.
#pragma once

namespace velmora {

// How this run shows its window: as the options last stored, or windowed or
// full screen for this run only, the stored choice left as it is.
enum class ScreenChoice { Stored, Windowed, FullScreen };

int gameMain(void* instance, ScreenChoice screen = ScreenChoice::Stored);

}  // namespace velmora
