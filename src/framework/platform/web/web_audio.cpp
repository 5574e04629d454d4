/*
 * Keeps a ring of float frames filled from a pull callback, on a thread of its own. open starts
 * the page's audio and then the thread, which waits for room, pulls a chunk, converts it and moves
 * the written count on; the worklet moves the read count. close ends the thread before it stops
 * the audio, so the ring is not written after that.
 */
#include "framework/platform/web/web_audio.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "framework/platform/web/web_page.h"

namespace qf::platform::web {

static_assert(sizeof(std::atomic<std::uint32_t>) == 4, "the worklet reads 32-bit words");

bool WebAudio::open(int rate, AudioPull pull) {
    close();
    ring_.read = 0;
    ring_.written = 0;
    ring_.asleep = 0;
    ring_.playing = 0;
    ring_.missed = 0;
    ahead_ = startAudio(rate, &ring_.read, ring_.frames, kCapacity, kChunk);
    // At least two chunks must fit ahead, and no more than the ring holds; 0 means the audio did
    // not start, so there is nothing to stop.
    if (ahead_ < 2 * kChunk || ahead_ > kCapacity || ahead_ % kChunk != 0) {
        if (ahead_ != 0) stopAudio();
        return false;
    }
    pull_ = std::move(pull);
    {
        std::lock_guard<std::mutex> lock(gate_);
        playing_ = false;
        closing_ = false;
    }
    filler_ = std::thread([this] { fill(); });
    return true;
}

void WebAudio::setPlaying(bool playing) {
    {
        std::lock_guard<std::mutex> lock(gate_);
        playing_ = playing;
    }
    ring_.playing = playing ? 1 : 0;
    if (playing) wake_.notify_all();
    audioPlaying(playing);
}

void WebAudio::close() {
    if (!filler_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(gate_);
        closing_ = true;
    }
    wake_.notify_all();
    ring_.asleep = 0;
    // The thread may be sleeping on wake_ or on this word, so both are woken before the join.
    emscripten_futex_wake(&ring_.asleep, 1);
    filler_.join();
    stopAudio();
    pull_ = nullptr;
}

bool WebAudio::waitForRoom() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(gate_);
            wake_.wait(lock, [this] { return playing_ || closing_; });
            if (closing_) return false;
        }
        const std::uint32_t written = ring_.written;
        // The counts run on freely and unsigned subtraction survives their wrap. With 2048 ahead,
        // 5000 written and 3400 read, 1600 are queued and the room of 448 is too little.
        if (ahead_ - (written - ring_.read) >= kChunk) return true;
        // Asleep first, then looked at again: the worklet wakes us only when
        // it finds us asleep, so a read in between is not missed. The timeout
        // covers a context the browser keeps suspended.
        ring_.asleep = 1;
        if (ahead_ - (written - ring_.read) < kChunk) {
            emscripten_futex_wait(&ring_.asleep, 1, 250.0);
        }
        ring_.asleep = 0;
    }
}

void WebAudio::fill() {
    std::vector<std::int16_t> chunk(kChunk * 2);
    while (waitForRoom()) {
        {
            std::lock_guard<std::mutex> lock(pulling_);
            pull_(chunk.data(), static_cast<int>(kChunk));
        }
        const std::uint32_t written = ring_.written;
        // The capacity is 32 chunks and written moves by whole chunks, so a chunk never crosses
        // the ring's end.
        float* out = ring_.frames + (written % kCapacity) * 2;
        for (std::size_t i = 0; i < chunk.size(); ++i) out[i] = chunk[i] * (1.0f / 32768.0f);
        // Moved on only after the samples are stored, so the worklet does not see frames counted
        // that are not there yet.
        ring_.written = written + kChunk;
    }
}

}  // namespace qf::platform::web
