#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz) and runs each on its seeds
# in fuzz/corpus/ for FUZZ_SECONDS (default 60) seconds. Any crash, leak,
# sanitizer report, time-out or memory blow-up fails the run; the input that
# caused it is kept in build-fuzz/artifacts/<target>/. Names given as
# arguments run only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORDALO_BUILD_FUZZ=ON -DORDALO_BUILD_TESTS=OFF -DORDALO_BUILD_BENCH=OFF
cmake --build build-fuzz -j "$(nproc)" --target ordalo_fuzzers

# Whatever the caller set for the sanitizer builds: here leaks count too.
# The runtime's watch on thread-local blocks of loaded libraries (the unzip
# library's) misreads some of them and then crashes the leak check at random
# (clang up to 16); without it the blocks are still reached through the
# thread's own records, so leaks are still found.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
failed=()
for target in "${targets[@]}"; do
  # New inputs go to the build's own corpus; the seeds in the tree stay as
  # they are. Each target gets a fresh scratch folder; its log is printed
  # only when it fails.
  corpus="build-fuzz/corpus/$target"
  artifacts="build-fuzz/artifacts/$target"
  scratch="build-fuzz/scratch/$target"
  log="build-fuzz/logs/$target.log"
  rm -rf "$scratch"
  mkdir -p "$corpus" "$artifacts" "$scratch" "$(dirname "$log")"
  # The mall's replies are fuzzed up to 16 KB: room for a value longer than
  # a reply keeps (4 KB) among others, and for thousands of inputs a minute,
  # where a megabyte gave a few hundred. What a megabyte costs is for
  # bench_mall_reply and the tests' hostile replies to show. The others keep
  # libFuzzer's own limit (their largest seed, at least 4 KB). The time-out
  # only finds hangs: the densest legal reply of 16 KB (some 165 statements)
  # takes a fifth of a second under the sanitizers.
  case "$target" in
    mall_reply|reply_statements) max_len=16384 ;;
    *) max_len=0 ;;
  esac
  if TMPDIR="$PWD/$scratch" "build-fuzz/fuzz/${target}_fuzzer" \
      -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -detect_leaks=1 -max_len="$max_len" \
      -artifact_prefix="$artifacts/" -print_final_stats=1 \
      "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz $target: $(grep -E '^Done [0-9]+ runs' "$log")"
  else
    echo "fuzz $target: FAILED"
    tail -n 80 "$log"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in build-fuzz/artifacts/)" >&2
  exit 1
fi
