#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan into build-fuzz/ and runs one from
# its seed corpus with its dictionary; findings land in build-fuzz/findings/TARGET/.
#   scripts/fuzz.sh address 60        the base-address text for 60 seconds
#   scripts/fuzz.sh rtf 0             the RTF reader until stopped
# Targets: address, rtf, layout_parser, layout_reader, picture.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?which target: address, rtf, layout_parser, layout_reader, picture}
seconds=${2:-60}
scripts/install-deps.sh sanitizers
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSETTINGS_FUZZ=ON -DSETTINGS_TESTS=OFF \
  -DSETTINGS_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${target}_fuzz"
corpus=build-fuzz/corpus/$target findings=build-fuzz/findings/$target
mkdir -p "$corpus" "$findings"
cp -n tests/fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
dict=()
[ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
exec "build-fuzz/tests/fuzz/${target}_fuzz" "$corpus" "${dict[@]}" -max_total_time="$seconds" \
  -artifact_prefix="$findings/" -print_final_stats=1
