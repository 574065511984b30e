#!/usr/bin/env bash
# Runs every test program of a build once whole, its tests in an order
# shuffled by one seed, several programs at a time. ctest runs each test in a
# process of its own, which hides a test that passes only after another one
# (or fails only after it); here such a test fails. The seed changes every
# day; a failure prints the program's output and the command that repeats
# the same order.
#
#   tools/run-shuffled.sh [build-folder] [seed]
#
# The build folder defaults to build/; the seed to $ZU_TEST_SEED, else the
# day's (two-digit year and day of the year, e.g. 25074). Programs run
# $ZU_TEST_JOBS at a time (default: the number of processors), from the
# program folder and offscreen, as ctest runs them. Each runs as a developer
# runs it by hand, in a home that stands for the developer's: an empty folder
# of its own in <build>/shuffled/home/, with the XDG folders pointing inside
# it. The program must take a home of its own for its tests (its main does)
# and leave that one as it found it: a program that wrote anything there
# fails, named with what it wrote.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seed=${2:-${ZU_TEST_SEED:-$((10#$(date -u +%y%j)))}}
jobs=${ZU_TEST_JOBS:-$(nproc)}
bin=$build/bin
logs=$build/shuffled
rm -rf "$logs" && mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen

echo "shuffled: every test program of $bin whole, seed $seed"
echo "shuffled: again with  tools/run-shuffled.sh $build $seed"

# A program still running after 15 minutes has hung (the longest takes a few
# minutes under the sanitizers): it is ended, and reported as hung by name.
run_one() {
  local name=$1 bin=$2 logs=$3 seed=$4 rc=0
  # The runner's home, as far as the program can tell: empty, and to stay so
  # (Qt would keep the file dialog's history there, the programs their
  # settings). No test home is named (ctest names one in ZU_TEST_HOME).
  local home=$logs/home/$name written
  mkdir -p "$home"
  unset ZU_TEST_HOME
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
    XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state
  (cd "$bin" && timeout 900 "./$name" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1) || rc=$?
  written=$(cd "$home" && find . -mindepth 1 | sort | head -n 20)
  [[ $rc -eq 0 && -z $written ]] && return 0
  {
    if [[ $rc -eq 124 ]]; then
      local test
      test=$(sed -n 's/^\[ RUN      \] //p' "$logs/$name.log" | tail -n 1)
      echo "shuffled: $name HUNG with seed $seed: ended after 15 minutes in ${test:-its start}; its output so far:"
      cat "$logs/$name.log"
    elif [[ $rc -ne 0 ]]; then
      echo "shuffled: $name FAILED with seed $seed (exit status $rc); its output:"
      cat "$logs/$name.log"
    fi
    if [[ -n $written ]]; then
      echo "shuffled: $name WROTE INTO THE RUNNER'S HOME $home with seed $seed (its output: $logs/$name.log):"
      echo "$written"
    fi
    echo "shuffled: again with  (cd $bin && ./$name --gtest_shuffle --gtest_random_seed=$seed)"
  } | flock "$logs" cat >&2  # one program's report at a time
  return 1
}
export -f run_one

# The longest programs first, so that none of them starts last: a program's
# time is the sum of its tests' times in ctest's record of the last run.
costs=$build/Testing/Temporary/CTestCostData.txt
find "$bin" -maxdepth 1 -type f -name '*_test' -executable -printf '%f\n' |
  awk -v costs="$costs" 'BEGIN {
      while ((getline line < costs) > 0) {
        if (line == "---") break
        split(line, field, " "); program = field[1]; sub(/\..*/, "", program); time[program] += field[3]
      }
    }
    { print time[$1] + 0, $1 }' | sort -k1,1gr | cut -d' ' -f2 |
  xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$bin" "$logs" "$seed" ||
  { echo "shuffled: FAILED with seed $seed" >&2; exit 1; }
echo "shuffled: every program passed"
