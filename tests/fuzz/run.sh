#!/usr/bin/env bash
# Builds the fuzz target of the configuration file's reader with clang's
# libFuzzer, under AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-fuzz/, and runs it from the seeds for a bounded time (seconds, the
# first argument, 60 unless given). Where clang or its libFuzzer is missing
# it says so and does nothing, so that no other build depends on it.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
cxx="${VKT_FUZZ_CXX:-clang++}"

probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
  echo "fuzz: $cxx with libFuzzer is not available; the fuzz run is skipped"
  exit 0
fi

sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build-fuzz -DBUILD_TESTING=ON -DVKT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_configfile

# libFuzzer adds what it finds to its first corpus folder: a copy of the seeds.
corpus=build-fuzz/fuzz-corpus
mkdir -p "$corpus"
cp tests/fuzz/seeds/* "$corpus"/
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-fuzz/tests/fuzz/fuzz_configfile -max_total_time="$seconds" -timeout=10 -max_len=8192 \
  -dict=tests/fuzz/configfile.dict \
  -print_final_stats=1 "$corpus"
