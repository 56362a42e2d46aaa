#!/usr/bin/env bash
# Builds the Debian package from the build of this checkout (build/, as scripts/compilar.sh)
# and checks it with lintian (installed for the check when missing; --sin-lintian skips it).
# Prints the package's path on its last line.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
lintian=1
for a in "$@"; do
  case "$a" in
    --sin-lintian) lintian=0 ;;
    -h|--help) echo "Uso: scripts/paquete.sh [--sin-lintian]"; exit 0 ;;
    *) echo "Opción desconocida: $a" >&2; exit 2 ;;
  esac
done
# Configured as scripts/compilar.sh does; only what the package holds is built.
if [ ! -f "$raiz/build/build.ninja" ]; then
  "$raiz/scripts/compilar.sh" >&2
fi
cmake --build "$raiz/build" --target estacionadero estacionadero-cli plantillas paquete_archivos >&2
cd "$raiz/build"
rm -f estacionadero_*.deb
cpack -G DEB >&2
paquete="$(ls "$raiz"/build/estacionadero_*.deb)"
if [ "$lintian" -eq 1 ]; then
  if ! command -v lintian >/dev/null; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq lintian >&2
  fi
  # Errors fail the package; warnings are shown. A package built outside Debian's archive has
  # no source package nor signed changes to check.
  lintian --fail-on error --suppress-tags no-manual-page,unstripped-binary-or-object \
    "$paquete" >&2
fi
echo "$paquete"
