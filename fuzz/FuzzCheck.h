// What a fuzz target does when a property fails: print what was expected and
// abort, so that libFuzzer keeps the input as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition, what)                                                                    \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "property failed: %s (%s)\n", #condition, std::string(what).c_str()); \
            std::abort();                                                                              \
        }                                                                                              \
    } while (0)
