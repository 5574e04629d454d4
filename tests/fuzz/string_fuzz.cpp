// The stored form of QF_String read from arbitrary bytes: a read either
// fails and leaves the empty string, or gives a zero-terminated text within
// the limit that writes back to a form that reads the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "framework/core/qf_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::stringstream in(std::string(reinterpret_cast<const char*>(data), data ? size : 0));
    QF_String s("before");
    const bool ok = s.read(in);
    const std::int32_t length = s.getLength();
    if (length < 1 || length > QF_String::kMaxLength) std::abort();
    if (std::strlen(s.getText()) + 1 != static_cast<std::size_t>(length)) std::abort();
    if (!ok && length != 1) std::abort();
    std::stringstream again;
    s.write(again);
    QF_String back;
    if (!back.read(again) || std::strcmp(back.getText(), s.getText()) != 0) std::abort();
    return 0;
}
