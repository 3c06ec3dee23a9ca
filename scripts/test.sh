#!/usr/bin/env bash
# Installs what is needed, builds the program twice (plain, and with the
# address and undefined-behaviour sanitizers), runs every test in both, then
# runs the fuzz targets (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
jobs="$(nproc)"

# The benchmarks too: scripts/run.sh configures this build without them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDALO_BUILD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# Leak detection is off: Qt's and WebEngine's own start-up allocations that
# live until exit would drown any report about our code. The new/delete type
# check is off too: the browser engine's own library trips it when a page is
# torn down.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORDALO_SANITIZE=ON -DORDALO_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The readers of outside input under libFuzzer, a minute each.
bash scripts/fuzz.sh
