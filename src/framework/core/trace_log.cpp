/*
 * Holds two log files at file scope and passes printf-style lines to them through one shared
 * writer; lines are dropped while their file is closed or could not be opened.
 */
#include "framework/core/trace_log.h"

#include <cstdarg>

namespace {

std::FILE* g_startup = nullptr;
std::FILE* g_blit = nullptr;

void writeLine(std::FILE* log, const char* format, va_list args) {
    if (!log) return;
    std::vfprintf(log, format, args);
    // Flushed per line, so a crash does not lose lines still in the buffer.
    std::fflush(log);
}

}  // namespace

void openStartupLog() {
    // A second call keeps the open file; a fresh open empties the old one.
    if (!g_startup) g_startup = std::fopen("log_startup.txt", "w");
}

void openBlitLog() {
    if (!g_blit) g_blit = std::fopen("log_bltEngine.txt", "w");
}

bool startupLogOpen() { return g_startup != nullptr; }
bool blitLogOpen() { return g_blit != nullptr; }

void logStartup(const char* format, ...) {
    if (!g_startup) return;
    va_list args;
    va_start(args, format);
    writeLine(g_startup, format, args);
    va_end(args);
}

void logBlit(const char* format, ...) {
    if (!g_blit) return;
    va_list args;
    va_start(args, format);
    writeLine(g_blit, format, args);
    va_end(args);
}

void closeTraceLogsForTest() {
    if (g_startup) std::fclose(g_startup);
    if (g_blit) std::fclose(g_blit);
    g_startup = g_blit = nullptr;
}
