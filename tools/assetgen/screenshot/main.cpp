// velmora_screenshot <folder>: runs the whole game on the headless platform
// with a short scripted session and saves some of the presented frames as
// PNG files, so the art is judged where the game puts it.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "framework/platform/headless/headless_platform.h"
#include "game/app/game_main.h"
#include "game/persistence/settings_store.h"

namespace fs = std::filesystem;
using qf::platform::Message;
using qf::platform::MessageKind;

namespace {

bool savePng(const qf::platform::PresentedFrame& frame, const fs::path& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width, frame.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            reinterpret_cast<std::uint32_t*>(data + y * stride)[x] = frame.rgb(x, y);
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

Message click(MessageKind kind, int x, int y) {
    Message m;
    m.kind = kind;
    m.window = 1;  // the first window the headless platform makes
    m.x = x;
    m.y = y;
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: velmora_screenshot <folder>\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::create_directories(out);
    // A scratch settings folder: a first start, and the player's own
    // settings stay untouched.
    const fs::path settings = out / "settings";
    fs::remove_all(settings);
    velmora::settingsStore().setFolder(settings.string());

    qf::platform::HeadlessPlatform platform;
    qf::platform::setCurrent(&platform);
    platform.setExecutableDir(VELMORA_BINARY_DIR "/");
    platform.setCounterStepPerFrame(16000);
    // Frame numbers and what is saved there: the start, then after a click
    // on the menu's new-game button, then after the board has settled.
    const std::map<int, std::string> shots = {{20, "start.png"}, {60, "after-new-game.png"}, {200, "later.png"}};
    int saved = 0;
    platform.setPresentHook([&](const qf::platform::PresentedFrame& frame) {
        const auto it = shots.find(platform.presentCount());
        if (it != shots.end() && savePng(frame, out / it->second)) ++saved;
    });
    platform.postAtFrame(30, click(MessageKind::MouseMove, 260, 200));
    platform.postAtFrame(31, click(MessageKind::LButtonDown, 260, 200));
    platform.postAtFrame(32, click(MessageKind::LButtonUp, 260, 200));
    Message close;
    close.kind = MessageKind::Close;
    close.window = 1;
    platform.postAtFrame(210, close);
    velmora::gameMain(nullptr);
    for (const std::string& box : platform.messageBoxes()) std::fprintf(stderr, "%s\n", box.c_str());
    qf::platform::setCurrent(nullptr);
    fs::remove_all(settings);
    std::printf("velmora_screenshot: %d pictures of %d frames in %s\n", saved, platform.presentCount(), out.c_str());
    return saved > 0 ? 0 : 1;
}
