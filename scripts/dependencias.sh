#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs that are missing. A second run finds them
# all and calls nothing.
set -euo pipefail

paquetes=(
  cmake ninja-build g++ pkg-config clang-format
  qt6-base-dev qt6-translations-l10n
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
  libqrencode-dev libsodium-dev libcups2-dev
  libgtest-dev libcpp-httplib-dev libssl-dev openssl libbenchmark-dev
  poppler-utils zbar-tools
  fonts-liberation
)
if [ "${1:-}" = "--pruebas" ]; then
  # the multi-terminal tests need a real server; the printing tests a private CUPS daemon
  paquetes+=(firebird3.0-server cups)
fi

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${faltan[@]}"
fi
