/*
 * Runs the body in place for an ordinary user, and in a forked child for root. The child's exit
 * status carries the outcome back.
 */
#include "support/unprivileged.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace velmora::test {

namespace {
constexpr int kCannotDrop = 77;
}  // namespace

void runUnprivileged(const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    // Output still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The user id goes last: without root, the groups could no longer be changed.
        if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 ||
            setuid(kUnprivilegedId) != 0)
            _exit(kCannotDrop);
        body();
        // _exit does not flush stdio, so failure messages would be lost.
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop)
        GTEST_SKIP() << "running as root, which cannot take uid " << kUnprivilegedId;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "as uid " << kUnprivilegedId << ": the checks above failed (status " << status << ")";
}

}  // namespace velmora::test
