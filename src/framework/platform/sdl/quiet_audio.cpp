/*
 * Sends standard error to /dev/null while a QuietStandardError lives, then restores it. The swap
 * is made on the descriptor itself, so it affects the whole process, including libraries that
 * bypass stderr's buffer. A saved_ of -1 means there is nothing to restore.
 */
#include "framework/platform/sdl/quiet_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qf::platform {

bool audioDebugRequested() {
    const char* value = std::getenv("VELMORA_DEBUG_AUDIO");
    return value && *value && std::strcmp(value, "0") != 0;
}

void setSdlAudioLogging() {
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, audioDebugRequested() ? SDL_LOG_PRIORITY_VERBOSE
                                                                     : SDL_LOG_PRIORITY_CRITICAL);
}

QuietStandardError::QuietStandardError() {
    if (audioDebugRequested()) return;
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    // Text buffered earlier must still reach the real standard error.
    std::fflush(stderr);
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(nowhere);
}

QuietStandardError::~QuietStandardError() {
    if (saved_ < 0) return;
    // Flushed before restoring, so text buffered meanwhile is discarded too.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace qf::platform
