#!/usr/bin/env bash
# Installs the dependencies, configures, builds and runs every test.
#   scripts/run-tests.sh              plain build in build/
#   scripts/run-tests.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer in build-sanitize/
#   scripts/run-tests.sh --tsan       ThreadSanitizer in build-tsan/, the library's and the core's
#                                     tests only (the window tests run the toolkit's own threads)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
options=()
targets=()
labels=()
case "${1:-}" in
  --sanitize)
    build_dir=build-sanitize
    options=(-DQUILLBOX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    ;;
  --tsan)
    build_dir=build-tsan
    options=(-DQUILLBOX_TSAN=ON -DQUILLBOX_BENCHMARKS=OFF)
    targets=(--target wb_base_tests wb_tool_tests ib_tests ib_api_tests app_tests)
    labels=(--label-regex '^(library|core)$')
    ;;
esac

scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja "${options[@]}"
cmake --build "$build_dir" --parallel "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:${LSAN_OPTIONS:-}"
export TSAN_OPTIONS="suppressions=$PWD/scripts/tsan.supp:${TSAN_OPTIONS:-}"
# Window tests need a display; a virtual one serves everywhere.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" \
  "${labels[@]}"
