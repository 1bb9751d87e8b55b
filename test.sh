#!/usr/bin/env bash
# Installs what is missing, builds (Release) and runs every test.
set -euo pipefail
DICESQUAD_ROOT="$(cd "$(dirname "$0")" && pwd)"
source "$DICESQUAD_ROOT/tools/install_deps.sh"
dicesquad_install_deps
dicesquad_build "$DICESQUAD_ROOT/build"
cd "$DICESQUAD_ROOT/build"
ctest --output-on-failure -j "$(nproc)" --timeout 300
