// Builds a hot pixel loop twice, for AVX2 and for any x86-64, and picks one
// when the program loads. Only where that is safe: clang does not emit such
// members, and the sanitizers' runtimes are not ready when the choice is made.
#pragma once

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
#define QF_CPU_DISPATCH __attribute__((target_clones("avx2", "default")))
#else
#define QF_CPU_DISPATCH
#endif
