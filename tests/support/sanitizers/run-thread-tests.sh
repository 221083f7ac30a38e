#!/usr/bin/env bash
# Builds both bundles and the threaded tests under one sanitizer ("thread" or "address") in a tree
# of their own, then runs those tests. Exits 77, which CTest counts as skipped, where the
# toolchain cannot build or run the sanitizer here.
set -euo pipefail
source_dir=$1
build_dir=$2
sanitizer=$3

case "$sanitizer" in
  thread) flags="-fsanitize=thread" ;;
  address) flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" ;;
  *) echo "unknown sanitizer: $sanitizer" >&2; exit 2 ;;
esac
compiler=${CXX:-c++}

# A program that needs the sanitizer's runtime, built and run, before a long build that would fail.
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
printf '#include <thread>\nint main() { int x = 0; std::thread([&] { x = 1; }).join(); return x - 1; }\n' \
  > "$probe_dir/probe.cpp"
if ! "$compiler" $flags -pthread "$probe_dir/probe.cpp" -o "$probe_dir/probe" 2> "$probe_dir/log" \
  || ! "$probe_dir/probe" 2>> "$probe_dir/log"; then
  echo "skipped: $compiler cannot build or run programs with -fsanitize=$sanitizer here:"
  head -n 5 "$probe_dir/log"
  exit 77
fi

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
  -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" > /dev/null
# The threaded programs, and the two area programs that hold a few cases for this run too.
cmake --build "$build_dir" --target vst3_thread_tests aax_thread_tests vst3_tests aax_bundle_tests

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
export ASAN_OPTIONS="halt_on_error=1 detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$source_dir/tests/support/sanitizers/lsan.supp"
ctest --test-dir "$build_dir" -L threads --output-on-failure --no-tests=error

# Restores and saves racing the editor's opening and closing, and the editor's own thread; under
# AddressSanitizer also the checked editor sizes and the AAX render whose buffers cannot grow.
cases="vst3\.Vst3EditorView\.(RestoresAndSavesOnAHostThreadWhileTheEditorOpensAndCloses|WithoutARunLoopTheEditorRunsOnAThreadOfItsOwn)"
if [ "$sanitizer" = address ]; then
  cases="$cases|vst3\.Vst3EditorView\.(OnlyASavedSizeTheEditorCanHaveReachesTheHost|SizeConstraintsAnswerTheLargestShape)"
  cases="$cases|aax\.AaxAudio\.ABlockTheBuffersCannotGrow"
fi
ctest --test-dir "$build_dir" -R "^($cases)" --output-on-failure --no-tests=error
