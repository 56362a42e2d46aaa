#!/usr/bin/env bash
# Installs what is missing, builds, starts the services the tests need (a Firebird server on
# loopback, when this user may start it) and runs the whole test suite with ctest.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/dependencias.sh" --pruebas
"$raiz/scripts/formato.sh"
"$raiz/scripts/compilar.sh"
if [ "$(id -u)" -eq 0 ] && [ -x /usr/sbin/fbguard ]; then
  eval "$("$raiz/scripts/servidor-firebird.sh")"
fi
cd "$raiz/build"
# --timeout: a hung test fails on its own instead of holding the whole run
ctest --output-on-failure --timeout 600 -j"$(nproc)" "$@"
