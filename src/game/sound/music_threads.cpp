#include "game/sound/music_threads.h"

namespace velmora {

CMusicThreads::~CMusicThreads() { shutdown(nullptr); }

bool CMusicThreads::startTrack(CMusicPlayer& player, const char* file,
                               CMusicPlayer::FinishedCallback next, std::int32_t volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closing_) return false;
    const bool opened = player.open(file, std::move(next));
    if (opened) {
        player.setVolume(volume);
        threads_.emplace_back(&CMusicPlayer::run, &player);
        started_ = true;
    }
    // The oldest thread started its successor and has left the lock since,
    // so it is ending or gone, and it is never the caller: joining it is
    // quick and cannot deadlock.
    while (threads_.size() > kKeptHandles) {
        threads_.front().join();
        threads_.pop_front();
    }
    return opened;
}

bool CMusicThreads::started() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

std::size_t CMusicThreads::queuedThreads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return threads_.size();
}

void CMusicThreads::shutdown(CMusicPlayer* player) {
    std::deque<std::thread> ending;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
        ending.swap(threads_);
    }
    if (player) player->stop(nullptr);
    for (std::thread& t : ending)
        if (t.joinable()) t.join();
}

}  // namespace velmora
