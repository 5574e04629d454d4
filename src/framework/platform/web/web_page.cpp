/*
 * Wraps calls into the page's script as plain C++ functions, turning its numbers into bools and
 * sizes. The drawing, waiting, full-screen and message calls run their script on the calling
 * thread, so that thread must have Module.velmoraPage. The audio calls are handed to the browser's
 * main thread instead, since they also come from other threads: starting and stopping wait for it,
 * the playing state does not.
 */
#include "framework/platform/web/web_page.h"

#include <emscripten.h>

// Each function is a call into the page's script (web/shell/velmora-page.js), which
// owns the canvas, the waiting and the browser's requests.

// clang-format off
EM_JS(void, velmora_put_pixels, (const std::uint8_t* rgba, int x, int y, int w, int h), {
    // A view of the shared memory, which the page copies out.
    Module.velmoraPage.putPixels(HEAPU8.subarray(rgba, rgba + w * h * 4), x, y, w, h);
});
EM_JS(void, velmora_show_picture, (), { Module.velmoraPage.showPicture(); });
EM_JS(void, velmora_resize_picture, (int w, int h), { Module.velmoraPage.resizePicture(w, h); });
EM_JS(int, velmora_canvas_width, (), { return Module.velmoraPage.canvasSize().width; });
EM_JS(int, velmora_canvas_height, (), { return Module.velmoraPage.canvasSize().height; });
EM_JS(int, velmora_take_size_changed, (), { return Module.velmoraPage.takeSizeChanged(); });
// Asynchronous script: the C++ caller is suspended until the page's promise settles, and the
// browser can run its own events meanwhile.
EM_ASYNC_JS(void, velmora_wait, (double milliseconds, int untilFrame), {
    await Module.velmoraPage.wait(milliseconds, untilFrame);
});
EM_JS(int, velmora_full_screen, (int on), { return Module.velmoraPage.fullScreen(on); });
EM_JS(int, velmora_is_full_screen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(int, velmora_take_left_full_screen, (), { return Module.velmoraPage.takeLeftFullScreen(); });
EM_JS(int, velmora_open_tab, (const char* url), {
    return Module.velmoraPage.openTab(UTF8ToString(url));
});
EM_JS(void, velmora_text_input, (int on), { Module.velmoraPage.textInput(on); });
EM_JS(void, velmora_show_message, (const char* caption, const char* text), {
    Module.velmoraPage.showMessage(UTF8ToString(caption), UTF8ToString(text));
});
// clang-format on

namespace qf::platform::web {

// The pixels must be packed without gaps between rows, four bytes each: the view handed over is
// exactly width * height * 4 bytes long.
void putPixels(const std::uint8_t* rgba, int x, int y, int width, int height) {
    velmora_put_pixels(rgba, x, y, width, height);
}

void showPicture() { velmora_show_picture(); }

void resizePicture(int width, int height) { velmora_resize_picture(width, height); }

bool canvasSize(int* width, int* height) {
    *width = velmora_canvas_width();
    *height = velmora_canvas_height();
    // Both sizes are written even when the answer is false, so a caller must check it before using
    // them.
    return *width > 0 && *height > 0;
}

bool takeSizeChanged() { return velmora_take_size_changed() != 0; }

void waitForFrame() { velmora_wait(-1.0, 1); }

void waitForInput(double milliseconds) { velmora_wait(milliseconds, 0); }

bool requestFullScreen(bool on) { return velmora_full_screen(on ? 1 : 0) != 0; }

bool isFullScreen() { return velmora_is_full_screen() != 0; }

bool takeLeftFullScreen() { return velmora_take_left_full_screen() != 0; }

void textInput(bool on) { velmora_text_input(on ? 1 : 0); }

// Blocks until the page has answered, and gives 0 for any answer that is not positive. The script
// gets addresses within the shared memory, not copies, so header and frames must stay in place
// until stopAudio.
unsigned startAudio(int rate, const void* header, const float* frames, unsigned capacity,
                    unsigned chunk) {
    // clang-format off
    const int ahead = MAIN_THREAD_EM_ASM_INT({
        return Module.velmoraPage.startAudio($0, HEAPU8.buffer, $1, $2, $3, $4);
    }, rate, header, frames, capacity, chunk);
    // clang-format on
    return ahead > 0 ? static_cast<unsigned>(ahead) : 0;
}

void stopAudio() {
    MAIN_THREAD_EM_ASM({ Module.velmoraPage.stopAudio(); });
}

// Queued without waiting, because the caller may be inside the pull: waiting there for the page's
// thread could lock up if that thread is itself waiting for the pull to end.
void audioPlaying(bool playing) {
    // The audio context lives on the page's thread; the mixer tells from its own.
    MAIN_THREAD_ASYNC_EM_ASM({ Module.velmoraPage.audioPlaying($0); }, playing ? 1 : 0);
}

bool openTab(const char* url) { return velmora_open_tab(url) != 0; }

void showMessage(const char* caption, const char* text) {
    // Null pointers become empty strings, so either argument may be left out.
    velmora_show_message(caption ? caption : "", text ? text : "");
}

// emscripten_get_now counts in milliseconds, with fractions, hence the factor of 1000.
double nowMicroseconds() { return emscripten_get_now() * 1000.0; }

}  // namespace qf::platform::web
