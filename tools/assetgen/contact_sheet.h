// Every picture of an archive, read back through the framework's reader and
// laid out on one PNG with its entry number, so the art is looked at.
#pragma once

#include <string>

namespace assetgen {

// Entries `first` to `last` only, each shown `zoom` times its size, when
// given: for looking closely at a few pictures.
bool writeContactSheet(const std::string& archivePath, const std::string& pngPath, int first = 0,
                       int last = 1 << 30, int zoom = 1);

}  // namespace assetgen
