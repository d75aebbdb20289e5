# What fuzz/run-regression and fuzz/run-long share: the fuzz build, the list of targets, each
# target's seeds and dictionary, and one run of one target. Sourced, not run.

fuzz_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_build="${BRIMVALE_FUZZ_BUILD:-$fuzz_root/build/fuzz}"

# The targets, one per fuzz/*Fuzzer.cpp: FormFileFuzzer.cpp is "formfile".
fuzz_targets() {
    local source name
    for source in "$fuzz_root"/fuzz/*Fuzzer.cpp; do
        name=$(basename "$source" Fuzzer.cpp)
        printf '%s\n' "${name,,}"
    done
}

fuzz_check_target() {
    local known
    for known in $(fuzz_targets); do
        if [ "$known" = "$1" ]; then return 0; fi
    done
    echo "unknown fuzz target: $1 (targets: $(fuzz_targets | tr '\n' ' '))" >&2
    return 1
}

# Configures the build on first use and builds the fuzz targets alone (nothing else of the
# project: no tests, no host program).
fuzz_build_targets() {
    if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
        echo "the fuzz targets need clang and clang++" >&2
        return 1
    fi
    local generator=()
    if [ ! -f "$fuzz_build/CMakeCache.txt" ] && command -v ninja >/dev/null; then
        generator=(-G Ninja)
    fi
    if [ ! -f "$fuzz_build/CMakeCache.txt" ]; then
        CC=clang CXX=clang++ cmake -S "$fuzz_root" -B "$fuzz_build" "${generator[@]}" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMVALE_FUZZ=ON -DBRIMVALE_TESTS=OFF >/dev/null || return 1
    fi
    cmake --build "$fuzz_build" --target fuzzers -j "${BRIMVALE_FUZZ_JOBS:-2}" >/dev/null || {
        # Built again with its output, so the failure can be read.
        cmake --build "$fuzz_build" --target fuzzers -j 1
        return 1
    }
}

# The seed folders of a target: its corpus, and for forms the fixtures, the host tests' forms
# and the example forms.
fuzz_seeds() {
    printf '%s\n' "$fuzz_root/fuzz/corpus/$1"
    if [ "$1" = formfile ]; then
        printf '%s\n' "$fuzz_root/tests/fixtures" "$fuzz_root/tests/host" "$fuzz_root/examples"
    fi
}

fuzz_dictionary() {
    case $1 in
    formfile) printf '%s\n' "$fuzz_root/fuzz/form.dict" ;;
    macro) printf '%s\n' "$fuzz_root/fuzz/macro.dict" ;;
    placeholder) printf '%s\n' "$fuzz_root/fuzz/placeholder.dict" ;;
    esac
}

# The sanitizers stop at the first fault. A small quarantine keeps macros that build long texts
# from running out of memory under the address sanitizer.
fuzz_environment() {
    export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1:abort_on_error=1:halt_on_error=1:${ASAN_OPTIONS:-}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
    export LSAN_OPTIONS="suppressions=$fuzz_root/tests/lsan.supp:${LSAN_OPTIONS:-}"
}

# fuzz_run TARGET SECONDS NEW_INPUTS_DIR ARTIFACT_DIR [LIBFUZZER_OPTION...]
# Runs every seed of the target, then fuzzes until SECONDS have passed in all; new inputs go to
# NEW_INPUTS_DIR (the seed folders stay as they are), faults to ARTIFACT_DIR.
fuzz_run() {
    local target=$1 seconds=$2 inputs=$3 artifacts=$4
    shift 4
    local options=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0
        -artifact_prefix="$artifacts/$target-")
    local dictionary
    dictionary=$(fuzz_dictionary "$target")
    if [ -n "$dictionary" ]; then options+=(-dict="$dictionary"); fi
    local seeds
    mapfile -t seeds < <(fuzz_seeds "$target")
    mkdir -p "$inputs" "$artifacts"
    nice "$fuzz_build/fuzz/fuzz_$target" "${options[@]}" "$@" "$inputs" "${seeds[@]}"
}
