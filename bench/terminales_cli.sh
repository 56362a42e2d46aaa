#!/usr/bin/env bash
# Eight command-line terminals billing at once through the Firebird server on loopback, one
# estacionadero-cli process per operation (as a terminal driven by a script): each enters and
# then exits N plates of its own. Prints the exits per second of the whole lot and the p50 and
# p99 of one exit's wall time, for each way the cashier signs in:
#   clave  the password on every command (the Argon2id hash per car)
#   turno  a shift opened once per terminal (iniciar-turno), no password per car
#
#   eval "$(scripts/servidor-firebird.sh)"; bench/terminales_cli.sh [N]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
cli="$raiz/build/bin/estacionadero-cli"
n="${1:-4}"
terminales=8
: "${ESTACIONADERO_SERVIDOR_FB:?eval \"\$(scripts/servidor-firebird.sh)\" first}"
carpetaServidor="${ESTACIONADERO_SERVIDOR_FB#*:}"
trabajo="$(mktemp -d)"
trap 'rm -rf "$trabajo"; rm -f "$carpetaServidor"/terminales-cli-$$-*.fdb' EXIT

preparar() { # $1: mode; creates the database, copies it to the server, writes the installations
  local modo=$1 local_db="$trabajo/$modo.fdb" servidor_db="$carpetaServidor/terminales-cli-$$-$modo.fdb"
  "$cli" crear-base "$local_db" --clave-admin x1 >/dev/null 2>&1
  {
    echo "INSERT INTO TIPOVEHI (CODTIPO, TARIFA, TIPOFACT) VALUES ('01', 2000, 'Horas');"
    echo "INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GPefijoFactVen', 'FE');"
    echo "INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GDiaOper', '15/03/2024');"
    echo "INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GImp', '1');"
    echo "INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GPuertoImp', '/dev/null');"
    for t in $(seq 1 $terminales); do
      echo "INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('T$t', 'CAJERO $t', 'CLAVE');"
      for i in $(seq 1 "$n"); do
        echo "INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID) SELECT 'T${t}P$i', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA) FROM TIPOVEHI;"
      done
    done
    echo "COMMIT;"
  } | isql-fb -q -user sysdba "$local_db" >/dev/null
  cp "$local_db" "$servidor_db"
  chown firebird:firebird "$servidor_db"
  for t in $(seq 1 $terminales); do
    mkdir -p "$trabajo/$modo-$t"
    echo "RUTABD=127.0.0.1:$servidor_db" >"$trabajo/$modo-$t/BDESTACIONADERO.inf"
    # the clear password becomes a hash at its first use: done here, one terminal at a time
    ESTACIONADERO_CLAVE=CLAVE "$cli" --instalacion "$trabajo/$modo-$t" --ahora "15/03/2024 06:00:00" \
      iniciar-turno --cajero "T$t" >/dev/null 2>&1
    if [ "$modo" = clave ]; then
      "$cli" --instalacion "$trabajo/$modo-$t" --ahora "15/03/2024 06:00:00" cerrar-turno \
        --cajero "T$t" --clave CLAVE >/dev/null 2>&1
    fi
  done
}

terminal() { # $1 mode, $2 terminal: N entries, then N exits, each exit timed
  local modo=$1 t=$2 firma=()
  [ "$modo" = clave ] && firma=(--clave CLAVE)
  local dir="$trabajo/$modo-$t"
  for i in $(seq 1 "$n"); do
    (cd "$dir" && "$cli" --instalacion "$dir" --ahora "15/03/2024 08:00:0$((i % 10))" --si entrada \
      "T${t}P$i" --cajero "T$t" "${firma[@]}" >/dev/null 2>>"$dir/errores")
  done
  for i in $(seq 1 "$n"); do
    local antes despues
    antes=$(date +%s%N)
    (cd "$dir" && "$cli" --instalacion "$dir" --ahora "15/03/2024 10:00:0$((i % 10))" --si salida \
      "T${t}P$i" --cajero "T$t" "${firma[@]}" --recibido 10000 >/dev/null 2>>"$dir/errores") ||
      echo "falló" >>"$dir/errores"
    despues=$(date +%s%N)
    echo $(((despues - antes) / 1000000)) >>"$trabajo/$modo-salidas"
  done
}

for modo in clave turno; do
  preparar "$modo"
  inicio=$(date +%s%N)
  for t in $(seq 1 $terminales); do terminal "$modo" "$t" & done
  wait
  fin=$(date +%s%N)
  fallas=$(cat "$trabajo/$modo"-*/errores 2>/dev/null | grep -c "falló" || true)
  sort -n "$trabajo/$modo-salidas" >"$trabajo/$modo-orden"
  total=$(wc -l <"$trabajo/$modo-orden")
  p50=$(sed -n "$(((total + 1) / 2))p" "$trabajo/$modo-orden")
  p99=$(sed -n "$(((total * 99 + 99) / 100))p" "$trabajo/$modo-orden")
  segundos=$(((fin - inicio) / 1000000))
  echo "$modo: $terminales terminales × $n: $total salidas ($fallas fallidas) en $segundos ms" \
    "(entradas incluidas); salida p50 ${p50} ms, p99 ${p99} ms;" \
    "$(awk -v s="$total" -v ms="$segundos" 'BEGIN { printf "%.2f", s * 1000 / ms }') operaciones de salida/s"
done
