// Threads that rest without waking. Emscripten's libc makes a thread that may
// be cancelled wait in slices of 100 ms (to look whether it was), so each
// thread resting on a condition variable (the sound's filler, the music,
// the save worker) woke ten times a second, for nothing: the game cancels no
// thread. The link (cmake/VelmoraWeb.cmake) sends every pthread_create here,
// and each thread starts with cancelling off, so that its waits are whole.
#include <pthread.h>

#include <cerrno>
#include <new>

extern "C" int __real_pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                     void* (*routine)(void*), void* argument);

namespace {

struct Start {
    void* (*routine)(void*);
    void* argument;
};

void* startUncancellable(void* given) {
    const Start start = *static_cast<Start*>(given);
    delete static_cast<Start*>(given);
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
    return start.routine(start.argument);
}

}  // namespace

extern "C" int __wrap_pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                                     void* (*routine)(void*), void* argument) {
    auto* start = new (std::nothrow) Start{routine, argument};
    if (!start) return EAGAIN;
    const int error = __real_pthread_create(thread, attributes, startUncancellable, start);
    if (error != 0) delete start;
    return error;
}
