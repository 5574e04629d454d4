// The sound engine: one per process, owning the software mixer that the
// platform pulls, and the buffer manager of the loaded effects.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/object.h"
#include "framework/core/window_handle.h"
#include "framework/sound/ds_buffer.h"
#include "framework/sound/wave_format.h"

class QF_dsMixer;
class QF_BufferManagerI;

class QF_dsEngineI : public QF_Implementation {
public:
    QF_dsEngineI(std::shared_ptr<QF_dsMixer> mixer, const QF_WaveFormat& primary);
    ~QF_dsEngineI() override;

    // The engine in use, or null when there is none.
    static QF_dsEngineI* current();

    // A static secondary buffer for a sound of `format`: PCM, at least 8
    // bits, no extra bytes. Null when the mixer cannot play that shape.
    std::unique_ptr<QF_dsBuffer> createBuffer(std::uint32_t size, const QF_WaveFormat& format,
                                              bool is3D, bool software);
    std::unique_ptr<QF_dsBuffer> duplicateBuffer(const QF_dsBuffer& buffer);
    // A buffer of exactly `format` (PCM), for streaming.
    std::unique_ptr<QF_dsBuffer> createSoundBuffer(std::uint32_t size, const QF_WaveFormat& format);

    QF_BufferManagerI* bufferManager() const { return bufferManager_; }
    const QF_WaveFormat& primaryFormat() const { return primary_; }

private:
    std::shared_ptr<QF_dsMixer> mixer_;
    QF_WaveFormat primary_;
    QF_BufferManagerI* bufferManager_ = nullptr;
};

class QF_dsEngine : public QF_Object {
public:
    // Opens the platform's audio output; null when there is no sound device
    // (the game then runs silent). The window is kept for the interface's
    // sake: the mixer needs none.
    static QF_dsEngine* create(QF_HWND window, int channels, int samplesPerSec, int bitsPerSample);
    ~QF_dsEngine() override;
};
