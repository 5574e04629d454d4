// Tests of what file permissions refuse: root is refused nothing, and CI
// runs the tests as root, so there they run as an ordinary user instead.
#pragma once

#include <functional>

namespace velmora::test {

// The user and group ids "nobody" has on Debian; no account is needed for
// a process to take them.
constexpr unsigned kUnprivilegedId = 65534;

// Runs `body` as it is when the tests run as an ordinary user; as root, in a
// child process that has dropped to kUnprivilegedId first, whose failures
// fail the calling test. Skips the test when root cannot drop (a user
// namespace without that id, say).
void runUnprivileged(const std::function<void()>& body);

}  // namespace velmora::test
