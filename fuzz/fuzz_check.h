#pragma once
// How a fuzz target reports a broken property: one line on stderr, then a
// trap, so that libFuzzer keeps the input and the replay test fails.

#include <cstdio>

#define KESTRIX_FUZZ_CHECK(condition, what)                                                     \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, what); \
            __builtin_trap();                                                                   \
        }                                                                                       \
    } while (0)
