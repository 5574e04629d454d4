// The program's entry: builds everything in its fixed order, runs the frame
// loop and tears everything down. Runs on whatever platform is current.
#pragma once

#include <functional>

namespace velmora {

struct GameContext;
class CSettingsStore;

// How this run shows its window: as the options last stored, or windowed or
// full screen for this run only, the stored choice left as it is.
enum class ScreenChoice { Stored, Windowed, FullScreen };

// Called once start-up has made everything, before the first frame, with
// what the running game's parts reach (a test watches the game through it).
using GameStarted = std::function<void(GameContext& game)>;

// The game keeps its settings in `store`.
int gameMain(CSettingsStore& store, void* instance, ScreenChoice screen = ScreenChoice::Stored,
             const GameStarted& started = {});

}  // namespace velmora
