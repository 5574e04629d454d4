/*
 * Turns SDL events into messages at the back of a queue. Each event is offered to the controllers
 * first, and what they decline is switched on by type. One event may make no message, one or
 * several: a key press can add a character after its KeyDown, and a piece of text adds one message
 * for each character kept. Mouse positions are mapped into the window's picture on the way, so
 * they need the window map as well as the event.
 */
#include "framework/platform/sdl/sdl_events.h"

#include "framework/platform/sdl/sdl_gamepad.h"
#include "framework/platform/sdl/sdl_platform.h"

namespace qf::platform {

namespace {

// What the last two parameters carry depends on the kind: the key or character and a repeat mark
// for the keyboard, the button and the pad for controllers.
void push(std::deque<Message>& out, MessageKind kind, WindowId window, int x = 0, int y = 0,
          std::uint32_t wParam = 0, std::int32_t lParam = 0) {
    Message m;
    m.kind = kind;
    m.window = window;
    m.x = x;
    m.y = y;
    m.wParam = wParam;
    m.lParam = lParam;
    out.push_back(m);
}

void pushMouse(std::deque<Message>& out, const SdlWindows& windows, MessageKind kind, WindowId id,
               int wx, int wy) {
    auto it = windows.find(id);
    // The id may name no window in the map, such as one destroyed while its event was still
    // queued. There is then no picture to map into, and the event is dropped.
    if (it == windows.end()) return;
    int x = 0;
    int y = 0;
    toPicture(it->second, wx, wy, &x, &y);
    push(out, kind, id, x, y);
}

void translateWindowEvent(const SDL_WindowEvent& e, std::deque<Message>& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            push(out, MessageKind::Activate, e.windowID);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            push(out, MessageKind::Deactivate, e.windowID);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            push(out, MessageKind::Paint, e.windowID);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            push(out, MessageKind::Size, e.windowID);
            break;
        default:
            break;
    }
}

}  // namespace

void translateEvent(const SDL_Event& e, const SdlWindows& windows, std::deque<Message>& out) {
    switch (e.type) {
        case SDL_QUIT:  // the close button, or SIGTERM at session end
            // The quit event names no window, so the first in the map gets the message, or id 0
            // when there is none.
            push(out, MessageKind::Close, windows.empty() ? 0 : windows.begin()->first);
            break;
        case SDL_WINDOWEVENT:
            translateWindowEvent(e.window, out);
            break;
        case SDL_MOUSEMOTION:
            pushMouse(out, windows, MessageKind::MouseMove, e.motion.windowID, e.motion.x,
                      e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Other buttons, such as the middle one, match neither branch and make no message.
            if (e.button.button == SDL_BUTTON_LEFT) {
                pushMouse(out, windows, down ? MessageKind::LButtonDown : MessageKind::LButtonUp,
                          e.button.windowID, e.button.x, e.button.y);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                pushMouse(out, windows, down ? MessageKind::RButtonDown : MessageKind::RButtonUp,
                          e.button.windowID, e.button.x, e.button.y);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The full-screen keys belong to the desktop, not to the game's
            // controls: an Alt+Enter is no Enter for a dialog.
            if (isFullScreenKey(e.key.keysym.sym, e.key.keysym.mod)) {
                // Holding the keys repeats the press, and toggling on each repeat would flip the
                // mode to and fro. The repeats are still swallowed by the break below.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    push(out, MessageKind::ToggleFullScreen, e.key.windowID);
                }
                break;
            }
            const std::uint32_t vk = virtualKeyFor(e.key.keysym.sym);
            // Keys without a virtual key end here; any text they type comes separately, as
            // SDL_TEXTINPUT.
            if (vk == 0) break;
            const bool down = e.type == SDL_KEYDOWN;
            // lParam is 2 for a press repeated by holding the key and 1 otherwise.
            push(out, down ? MessageKind::KeyDown : MessageKind::KeyUp, e.key.windowID, 0, 0, vk,
                 e.key.repeat ? 2 : 1);
            if (down) {
                // SDL's text input leaves out Backspace, Tab, Enter and Escape, so their
                // characters are made here, again on every repeat. Other keys give 0 and add
                // nothing, or their text would arrive twice.
                if (const std::uint32_t c = controlCharFor(e.key.keysym.sym)) {
                    push(out, MessageKind::Char, e.key.windowID, 0, 0, c, 1);
                }
            }
            break;
        }
        case SDL_TEXTINPUT:
            for (std::uint32_t c : charactersFromUtf8(e.text.text))
                push(out, MessageKind::Char, e.text.windowID, 0, 0, c, 1);
            break;
        default:
            break;
    }
}

void translateEventOrPad(const SDL_Event& event, SdlGamepads& pads, const SdlWindows& windows,
                         std::deque<Message>& out) {
    const auto pushPad = [&](MessageKind kind, std::uint32_t button, std::int32_t pad) {
        push(out, kind, windows.empty() ? 0 : windows.begin()->first, 0, 0, button, pad);
    };
    // An event the pads take goes no further, even when it made no message.
    if (!pads.translate(event, pushPad)) translateEvent(event, windows, out);
}

}  // namespace qf::platform
