#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan into build-asan/ and runs a command there.
#   scripts/sanitized.sh ctest --output-on-failure          the whole suite
#   scripts/sanitized.sh tests/card_form_stress 100000 4408  the full random-event run
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh sanitizers
CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETTINGS_SANITIZE=ON \
  -DSETTINGS_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc)"
cd build-asan
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(pwd)/../tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
"$@"
