#include "framework/sound/music_player.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstring>

#include "framework/platform/resources.h"
#include "framework/sound/ds_engine.h"

namespace {

std::atomic<CMusicPlayer*> currentPlayer{nullptr};

constexpr int kReadBytes = 256;
// A stream that yields nothing but holes is treated as ended.
constexpr int kMaxHoles = 64;

std::size_t readFile(void* out, std::size_t size, std::size_t count, void* file) {
    return std::fread(out, size, count, static_cast<std::FILE*>(file));
}
int seekFile(void* file, ogg_int64_t offset, int whence) {
    return std::fseek(static_cast<std::FILE*>(file), static_cast<long>(offset), whence);
}
int closeFile(void* file) { return std::fclose(static_cast<std::FILE*>(file)); }
long tellFile(void* file) { return std::ftell(static_cast<std::FILE*>(file)); }

}  // namespace

CMusicPlayer::CMusicPlayer(QF_dsEngineI* engine, int sampleRate)
    : block_(kHalfBytes), decoder_(std::make_unique<OggVorbis_File>()), engine_(engine) {
    currentPlayer.store(this);
    // Without an engine buffer_ stays null, and run() goes straight to the callback. At 44100 Hz a
    // frame is 4 bytes, so one half lasts 65536 / 176400, about 0.37 seconds.
    if (engine_)
        buffer_ = engine_->createSoundBuffer(2 * kHalfBytes, QF_WaveFormat::pcm(2, sampleRate, 16));
}

CMusicPlayer::~CMusicPlayer() {
    closeDecoder();
    CMusicPlayer* self = this;
    // Clears the pointer only if it still names this player, so a player made later stays current.
    currentPlayer.compare_exchange_strong(self, nullptr);
}

CMusicPlayer* CMusicPlayer::current() { return currentPlayer.load(); }

void CMusicPlayer::closeDecoder() {
    // file_ is set only after a successful open, so it also tells whether the decoder holds
    // anything to clear.
    if (file_) ov_clear(decoder_.get());  // closes the file too
    file_ = nullptr;
}

bool CMusicPlayer::open(const char* fileName, FinishedCallback finished) {
    {
        std::lock_guard<std::mutex> lock(control_);
        // A pending stop keeps its own callback.
        if (!stop_) finished_ = std::move(finished);
    }
    fill_ = 0;
    section_ = 0;
    end_ = false;
    closeDecoder();
    if (!fileName) return false;
    std::FILE* file = qf::platform::openResourceFile(fileName);
    const ov_callbacks callbacks{&readFile, &seekFile, &closeFile, &tellFile};
    if (file && ov_open_callbacks(file, decoder_.get(), nullptr, 0, callbacks) == 0) {
        file_ = file;
        name_ = fileName;
        return true;
    }
    if (file) std::fclose(file);
    reportUnplayable(fileName);
    return false;
}

void CMusicPlayer::reportUnplayable(const char* fileName) {
    {
        std::lock_guard<std::mutex> lock(control_);
        // A track is asked for again at every return to the menus.
        if (!reported_.insert(fileName).second) return;
    }
    std::fprintf(stderr, "velmora: music %s is missing or damaged; it stays silent\n", fileName);
}

void CMusicPlayer::stop(FinishedCallback finished) {
    {
        std::lock_guard<std::mutex> lock(control_);
        // The flag is set before the buffer stops, so a worker woken by the stop already finds it.
        stop_ = true;
        finished_ = std::move(finished);
    }
    // Fires the stop notification, which wakes the worker.
    if (buffer_) buffer_->stop();
}

bool CMusicPlayer::stopRequested() {
    std::lock_guard<std::mutex> lock(control_);
    return stop_;
}

CMusicPlayer::FinishedCallback CMusicPlayer::takeCallback(bool* stopped) {
    std::lock_guard<std::mutex> lock(control_);
    *stopped = stop_;
    stop_ = false;
    return std::move(finished_);
}

void CMusicPlayer::decodeBlock() {
    fill_ = 0;
    int holes = 0;
    // A read starts only when 256 bytes still fit: from 65280 it may fill the block to exactly
    // 65536. The decoder may return fewer bytes than asked.
    while (fill_ + kReadBytes <= static_cast<int>(kHalfBytes) && !end_) {
        const long got = ov_read(decoder_.get(), reinterpret_cast<char*>(block_.data()) + fill_,
                                 kReadBytes, 0, 2, 1, &section_);
        // The 64th hole within one block no longer continues; it falls into the test below and
        // ends the track.
        if (got == OV_HOLE && ++holes < kMaxHoles) continue;  // a gap in the data: read on
        if (got <= 0) {
            end_ = true;  // the end, or damage the decoder cannot pass
        } else {
            fill_ += static_cast<int>(got);
        }
    }
}

bool CMusicPlayer::writeHalf(std::uint32_t half) {
    decodeBlock();
    std::uint32_t locked = 0;
    std::uint8_t* memory = buffer_->lock(half * kHalfBytes, kHalfBytes, &locked);
    if (!memory) return false;
    const auto bytes = static_cast<std::uint32_t>(fill_);
    std::memcpy(memory, block_.data(), bytes);
    // The rest of a short block is silence, not what the half held before.
    std::memset(memory + bytes, 0, locked - bytes);
    buffer_->unlock();
    halvesWritten_.fetch_add(1);
    // False marks a half of pure silence, by which run() knows that the sound is over.
    return bytes > 0;
}

void CMusicPlayer::run() {
    bool silent = false;
    if (file_ && buffer_) {
        buffer_->setVolume(volume_.load());
        buffer_->setCurrentPosition(0);
        auto event = std::make_shared<QF_AutoEvent>();
        buffer_->setNotificationPositions(
            {{kHalfBytes, event}, {0, event}, {QF_DSBPN_OFFSETSTOP, event}});
        // Both halves are written before playback, so every refill has a
        // whole half's time to be made.
        bool holdsSound[2] = {writeHalf(0), writeHalf(1)};
        silent = !holdsSound[0];
        std::uint32_t playing = 0;
        if (holdsSound[0] && !stopRequested()) {
            buffer_->play(true);
            for (;;) {
                event->wait();
                if (stopRequested()) break;
                buffer_->setVolume(volume_.load());
                const std::uint32_t now = buffer_->currentPosition() / kHalfBytes;
                if (now == playing) continue;
                if (!holdsSound[now]) break;  // the last block has been heard
                holdsSound[playing] = writeHalf(playing);
                playing = now;
            }
        }
        buffer_->stop();
        buffer_->setNotificationPositions({});
    }
    bool stopped = false;
    FinishedCallback finished = takeCallback(&stopped);
    // A track that opens but gives no sound ends at once; its successor (the
    // menu track itself, over again) would do the same, a new thread each
    // time, for as long as the game runs. The music stays silent until the
    // game asks for another track.
    if (silent && !stopped)
        reportUnplayable(name_.c_str());
    else if (finished)
        finished();
    runsEnded_.fetch_add(1);
}
