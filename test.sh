#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh                  Release build in build/, every test
#   ./test.sh --sanitize       AddressSanitizer + UBSan build in build-sanitize/, every test
#   ./test.sh --fuzz SECONDS   clang libFuzzer build in build-fuzz/, each fuzz target for SECONDS
set -euo pipefail
DICESQUAD_ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$DICESQUAD_ROOT/tools/install_deps.sh"

usage() {
    echo "usage: $0 [--sanitize | --fuzz SECONDS]" >&2
    exit 2
}

run_tests() {
    cd "$1"
    ctest --output-on-failure -j "$(nproc)" --timeout 300
}

# LeakSanitizer stops the process with ptrace and refuses to run under a tracer.
leak_detection() {
    local tracer
    tracer="$(awk '/^TracerPid:/ {print $2}' /proc/self/status 2>/dev/null || echo 0)"
    if [ "${tracer:-0}" != "0" ]; then
        echo "Running under a tracer: leak detection is off" >&2
        echo 0
    else
        echo 1
    fi
}

sanitize() {
    local dir="$DICESQUAD_ROOT/build-sanitize"
    dicesquad_install_deps
    # Debug: it builds faster than -O1, the suite still runs in seconds, and g++ 12
    # gives false "maybe uninitialized" warnings in <regex> with ASan when optimizing.
    cmake -S "$DICESQUAD_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Debug \
        -DDICESQUAD_SANITIZE=ON -DDICESQUAD_BUILD_BENCH=OFF
    # The asset generators run during the build, sanitized as well.
    export ASAN_OPTIONS="detect_leaks=$(leak_detection):abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    cmake --build "$dir" -j "$(nproc)"
    run_tests "$dir"
}

fuzz() {
    local seconds="$1" dir="$DICESQUAD_ROOT/build-fuzz"
    [[ "$seconds" =~ ^[1-9][0-9]*$ ]] || usage  # 0 would mean no limit
    dicesquad_install_deps clang libclang-rt-dev
    # Only the fuzz targets and the libraries they link are built.
    CC=clang CXX=clang++ cmake -S "$DICESQUAD_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
        -DDICESQUAD_SANITIZE=ON -DDICESQUAD_BUILD_FUZZ=ON \
        -DDICESQUAD_BUILD_TESTS=OFF -DDICESQUAD_BUILD_BENCH=OFF
    export ASAN_OPTIONS="detect_leaks=$(leak_detection):abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    cmake --build "$dir" -j "$(nproc)" --target dicesquad_fuzz_targets
    local failed=0 target
    while read -r target; do
        [ -n "$target" ] || continue
        local corpus="$dir/fuzz/corpus/$target" artifacts="$dir/fuzz/crashes/$target"
        # The checked-in seeds stay untouched; new inputs go to a working copy.
        rm -rf "$corpus" && mkdir -p "$corpus" "$artifacts"
        if ! cp "$DICESQUAD_ROOT/fuzz/corpus/$target"/* "$corpus"/; then
            echo "== $target has no seeds in fuzz/corpus/$target" >&2
            failed=1
            continue
        fi
        echo "== $target: ${seconds}s"
        if ! "$dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
            -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" </dev/null; then
            echo "== $target FAILED; inputs in $artifacts" >&2
            failed=1
        fi
    done <"$dir/fuzz/targets.txt"
    return "$failed"
}

case "${1:-}" in
    "")
        dicesquad_install_deps
        dicesquad_build "$DICESQUAD_ROOT/build"
        run_tests "$DICESQUAD_ROOT/build"
        ;;
    --sanitize)
        [ $# -eq 1 ] || usage
        sanitize
        ;;
    --fuzz)
        [ $# -eq 2 ] || usage
        fuzz "$2"
        ;;
    *) usage ;;
esac
