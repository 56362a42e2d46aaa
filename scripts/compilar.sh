#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, warnings as errors).
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -f "$raiz/build/build.ninja" ]; then
  lanzador=()
  # a compiler cache, where installed, lets a second checkout reuse what the first compiled
  command -v ccache >/dev/null && lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$raiz" -B "$raiz/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lanzador[@]}" "$@"
fi
cmake --build "$raiz/build"
