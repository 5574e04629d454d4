/*
 * Connects the software mixer to the platform's audio output and makes the buffers that feed it.
 * QF_dsEngine::create builds the mixer, opens the output with a pull that calls mix, and only then
 * constructs the QF_dsEngineI, which registers itself in currentEngine and as the components'
 * sound player. Every buffer made here shares that one mixer. Destruction takes back the
 * registrations and closes the output.
 */
#include "framework/sound/ds_engine.h"

#include "framework/components/sound_hook.h"
#include "framework/platform/platform.h"
#include "framework/sound/buffer_manager.h"
#include "framework/sound/ds_mixer.h"

namespace {

QF_dsEngineI* currentEngine = nullptr;

// Rates and shapes the mixer reads; anything else has no buffer.
bool playable(const QF_WaveFormat& f) {
    // The block must be exactly one frame: stereo at 16 bits needs 2 * 16 / 8 = 4 bytes.
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= 1000 &&
           f.samplesPerSec <= 192000 && f.blockAlign == f.channels * f.bitsPerSample / 8;
}

// Components play their sounds once on a free copy.
void playForComponents(std::int32_t soundId) {
    QF_BufferManager manager;
    QF_ChannelHandle channel;
    manager.acquire(soundId, &channel);
    // A soundId of 0 after acquire means there is no channel to play or release.
    if (channel.soundId == 0) return;
    manager.play(channel);
    manager.release(channel);
}

}  // namespace

QF_dsEngineI::QF_dsEngineI(std::shared_ptr<QF_dsMixer> mixer, const QF_WaveFormat& primary)
    : mixer_(std::move(mixer)), primary_(primary), bufferManager_(new QF_BufferManagerI) {
    currentEngine = this;
    qf::components::setSoundPlayer(&playForComponents);
}

QF_dsEngineI::~QF_dsEngineI() {
    qf::components::setSoundPlayer(nullptr);
    // Buffers may outlive the engine; the platform need not.
    mixer_->setSoundingListener(nullptr);
    // The output closes before the manager is deleted, so no pull is still mixing by then.
    if (auto* platform = qf::platform::current()) platform->closeAudio();
    delete bufferManager_;
    if (currentEngine == this) currentEngine = nullptr;
}

QF_dsEngineI* QF_dsEngineI::current() { return currentEngine; }

std::unique_ptr<QF_dsBuffer> QF_dsEngineI::createBuffer(std::uint32_t size,
                                                        const QF_WaveFormat& format, bool, bool) {
    // Fewer than 8 bits become 8 and the tag becomes PCM: a stereo 4-bit format gets a block of 2
    // * 8 / 8 = 2 bytes. The size is passed on as given.
    const int bits = format.bitsPerSample < 8 ? 8 : format.bitsPerSample;
    return createSoundBuffer(
        size, QF_WaveFormat::pcm(format.channels, static_cast<int>(format.samplesPerSec), bits));
}

std::unique_ptr<QF_dsBuffer> QF_dsEngineI::duplicateBuffer(const QF_dsBuffer& buffer) {
    return buffer.duplicate();
}

std::unique_ptr<QF_dsBuffer> QF_dsEngineI::createSoundBuffer(std::uint32_t size,
                                                             const QF_WaveFormat& format) {
    if (size == 0 || !playable(format)) return nullptr;
    return std::make_unique<QF_dsBuffer>(mixer_, size, format);
}

QF_dsEngine* QF_dsEngine::create(QF_HWND, int channels, int samplesPerSec, int bitsPerSample) {
    auto* platform = qf::platform::current();
    // A second engine is refused while one lives, since currentEngine and the components' player
    // hold one each.
    if (!platform || currentEngine || samplesPerSec <= 0) return nullptr;
    auto mixer = std::make_shared<QF_dsMixer>(samplesPerSec);
    // The device rests while nothing plays.
    mixer->setSoundingListener([platform](bool sounding) { platform->setAudioPlaying(sounding); });
    // The pull holds its own reference: it may run until closeAudio returns.
    if (!platform->openAudio(samplesPerSec,
                             [mixer](std::int16_t* out, int frames) { mixer->mix(out, frames); }))
        return nullptr;
    auto* engine = new QF_dsEngine;
    engine->attachImplementation(
        new QF_dsEngineI(mixer, QF_WaveFormat::pcm(channels, samplesPerSec, bitsPerSample)));
    return engine;
}

// Deleting the implementation closes the output and clears currentEngine, after which create can
// succeed again.
QF_dsEngine::~QF_dsEngine() { delete getImplementation(); }
