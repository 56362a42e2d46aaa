#!/usr/bin/env bash
# Quick start of a developer's checkout: on the first run installs the packages that are
# missing, then builds (nothing to do when up to date) and opens the program. The program finds
# its installation outside the checkout (~/.config/estacionadero, see docs/guia-tecnico.md);
# on the very first start it creates a local database in ~/.local/share/estacionadero after
# asking for the administrator's password. Run it as the user who bills, not as root: package
# installation asks for sudo by itself. Arguments are passed to the program.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -f "$raiz/build/build.ninja" ]; then
  "$raiz/scripts/dependencias.sh"
fi
"$raiz/scripts/compilar.sh"
exec "$raiz/build/bin/estacionadero" --crear-si-falta "$@"
