// Game controllers through SDL's game-controller interface: controllers
// are opened as they are plugged in and closed as they go, and their
// buttons and left stick become the platform's pad messages. Internal to
// the SDL backend.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "framework/platform/platform.h"

union SDL_Event;
struct _SDL_GameController;

namespace qf::platform {

// SDL's controller button to a PadButton; -1 for buttons the game ignores.
int padButtonFor(int sdlButton);

// The stick's directions as a set of held PadButtons (bit 1 << button). A
// direction is taken past half deflection and let go below a quarter, so a
// stick resting near the threshold does not chatter.
std::uint32_t stickDirections(std::uint32_t held, int x, int y);

class SdlGamepads {
public:
    using Push = std::function<void(MessageKind kind, std::uint32_t button, std::int32_t pad)>;

    // Subsystem start; false (and no controllers) when SDL cannot offer it.
    bool start();
    // Closes every controller and the subsystem.
    ~SdlGamepads();

    // Turns a controller event into messages; false for other events.
    bool translate(const SDL_Event& event, const Push& push);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int stickX = 0;
        int stickY = 0;
        std::uint32_t stickHeld = 0;
    };
    void open(int deviceIndex, const Push& push);
    void close(std::int32_t id, const Push& push);

    bool started_ = false;
    std::map<std::int32_t, Pad> pads_;  // by joystick instance id
};

}  // namespace qf::platform
