/*
 * Keeps loaded sounds in pools of copies and plays single copies through channel handles.
 * QF_BufferManager looks up the current engine on each call and forwards to its QF_BufferManagerI,
 * where `pools_` owns the pools and `map_` finds them by sound id. A sound is loaded first,
 * acquire then fills in a handle, the playing calls take that handle, and release gives the copy
 * back.
 */
#include "framework/sound/buffer_manager.h"

#include <algorithm>

#include "framework/sound/buffer_stack.h"
#include "framework/sound/ds_engine.h"
#include "framework/sound/sound_file.h"

QF_BufferManagerI::QF_BufferManagerI() = default;
QF_BufferManagerI::~QF_BufferManagerI() = default;

std::int32_t QF_BufferManagerI::loadSound(QF_dsEngineI& engine, QF_SoundFileI& file, bool is3D) {
    const std::int32_t id = file.soundId();
    // A known id returns at once: the file is not read again and the pool keeps its samples.
    if (map_.count(id)) return id;

    QF_BufferStackI* chosen = nullptr;
    std::uint32_t best = 9999999;
    for (const auto& pool : pools_) {
        if (pool->soundId() == 0 && pool->is3D() == is3D && pool->size() >= file.dataSize() &&
            pool->size() < best) {
            chosen = pool.get();
            best = pool->size();
        }
    }
    if (!chosen) {
        // The pool starts with one copy; its own acquire adds more on demand. The cap keeps the
        // size in range for long while still above the pool's limit: 20000000 bytes become
        // 10000000 here, then 1024 in the pool, and the fill fails.
        pools_.push_back(std::make_unique<QF_BufferStackI>(
            engine, static_cast<long>(std::min<std::uint32_t>(file.dataSize(), 10000000)),
            file.format(), is3D, static_cast<int>(map_.size()), 1));
        chosen = pools_.back().get();
    }
    chosen->fill(file);  // a failed fill still names the sound: it plays what it holds
    chosen->setSoundId(id);
    // The map only borrows the pool. The pointer stays good as the deque grows, because each pool
    // is held by its own unique_ptr.
    map_[id] = chosen;
    return id;
}

const QF_BufferStackI* QF_BufferManagerI::pool(std::int32_t soundId) const {
    const auto it = map_.find(soundId);
    return it == map_.end() ? nullptr : it->second;
}

// The handle operations find their copy here afresh on each call. An unknown sound or an index out
// of range gives null, and the operation then does nothing.
QF_StaticBufferI* QF_BufferManagerI::copyOf(const QF_ChannelHandle& channel) const {
    const QF_BufferStackI* p = pool(channel.soundId);
    return p ? p->copy(channel.copyIndex) : nullptr;
}

void QF_BufferManagerI::acquire(std::int32_t soundId, QF_ChannelHandle* channel) {
    if (!channel) return;
    // Cleared first, so that each failure below leaves a handle that names no copy.
    channel->soundId = 0;
    const auto it = map_.find(soundId);
    if (it == map_.end()) return;
    const int index = it->second->acquire();
    if (index < 0) return;
    *channel = {soundId, it->second->serial(), index};
}

void QF_BufferManagerI::release(const QF_ChannelHandle& channel) {
    // The sound is not stopped. A released copy that still plays is passed over by the pool's
    // acquire until it has ended.
    if (QF_StaticBufferI* c = copyOf(channel)) c->inUse = false;
}

int QF_BufferManagerI::isPlaying(const QF_ChannelHandle& channel) {
    QF_StaticBufferI* c = copyOf(channel);
    return c && (c->buffer->getStatus() & QF_DSBSTATUS_PLAYING) ? 1 : 0;
}

void QF_BufferManagerI::play(const QF_ChannelHandle& channel) {
    if (QF_StaticBufferI* c = copyOf(channel)) {
        // The buffer's play goes on from where its cursor stands, so a restart needs the rewind.
        c->buffer->setCurrentPosition(0);
        c->buffer->play(false);
    }
}

void QF_BufferManagerI::playLooping(const QF_ChannelHandle& channel) {
    if (QF_StaticBufferI* c = copyOf(channel)) {
        c->buffer->setCurrentPosition(0);
        c->buffer->play(true);
    }
}

void QF_BufferManagerI::stop(const QF_ChannelHandle& channel) {
    if (QF_StaticBufferI* c = copyOf(channel)) c->buffer->stop();
}

void QF_BufferManagerI::setVolume(const QF_ChannelHandle& channel, std::int32_t volume) {
    if (QF_StaticBufferI* c = copyOf(channel)) {
        // The clamped value is kept beside the buffer: volume answers from it, and the pool's fill
        // restores it.
        c->volume = std::clamp(volume, -10000, 0);
        c->buffer->setVolume(c->volume);
    }
}

std::int32_t QF_BufferManagerI::volume(const QF_ChannelHandle& channel) {
    QF_StaticBufferI* c = copyOf(channel);
    // 0 is also full volume, so the answer alone does not tell a missing copy from a loud one.
    return c ? c->volume : 0;
}

namespace {

QF_BufferManagerI* manager() {
    QF_dsEngineI* engine = QF_dsEngineI::current();
    return engine ? engine->bufferManager() : nullptr;
}

}  // namespace

std::int32_t QF_BufferManager::loadSound(QF_SoundFile* file, int is3D) {
    QF_dsEngineI* engine = QF_dsEngineI::current();
    auto* impl = implOf<QF_SoundFileI>(file);
    if (!engine || !impl) return 0;
    return engine->bufferManager()->loadSound(*engine, *impl, is3D != 0);
}

void QF_BufferManager::acquire(std::int32_t soundId, QF_ChannelHandle* channel) {
    if (auto* m = manager()) {
        m->acquire(soundId, channel);
    } else if (channel) {
        // Without an engine the handle is still cleared, so the caller is not left with an earlier
        // channel.
        channel->soundId = 0;
    }
}

void QF_BufferManager::release(const QF_ChannelHandle& c) {
    if (auto* m = manager()) m->release(c);
}
int QF_BufferManager::isPlaying(const QF_ChannelHandle& c) {
    auto* m = manager();
    return m ? m->isPlaying(c) : 0;
}
void QF_BufferManager::play(const QF_ChannelHandle& c) {
    if (auto* m = manager()) m->play(c);
}
void QF_BufferManager::playLooping(const QF_ChannelHandle& c) {
    if (auto* m = manager()) m->playLooping(c);
}
void QF_BufferManager::stop(const QF_ChannelHandle& c) {
    if (auto* m = manager()) m->stop(c);
}
void QF_BufferManager::setVolume(const QF_ChannelHandle& c, std::int32_t v) {
    if (auto* m = manager()) m->setVolume(c, v);
}
std::int32_t QF_BufferManager::volume(const QF_ChannelHandle& c) {
    auto* m = manager();
    return m ? m->volume(c) : 0;
}
