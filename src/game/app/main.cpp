// Starts the game on the SDL backend.
#include <cstdio>
#include <string>

#include "framework/platform/sdl/sdl_platform.h"
#include "game/app/command_line.h"
#include "game/app/game_main.h"
#include "game/persistence/settings_store.h"

int main(int argc, char** argv) {
    const velmora::CommandLine line = velmora::parseCommandLine(argc, argv);
    // A status of zero or more ends the program before a display is asked for; a negative one lets
    // the game start.
    if (const int status = velmora::answerCommandLine(line, stdout, stderr); status >= 0)
        return status;
    std::string error;
    std::unique_ptr<qf::platform::Platform> platform = qf::platform::createSdlPlatform(&error);
    if (!platform) {
        std::fprintf(stderr, "velmora: no display: %s\n", error.c_str());
        return 1;
    }
    qf::platform::setCurrent(platform.get());
    velmora::CSettingsStore store(velmora::CSettingsStore::defaultFolder());
    const int status = velmora::gameMain(store, nullptr, line.screen);
    // Cleared while the platform still exists, because the unique_ptr destroys it on return and
    // the current pointer would dangle.
    qf::platform::setCurrent(nullptr);
    return status;
}
