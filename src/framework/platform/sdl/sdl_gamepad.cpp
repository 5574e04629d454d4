/*
 * Turns SDL controller events into pad messages handed to a callback, with the left stick acting
 * as a second source of the four directions. Events come in through translate: device events open
 * and close entries in pads_, and button and axis events count only for a joystick instance id
 * found there. A pad remembers both stick positions and the directions held, because an axis event
 * reports one axis while a message is due only when a direction changes. start comes first, and
 * the destructor gives back the controllers before the subsystem.
 */
#include "framework/platform/sdl/sdl_gamepad.h"

#include <SDL.h>

namespace qf::platform {

namespace {

constexpr int kTake = 16384;  // half of the stick's travel
constexpr int kLetGo = 8192;

constexpr std::uint32_t bit(std::uint32_t button) { return 1u << button; }

// One axis: the negative and positive direction it holds.
std::uint32_t axis(std::uint32_t held, int value, std::uint32_t negative, std::uint32_t positive) {
    std::uint32_t out = 0;
    // Between the two thresholds the earlier state decides: -17000 takes the negative direction, a
    // return to -10000 keeps it if it was held, and -8192 lets it go. The same -10000 reached from
    // the centre takes nothing.
    if (value <= -kTake || (value < -kLetGo && (held & bit(negative)))) out |= bit(negative);
    if (value >= kTake || (value > kLetGo && (held & bit(positive)))) out |= bit(positive);
    return out;
}

}  // namespace

int padButtonFor(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return PAD_A;
        case SDL_CONTROLLER_BUTTON_B:
            return PAD_B;
        case SDL_CONTROLLER_BUTTON_X:
            return PAD_X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PAD_Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PAD_BACK;
        case SDL_CONTROLLER_BUTTON_START:
            return PAD_START;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PAD_RIGHT;
        default:
            return -1;
    }
}

// SDL's y axis grows downwards, so a negative y is up. A diagonal holds two bits, one from each
// axis.
std::uint32_t stickDirections(std::uint32_t held, int x, int y) {
    return axis(held, x, PAD_LEFT, PAD_RIGHT) | axis(held, y, PAD_UP, PAD_DOWN);
}

bool SdlGamepads::start() {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Controllers already plugged in arrive as added events too.
    return started_;
}

SdlGamepads::~SdlGamepads() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::open(int deviceIndex, const Push& push) {
    // An added event carries a device index, which can shift as controllers come and go. The
    // instance id read from the opened controller stays the same, and later events name it, so
    // pads_ is keyed by that.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL counts repeated opens of one controller, so the close here gives back only the extra
    // count and the entry in pads_ stays usable.
    if (pads_.count(id) != 0) {
        // Opened twice (an added event for a controller already open).
        SDL_GameControllerClose(controller);
        return;
    }
    pads_[id].controller = controller;
    push(MessageKind::PadAdded, 0, id);
}

void SdlGamepads::close(std::int32_t id, const Push& push) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    // What the stick held is let go, so nothing stays pressed.
    for (std::uint32_t b = PAD_UP; b <= PAD_RIGHT; ++b) {
        if (it->second.stickHeld & bit(b)) push(MessageKind::PadUp, b, id);
    }
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    push(MessageKind::PadRemoved, 0, id);
}

bool SdlGamepads::translate(const SDL_Event& e, const Push& push) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(e.cdevice.which, push);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which, push);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int button = padButtonFor(e.cbutton.button);
            // Besides ignored buttons (-1), this drops events from a controller that is not open.
            // They still return true, so the caller does not try them elsewhere.
            if (button >= 0 && pads_.count(e.cbutton.which) != 0) {
                push(e.type == SDL_CONTROLLERBUTTONDOWN ? MessageKind::PadDown : MessageKind::PadUp,
                     static_cast<std::uint32_t>(button), e.cbutton.which);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return true;
            Pad& pad = it->second;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.stickX = e.caxis.value;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.stickY = e.caxis.value;
            const std::uint32_t now = stickDirections(pad.stickHeld, pad.stickX, pad.stickY);
            // The loop relies on the four directions having consecutive values from PAD_UP to
            // PAD_RIGHT. Moving straight from left to right sends a PadUp for one and a PadDown
            // for the other.
            for (std::uint32_t b = PAD_UP; b <= PAD_RIGHT; ++b) {
                const bool was = (pad.stickHeld & bit(b)) != 0;
                const bool is = (now & bit(b)) != 0;
                if (was != is) push(is ? MessageKind::PadDown : MessageKind::PadUp, b, it->first);
            }
            pad.stickHeld = now;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace qf::platform
