// Every picture of an archive, read back through the framework's reader and
// laid out on one PNG with its entry number, so the art is looked at.
#pragma once

#include <string>

namespace assetgen {

bool writeContactSheet(const std::string& archivePath, const std::string& pngPath);

}  // namespace assetgen
