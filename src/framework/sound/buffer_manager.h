// Loaded sounds by id, each in a pool of copies; one playing copy is named
// by a channel handle.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "framework/core/object.h"

class QF_BufferStackI;
class QF_StaticBufferI;
class QF_SoundFile;
class QF_SoundFileI;
class QF_dsEngineI;

struct QF_ChannelHandle {
    std::int32_t soundId = 0;  // 0: no copy
    std::int32_t poolSerial = 0;
    std::int32_t copyIndex = 0;
};

class QF_BufferManagerI : public QF_Implementation {
public:
    QF_BufferManagerI();
    ~QF_BufferManagerI() override;

    std::int32_t loadSound(QF_dsEngineI& engine, QF_SoundFileI& file, bool is3D);
    void acquire(std::int32_t soundId, QF_ChannelHandle* channel);
    void release(const QF_ChannelHandle& channel);
    int isPlaying(const QF_ChannelHandle& channel);
    void play(const QF_ChannelHandle& channel);
    void playLooping(const QF_ChannelHandle& channel);
    void stop(const QF_ChannelHandle& channel);
    void setVolume(const QF_ChannelHandle& channel, std::int32_t volume);
    std::int32_t volume(const QF_ChannelHandle& channel);

    std::size_t poolCount() const { return pools_.size(); }
    const QF_BufferStackI* pool(std::int32_t soundId) const;

private:
    QF_StaticBufferI* copyOf(const QF_ChannelHandle& channel) const;

    std::map<std::int32_t, QF_BufferStackI*> map_;
    std::deque<std::unique_ptr<QF_BufferStackI>> pools_;
};

// Acts on the buffer manager of the current engine; without an engine
// every operation does nothing and answers 0.
class QF_BufferManager : public QF_Object {
public:
    std::int32_t loadSound(QF_SoundFile* file, int is3D);
    void acquire(std::int32_t soundId, QF_ChannelHandle* channel);
    void release(const QF_ChannelHandle& channel);
    int isPlaying(const QF_ChannelHandle& channel);
    void play(const QF_ChannelHandle& channel);
    void playLooping(const QF_ChannelHandle& channel);
    void stop(const QF_ChannelHandle& channel);
    void setVolume(const QF_ChannelHandle& channel, std::int32_t volume);
    std::int32_t volume(const QF_ChannelHandle& channel);
};
