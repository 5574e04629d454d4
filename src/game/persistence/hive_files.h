// The plain file operations a hive session is made of, on descriptors of
// the store's folder and its files.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// Makes the folder and every missing parent.
bool makeFolders(const std::string& folder);

// Takes the advisory lock of `fd`, trying again with growing pauses for up
// to `milliseconds`; false when another holder kept it all that time, or
// when `beforePause` (asked before each pause) says to give up.
constexpr int kBriefLockMs = 2000;
constexpr int kPatientLockMs = 10000;
bool lockWithin(int fd, int milliseconds, const std::function<bool()>& beforePause = {});

enum class ReadResult { Whole, TooLong, Failed };
// Reads the rest of `fd` into `text`, up to `limit` bytes.
ReadResult readUpTo(int fd, std::size_t limit, std::string* text);

// Going on after interruptions and short writes.
bool writeAll(int fd, std::string_view bytes);
bool copyAll(int from, int to);

// Where a file written under `name` in the folder `dir` belongs: at the end
// of the chain of symbolic links `name` may be, so that a settings file kept
// as a link into another folder is replaced there and stays a link. Gives
// the folder (`dir` itself, or a descriptor the caller closes) and the name
// in it; false for a chain too long or a target that names no file.
bool followLinks(int dir, const std::string& name, int* targetDir, std::string* targetName);

// Removes whatever stands under `name` in the folder `dir` (a file, a link,
// not what it points to, a FIFO or an empty folder), so that a new file can
// take the name. A folder with files in it stays.
void removeLeftover(int dir, const char* name);

}  // namespace velmora
