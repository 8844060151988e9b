#!/bin/sh
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# every target for SECONDS seconds (default 60), all at once, each from the
# seed inputs the build writes and its own growing corpus in
# build-fuzz/corpus/<target>/. Prints the executions per target; a finding
# (a crash, a sanitizer report, a violated property or a hang) is saved as
# build-fuzz/findings/<target>/crash-* (or timeout-*, oom-*), with the
# target's output in build-fuzz/findings/<target>.log, and makes the script
# exit 1. The findings of an earlier run are cleared at the start.
# Installs clang and libFuzzer from Debian's packages when they are missing.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}

fuzzer_library() {
    command -v clang++ >/dev/null 2>&1 &&
        ls "$(clang++ -print-resource-dir)"/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1
}
if ! fuzzer_library; then
    apt-get update
    apt-get install -y clang libclang-rt-dev
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DFUZZ=ON -DBUILD_FRONTEND=OFF -DPLUGIN_STATIC=OFF >/dev/null
cmake --build build-fuzz --target fuzz_all -j "$(nproc)"

# The targets' scratch folders: libFuzzer ends a process without its exit
# handlers, so they are kept here and cleared at the start.
rm -rf build-fuzz/tmp
mkdir -p build-fuzz/tmp
TMPDIR=$(pwd)/build-fuzz/tmp
export TMPDIR

targets="cell_text list_file ini_vorrin4 ini_hossel2 seed_hold batch_file profile_file"
for t in $targets; do
    rm -rf "build-fuzz/findings/$t"
    mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
    (
        cd "build-fuzz/findings/$t"
        if "../../fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
            "../../corpus/$t" "../../fuzz/seeds/$t" >../$t.log 2>&1; then
            echo 0 >../$t.status
        else
            echo 1 >../$t.status
        fi
    ) &
done
wait

status=0
for t in $targets; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/findings/$t.log")
    if [ "$(cat "build-fuzz/findings/$t.status")" != 0 ] || [ -n "$(ls -A "build-fuzz/findings/$t")" ]; then
        echo "$t: FINDING after ${runs:-?} executions (see build-fuzz/findings/$t.log)"
        status=1
    else
        echo "$t: ${runs} executions, no finding"
    fi
done
exit $status
