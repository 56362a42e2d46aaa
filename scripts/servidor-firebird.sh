#!/usr/bin/env bash
# Starts a Firebird server on loopback for the multi-terminal tests (no init system needed) and
# prints the variables the tests read. Usage: eval "$(scripts/servidor-firebird.sh)"
set -euo pipefail
carpeta=/var/lib/estacionadero-pruebas
mkdir -p "$carpeta"
chown firebird:firebird "$carpeta"
if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
  su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever' >&2
  for _ in $(seq 1 50); do
    (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
    sleep 0.2
  done
fi
clave=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/firebird/3.0/SYSDBA.password)
echo "export ISC_USER=SYSDBA"
echo "export ISC_PASSWORD='$clave'"
echo "export ESTACIONADERO_SERVIDOR_FB='127.0.0.1:$carpeta'"
