#!/usr/bin/env bash
# The command line runs without Qt Widgets: the program as built loads neither it nor
# PrintSupport (which would bring it along).
set -euo pipefail
programa="$1"
bibliotecas="$(ldd "$programa")"
echo "$bibliotecas" | grep -q 'libQt6Core' || { echo "ldd no leyó $programa"; exit 1; }
if echo "$bibliotecas" | grep -E 'libQt6(Widgets|PrintSupport)'; then
  echo "$programa carga Qt Widgets"
  exit 1
fi
echo "$programa: sin Qt Widgets"
