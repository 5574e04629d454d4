// WAV files over arbitrary bytes: read, loaded into a fresh engine's pool
// and played for a moment through the headless pull.
#include <cstdint>
#include <cstdio>

#include "framework/platform/headless/headless_platform.h"
#include "framework/sound/buffer_manager.h"
#include "framework/sound/ds_engine.h"
#include "framework/sound/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qf::platform::HeadlessPlatform platform;
    qf::platform::setCurrent(&platform);
    static std::uint8_t empty[1];
    std::FILE* f = fmemopen(size ? const_cast<std::uint8_t*>(data) : empty, size, "rb");
    if (!f) return 0;
    QF_dsEngine* engine = QF_dsEngine::create(0, 2, 44100, 16);
    {
        QF_SoundFile file(f, 0, true);
        QF_BufferManager manager;
        QF_ChannelHandle channel;
        manager.acquire(manager.loadSound(&file, 0), &channel);
        manager.setVolume(channel, -300);
        manager.play(channel);
        manager.release(channel);
    }
    std::int16_t out[2 * 512];
    platform.pullAudio(out, 512);
    delete engine;
    return 0;
}
