#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, when any
# is missing. Sourced by play.sh and test.sh.
set -euo pipefail

DICESQUAD_PACKAGES=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev
    libsqlite3-dev nlohmann-json3-dev libspdlog-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-noto-color-emoji python3 strace
    # The man page, the .deb (dpkg-shlibdeps) and the checks of the desktop files.
    help2man dpkg-dev desktop-file-utils appstream
)

# Extra package names (for one mode only, e.g. clang for fuzzing) come as arguments.
dicesquad_install_deps() {
    local missing=()
    for p in "${DICESQUAD_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
            echo "Missing packages and no root or sudo: ${missing[*]}" >&2
            return 1
        fi
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

dicesquad_build() {
    local dir="$1"
    cmake -S "$DICESQUAD_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release
    cmake --build "$dir" -j "$(nproc)"
}
