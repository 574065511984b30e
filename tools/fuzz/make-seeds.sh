#!/usr/bin/env bash
# Writes the seed files of the fuzz targets that start from what users hand
# the programs, made by the programs' own code (tools/fuzz/FuzzSeeds.cpp):
# vu's settings files, zu's track cache, pages printed by zu and vu, and the
# example template in code page 949 and UTF-8, into tools/fuzz/corpus/ to be
# committed. Builds fuzz_seeds (tools/CMakeLists.txt) in the build folder
# and runs it offscreen, in a home, runtime and temporary folder of its own.
#
#   tools/fuzz/make-seeds.sh [build folder]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(cd "${1:-$root/build}" && pwd)
cmake --build "$out" --target fuzz_seeds

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/tmp"
chmod 700 "$scratch/runtime"
HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp" QT_QPA_PLATFORM=offscreen \
  "$out/tools/fuzz_seeds" "$root/tools/fuzz/corpus" "$root/data"
for target in CalendarSettings_fuzz PathCache_fuzz PdfTextMap_fuzz Templet_fuzz; do
  echo "make-seeds: $target: $(ls "$root/tools/fuzz/corpus/$target" | tr '\n' ' ')"
done
