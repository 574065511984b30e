#!/usr/bin/env bash
# Sets up what is missing, builds everything in Release with gcc, runs every
# test (one test a process, then each test program whole in a shuffled
# order), makes the Debian package and checks it with lintian, builds the
# computing libraries without Qt and runs their tests, then builds everything
# with clang, AddressSanitizer and UndefinedBehaviorSanitizer, runs every test
# again both ways and fuzzes every reader and the chart drawing for 15 s each.
# Fails on any failure, lintian error, compiler warning of the clang build,
# sanitizer report or fuzz finding.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
python3 tools/check-layout.py
python3 tools/check-layout.py --self-test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The Debian package of the Release build, made as the README says: both
# menu entries must be valid and lintian must find no error in the package.
desktop-file-validate packaging/zu.desktop packaging/vu.desktop
rm -f build/zu_*.deb
(cd build && cpack -G DEB >/dev/null)
lintian --fail-on error build/zu_*.deb

# The computing libraries and their tests once more, built without Qt: a
# Qt header reached from them fails here.
cmake -S . -B build-core -G Ninja -DCMAKE_BUILD_TYPE=Release -DZU_CORE_ONLY=ON -DZU_BENCH=OFF >/dev/null
cmake --build build-core -j "$jobs"
ctest --test-dir build-core --output-on-failure -j "$jobs"

# Every test program once more, whole, its tests in an order shuffled by the
# day's seed (printed, with the command that repeats it): a test that passes
# only after another one fails here.
bash tools/run-shuffled.sh build

# The whole program again, built by clang with AddressSanitizer,
# UndefinedBehaviorSanitizer and the fuzzer's coverage instrumentation; every
# test runs again (the Qt ones offscreen), then every fuzz target for 15 s.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# use_tls=0: clang 14's LeakSanitizer misreads the dynamic thread-local
# blocks of libraries loaded at run time under Debian 12's glibc and its
# tracer dies at exit ("Tracer caught signal 11" on a bogus DTLS range, seen
# after a shuffled zu_CommandsFile_test). Thread-local memory is then no root of the scan, so
# a block held only there would be reported, never one missed.
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0:use_tls=0
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS=-Werror -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14 \
  -DZU_SANITIZE=ON -DZU_FUZZ=ON -DZU_BENCH=OFF >/dev/null
cmake --build build-san -j "$jobs"
ctest --test-dir build-san --output-on-failure -j "$jobs"
# Whole and shuffled here too: a test that uses what an earlier one freed
# shows only in one process.
bash tools/run-shuffled.sh build-san

ZU_FUZZ_DIR=$PWD/build-san bash tools/fuzz/run.sh 15
