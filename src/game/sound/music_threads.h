// The streaming threads of the music: one per track, each started by the
// game thread (the first track) or by the finished callback of the track
// before it. One mutex guards the queue, so both kinds of caller may start
// tracks; threads are joined, never left running, so the player outlives
// every worker.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "framework/sound/music_player.h"

namespace velmora {

class CMusicThreads {
public:
    static constexpr std::size_t kKeptHandles = 4;

    CMusicThreads() = default;
    // Waits for any thread still queued; call shutdown first.
    ~CMusicThreads();
    CMusicThreads(const CMusicThreads&) = delete;
    CMusicThreads& operator=(const CMusicThreads&) = delete;

    // Opens `file` with `next` as its finished callback, sets the volume and
    // starts the track's thread. False when the track cannot be opened (the
    // music then stops) or after shutdown.
    bool startTrack(CMusicPlayer& player, const char* file, CMusicPlayer::FinishedCallback next,
                    std::int32_t volume);
    // Whether a track has ever been started.
    bool started() const;
    std::size_t queuedThreads() const;
    // Stops the music without a callback and waits for every thread to end.
    void shutdown(CMusicPlayer* player);

private:
    mutable std::mutex mutex_;
    std::deque<std::thread> threads_;
    bool started_ = false;
    bool closing_ = false;
};

}  // namespace velmora
