#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Testing.h"

// A message box is a finding at once: the fuzzer keeps the input that raised it.
inline void AbortOnMessageBox()
{
    FailOnMessageBox([](const std::string& box) {
        std::fprintf(stderr, "a message box: %s\n", box.c_str());
        std::abort();
    });
}
