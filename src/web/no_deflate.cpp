// The page carries only the 1x pictures, packed run-length: the larger
// scales' deflate is not built for the browser (it has no zlib), so a
// deflated record reads as damaged and the game stays at 1x.
#include "framework/images/deflate_codec.h"

int QF_Deflate::encode(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t*) { return -1; }

int QF_Deflate::decode(const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t*) { return -1; }
