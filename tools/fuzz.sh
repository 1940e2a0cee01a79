#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs them
# side by side for the given number of seconds each (default 60), starting from
# the seed inputs in fuzz/corpus/. A crash, a hang or a sanitizer report fails
# the run and leaves the input in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

source tools/packages.sh
ensure_packages "${play_packages[@]}" "${fuzz_packages[@]}"

build=${VQ_FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVQ_FUZZ=ON \
        -DVQ_BUILD_TESTS=OFF -DVQ_BUILD_BENCH=OFF ${CI:+-DVQ_WERROR=ON}
fi
cmake --build "$build" -j"$(nproc)" --target fuzzers

# Target and the longest input it is given: a picture file is 16 KB of screen
# memory behind its header, so its inputs may be a little longer than that.
targets=(script_parser:4096 number_reader:8192 picture_file:17000 journal_reader:8192 practice_log:8192)

mkdir -p "$build/artifacts"
pids=()
for t in "${targets[@]}"; do
    name=${t%%:*}
    mkdir -p "$build/corpus/$name"
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="${t##*:}" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
        "$build/corpus/$name" "fuzz/corpus/$name" >"$build/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    name=${targets[$i]%%:*}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$name.log" | grep -o '[0-9]*$' || echo '?')
        echo "fuzz_$name: $runs inputs in ${seconds} s, nothing found"
    else
        failed=1
        echo "fuzz_$name FAILED; its log:" >&2
        tail -n 60 "$build/$name.log" >&2
    fi
done
exit "$failed"
