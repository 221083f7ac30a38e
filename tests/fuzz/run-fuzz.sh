#!/usr/bin/env bash
# Builds the fuzz targets with clang and sanitizers in their own tree, then runs
# each for a bounded time. Any crash or sanitizer report fails the run.
set -euo pipefail
source_dir=$1
build_dir=$2
seconds=${3:-60}

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTAVREL_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target fuzz_vst3_restore fuzz_aax_chunk

# Seeds: VST3 streams (a behaviour byte, then the stream) and AAX chunks (a
# stated size, then the data), both from the same saved states.
for target in vst3_restore aax_chunk; do
  corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus"
  for seed in "$source_dir"/tests/fuzz/seeds/*; do
    if [ "$target" = vst3_restore ]; then
      cp -n "$seed" "$corpus/"
    else
      { printf '\xc4\x00\x00\x00'; tail -c +2 "$seed"; } > "$corpus/$(basename "$seed")"
    fi
  done
  "$build_dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" 2>&1 | tail -n 6
done
