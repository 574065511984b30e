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
# $ZU_TEST_JOBS at a time (default: the number of processors). Each runs as a
# developer runs it by hand: from a working folder of its own, empty, with a
# home that stands for the developer's (empty too, the XDG folders pointing
# inside it) and a temporary folder of its own, all three in <build>/shuffled/,
# and with no QT_QPA_PLATFORM (the program takes the offscreen platform
# itself, whatever display the runner has). The program must find its data
# and keep its pictures in its own folder, take a home of its own for its
# tests (its main does both) and leave the three folders as it found them: a
# program that leaves anything in one fails, named with what it left.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seed=${2:-${ZU_TEST_SEED:-$((10#$(date -u +%y%j)))}}
jobs=${ZU_TEST_JOBS:-$(nproc)}
bin=$build/bin
logs=$build/shuffled
rm -rf "$logs" && mkdir -p "$logs"
unset QT_QPA_PLATFORM

echo "shuffled: every test program of $bin whole, seed $seed"
echo "shuffled: again with  tools/run-shuffled.sh $build $seed"

# A program still running after 15 minutes has hung (the longest takes a few
# minutes under the sanitizers): it is ended, and reported as hung by name.
run_one() {
  local name=$1 bin=$2 logs=$3 seed=$4 rc=0 place left report=
  # The runner's working folder, home and temporary folder, as far as the
  # program can tell: empty, and to stay so (Qt would keep the file dialog's
  # history in the home, the programs their settings; a test its pictures in
  # the working folder, its files in the temporary one). No test home is
  # named (ctest names one in ZU_TEST_HOME).
  local work=$logs/work/$name home=$logs/home/$name tmp=$logs/tmp/$name
  mkdir -p "$work" "$home" "$tmp"
  unset ZU_TEST_HOME
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
    XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state TMPDIR=$tmp
  (cd "$work" && timeout 900 "$bin/$name" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1) || rc=$?
  for place in "WORKING FOLDER:$work" "HOME:$home" "TEMPORARY FOLDER:$tmp"; do
    left=$(cd "${place#*:}" && find . -mindepth 1 | sort | head -n 20)
    if [[ -n $left ]]; then
      report+="shuffled: $name LEFT FILES IN THE RUNNER'S ${place%%:*} ${place#*:} with seed $seed (its output: $logs/$name.log):"$'\n'"$left"$'\n'
    fi
  done
  [[ $rc -eq 0 && -z $report ]] && return 0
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
    printf '%s' "$report"
    echo "shuffled: again with  (cd \"\$(mktemp -d)\" && $bin/$name --gtest_shuffle --gtest_random_seed=$seed)"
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
