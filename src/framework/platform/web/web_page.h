// What the backend asks of the page (web/shell/velmora-page.js): the canvas the
// picture is drawn on, waiting for the browser, full screen, new tabs.
#pragma once

#include <cstdint>
#include <string>

namespace qf::platform::web {

// Copies a width by height block of RGBA pixels into the picture at x, y.
void putPixels(const std::uint8_t* rgba, int x, int y, int width, int height);
// Shows the picture on the page's canvas, scaled to it.
void showPicture();
// Gives the picture the frame's size in pixels (the game's pictures' scale
// times 640 by 480); what it held is gone.
void resizePicture(int width, int height);
// The canvas's size in device pixels (the page's size times its density);
// false before the page has fitted it.
bool canvasSize(int* width, int* height);
// True once after the canvas's size changed, or the page fetched the
// pictures of another scale: the game then looks at its scale again.
bool takeSizeChanged();
// Gives the browser its turn: until the next animation frame, or until input
// comes or `milliseconds` pass (never, when negative).
void waitForFrame();
void waitForInput(double milliseconds);
// Full screen now, or (at start-up, where the browser refuses it) at the
// player's next click or key.
bool requestFullScreen(bool on);
bool isFullScreen();
// True once after the player left full screen through the browser (Escape)
// while the game had asked for it.
bool takeLeftFullScreen();
// Starts the page's audio worklet at `rate`, playing stereo float frames from
// a ring of `capacity` at `frames` with the five words at `header`
// (web_audio.h), filled `chunk` frames at a time. Returns how many frames the
// ring should keep ahead for the browser's device (a multiple of `chunk`); 0
// where the browser cannot play. From the page's thread.
unsigned startAudio(int rate, const void* header, const float* frames, unsigned capacity,
                    unsigned chunk);
void stopAudio();
// Lets the browser's audio rest while nothing plays (from any thread).
void audioPlaying(bool playing);
// Brings up a phone's keyboard while the game takes typed text.
void textInput(bool on);
// Opens a web address in a new tab; false when the browser refused it.
bool openTab(const char* url);
// Shown in the page over the canvas, as the desktop's message box.
void showMessage(const char* caption, const char* text);
// Microseconds since the page opened.
double nowMicroseconds();

}  // namespace qf::platform::web
