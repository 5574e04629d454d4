// The built-in system font drawn at 2x, 3x and 4x from its 1x design, for
// the tables the framework keeps in its code (src/framework/core/
// system_font_<s>x.inc). The 1x pixels are the design: each ink pixel is a
// unit square and each diagonal step a stroke between the pixels' centres,
// so straight stems stay as 1x has them and slopes and curves gain the
// larger scale's finer steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// The rows of the glyph of `code` at `scale`: kGlyphHeight * scale rows of
// kGlyphWidth * scale pixels, the leftmost pixel the row's highest bit.
std::vector<std::uint32_t> drawSystemGlyph(unsigned char code, int scale);

// Writes system_font_<s>x.inc for every larger scale into `folder`, and with
// `sheet` a PNG of every glyph at 1x enlarged and at each drawn scale.
bool writeSystemFontTables(const std::filesystem::path& folder, const std::filesystem::path& sheet);

}  // namespace assetgen
