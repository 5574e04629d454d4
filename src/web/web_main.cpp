// Starts the game in the browser. The page (web/shell/) has fetched the data
// to /res/ and opened the browser's storage at /persist before this runs.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/images/picture_scale.h"
#include "framework/platform/web/browser_languages.h"
#include "framework/platform/web/web_platform.h"
#include "game/app/game_main.h"
#include "game/persistence/settings_store.h"

namespace {

// clang-format off
// The browser's languages, one a line.
EM_JS(char*, velmora_browser_languages, (), {
    const list = (navigator.languages && navigator.languages.length)
        ? navigator.languages : [navigator.language || ""];
    return stringToNewUTF8(list.join("\n"));
});
// Where the settings live: the browser's storage, opened by storage.js (in
// memory only when the browser has none to give).
EM_JS(char*, velmora_settings_home, (), {
    return stringToNewUTF8(Module.velmoraPage.settingsHome());
});
EM_JS(void, velmora_game_ended, (int status), { Module.velmoraPage.gameEnded(status); });
// clang-format on

std::vector<std::string> lines(char* text) {
    std::vector<std::string> out;
    std::string all = text ? text : "";
    std::free(text);
    std::size_t start = 0;
    while (start <= all.size()) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        out.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

// The scale of the pictures the page fetches for a canvas of width by height
// device pixels, of those the site has (bit N of `scales` for images@Nx.dat):
// the one the game will take once they are there, as on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_web_picture_scale(int width, int height,
                                                              unsigned scales) {
    std::vector<int> available{1};
    for (int scale = 2; scale <= qf::images::kMaxPictureScale; ++scale)
        if (scales & (1u << scale)) available.push_back(scale);
    return qf::images::choosePictureScale(width, height, 640, 480, available);
}

int main() {
    const std::string languages =
        qf::platform::web::languageList(lines(velmora_browser_languages()));
    if (!languages.empty()) setenv("LANGUAGE", languages.c_str(), 1);
    char* home = velmora_settings_home();
    setenv("XDG_CONFIG_HOME", home, 1);
    std::free(home);

    std::unique_ptr<qf::platform::Platform> platform = qf::platform::createWebPlatform();
    int status = 1;
    if (platform) {
        qf::platform::setCurrent(platform.get());
        velmora::CSettingsStore store(velmora::CSettingsStore::defaultFolder());
        status = velmora::gameMain(store, nullptr);
        qf::platform::setCurrent(nullptr);
        platform.reset();
    }
    velmora_game_ended(status);
    return status;
}
