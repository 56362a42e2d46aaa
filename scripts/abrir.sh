#!/usr/bin/env bash
# Quick start: installs what is missing, builds, and opens the program. On the first start the
# program creates a local database beside itself (build/bin/datos/estacionadero.fdb), asks for
# the administrator's password and writes BDESTACIONADERO.inf pointing at it.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
"$raiz/scripts/dependencias.sh"
"$raiz/scripts/compilar.sh"
cd "$raiz/build/bin"
exec ./estacionadero --crear-si-falta
