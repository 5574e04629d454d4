// Streams one Ogg Vorbis track at a time through a looping buffer of two
// halves: a worker thread refills the half that has just been heard each
// time the play cursor crosses into the other one.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "framework/sound/ds_buffer.h"

class QF_dsEngineI;
struct OggVorbis_File;

class CMusicPlayer {
public:
    using FinishedCallback = std::function<void()>;

    static constexpr std::uint32_t kHalfBytes = 0x10000;

    // Streams stereo 16-bit frames at `sampleRate` through `engine`'s mixer.
    CMusicPlayer(QF_dsEngineI* engine, int sampleRate);
    // No worker may be inside run() any more.
    ~CMusicPlayer();
    CMusicPlayer(const CMusicPlayer&) = delete;
    CMusicPlayer& operator=(const CMusicPlayer&) = delete;

    // The player in use, or null.
    static CMusicPlayer* current();

    // Opens the next track; false, with no file left open, when the file is
    // missing, not a regular file or no Ogg Vorbis stream, told once per
    // file on standard error. Called before a worker starts (or by the
    // finished callback of the one that ends).
    bool open(const char* fileName, FinishedCallback finished);
    // Hundredths of a decibel; heard from the next half on.
    void setVolume(std::int32_t volume) { volume_.store(volume); }
    std::int32_t volume() const { return volume_.load(); }
    // Holds the music where it is (and every later track) until let go.
    void setHeld(bool held) {
        if (buffer_) buffer_->setHeld(held);
    }
    // The worker: streams the open track to its end or to a stop, then runs
    // the finished callback; not for a track that gave no sound at all and
    // was not stopped, which is named as damaged instead.
    void run();
    // Ends the track at once; `finished` replaces the track's callback. A
    // stop that arrives while no track streams holds for the next one,
    // which then ends at once, so a stop racing a track change is not lost.
    void stop(FinishedCallback finished);

    // Halves written since construction, so a test can wait for a refill.
    int halvesWritten() const { return halvesWritten_.load(); }
    // Runs of the worker that have ended, each after its callback, so a test
    // can tell a chain of tracks has stopped.
    int runsEnded() const { return runsEnded_.load(); }
    const QF_dsBuffer* streamBuffer() const { return buffer_.get(); }

private:
    void decodeBlock();
    bool writeHalf(std::uint32_t half);
    bool stopRequested();
    // The callback, and whether a stop asked for it.
    FinishedCallback takeCallback(bool* stopped);
    void closeDecoder();
    void reportUnplayable(const char* fileName);

    std::vector<std::uint8_t> block_;  // one decoded block
    std::unique_ptr<QF_dsBuffer> buffer_;
    int fill_ = 0;
    int section_ = 0;
    bool end_ = false;
    std::atomic<std::int32_t> volume_{0};
    std::FILE* file_ = nullptr;
    std::string name_;  // of the open track
    std::unique_ptr<OggVorbis_File> decoder_;
    QF_dsEngineI* engine_ = nullptr;
    std::atomic<int> halvesWritten_{0};
    std::atomic<int> runsEnded_{0};

    // The hand-over between the game thread and the worker.
    std::mutex control_;
    FinishedCallback finished_;
    bool stop_ = false;
    std::set<std::string> reported_;  // tracks that could not be opened
};
