// The two trace logs. A line is written only while its log is open; nothing
// in the game opens them, so a normal run writes no files.
#pragma once

#include <cstdio>

void openStartupLog();
void openBlitLog();
bool startupLogOpen();
bool blitLogOpen();
// printf-style lines, flushed at once.
void logStartup(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logBlit(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Closes both logs; only tests need this, the program never closes them.
void closeTraceLogsForTest();
