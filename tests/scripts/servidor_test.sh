#!/usr/bin/env bash
# The road from one terminal to many: a quick-start installation (embedded database) is moved
# to the Firebird server on loopback by scripts/servidor.sh, then two terminals bill at once
# through the rewritten installation file and its login file: the name the script wrote, and a
# database user of the lot's own, never the server's administrator.
#
# Needs root and a server on 127.0.0.1:3050 (scripts/servidor-firebird.sh). Elsewhere it is
# skipped, except in CI, where a missing server is a failure.
#   servidor_test.sh BIN_DIR RAIZ
set -euo pipefail
bin="$1"
raiz="$2"

saltar() {
  if [ "${CI:-}" = "true" ]; then
    echo "FALLO: $*" >&2
    exit 1
  fi
  echo "omitida: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || saltar "hace falta root"
(exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null || saltar "no hay servidor Firebird en 127.0.0.1:3050"

dir="$(mktemp -d)"
carpeta_servidor=/var/lib/estacionadero-pruebas
install -d -o firebird -g firebird "$carpeta_servidor"
destino="$carpeta_servidor/servidor-sh-$$.fdb"
usuario="EST_PRUEBA_$$"
clave_sysdba=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/firebird/3.0/SYSDBA.password)
borrar_usuario() {
  [ -e "$destino" ] || return 0
  printf 'DROP USER %s;\nCOMMIT;\n' "$usuario" |
    ISC_USER=SYSDBA ISC_PASSWORD="$clave_sysdba" isql-fb -q "127.0.0.1:$destino" >/dev/null 2>&1
}
trap 'borrar_usuario; rm -rf "$dir"; rm -f "$destino"' EXIT

cli() { "$bin/estacionadero-cli" --instalacion "$dir" "$@"; }

cd "$dir"
cli crear-base "$dir/est.fdb" --clave-admin x1 >/dev/null
printf 'RUTABD=%s\n' "$dir/est.fdb" > BDESTACIONADERO.inf

# A lot with one vehicle type, two cashiers and ten vehicles; clear passwords of an older
# installation are accepted at the first sign-in and replaced by their hash.
isql-fb -q "$dir/est.fdb" >/dev/null <<'SQL'
INSERT INTO TIPOVEHI (CODTIPO, TARIFA, TIPOFACT) VALUES ('01', 2000, 'Horas');
INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', 'ANA', 'UNO');
INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C2', 'LUIS', 'DOS');
INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GPefijoFactVen', 'FE');
INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GDiaOper', '15/03/2024');
INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID)
  SELECT 'AAA00' || T.N, (SELECT MIN(TIPVEHID) FROM TIPOVEHI), (SELECT MIN(MARCAID) FROM MARCA)
  FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE
        UNION ALL SELECT 3 FROM RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE
        UNION ALL SELECT 5 FROM RDB$DATABASE) T;
INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID)
  SELECT 'BBB00' || SUBSTRING(PLACA FROM 6 FOR 1), TIPVEHID, MARCAID FROM VEHICULO;
COMMIT;
SQL
# The receipt printer: a file, as a connected printer (one that cannot be reached fails the
# command).
cli var GPuertoImp "$dir/impresora.prn" >/dev/null

servidor_sh() {
  bash "$raiz/scripts/servidor.sh" --instalacion "$dir" --destino "$destino" --usuario "$usuario" "$@"
}

# Refusals come before any change: a database some program holds open, and a name the server
# (loopback only without --red) would not answer on.
cp BDESTACIONADERO.inf antes.inf
exec 4<"$dir/est.fdb"
if servidor_sh 2>abierta.log; then echo "copió una base abierta" >&2; exit 1; fi
exec 4<&-
grep -q 'abierta por otro programa' abierta.log || { cat abierta.log >&2; exit 1; }
if servidor_sh --servidor 192.0.2.1 2>nombre.log; then echo "aceptó un nombre sin red" >&2; exit 1; fi
grep -q 'solo escucha en' nombre.log || { cat nombre.log >&2; exit 1; }
cmp -s antes.inf BDESTACIONADERO.inf && [ ! -e "$destino" ] && [ ! -e BDESTACIONADERO.clave ] ||
  { echo "una negativa cambió algo" >&2; exit 1; }

servidor_sh

grep -qx 'SERVIDOR=localhost' BDESTACIONADERO.inf || { echo "sin SERVIDOR=" >&2; exit 1; }
grep -qx "RUTABD=$destino" BDESTACIONADERO.inf || { echo "sin RUTABD=" >&2; exit 1; }
grep -qx "USUARIOBD=$usuario" BDESTACIONADERO.inf || { echo "sin USUARIOBD=" >&2; exit 1; }
[ "$(stat -c '%U %a' "$destino")" = "firebird 660" ] || { echo "dueño o permisos" >&2; exit 1; }
[ "$(stat -c '%a' BDESTACIONADERO.clave)" = "600" ] || { echo "clave legible" >&2; exit 1; }
[ "$(cat BDESTACIONADERO.clave)" != "$clave_sysdba" ] || { echo "clave de SYSDBA" >&2; exit 1; }
if grep -qi 'clave\|password' BDESTACIONADERO.inf; then echo "clave en el .inf" >&2; exit 1; fi

# Two terminals, each billing its own five vehicles at the same time.
terminal() {
  local cajero="$1" clave="$2" serie="$3" n
  for n in 1 2 3 4 5; do
    cli --ahora "15/03/2024 08:0$n:00" entrada "${serie}00$n" --cajero "$cajero" \
      --clave "$clave" >/dev/null
  done
  for n in 1 2 3 4 5; do
    cli --ahora "15/03/2024 10:3$n:00" salida "${serie}00$n" --cajero "$cajero" \
      --clave "$clave" --recibido 10000 >/dev/null
  done
}
terminal C1 uno AAA > uno.log 2>&1 &
t1=$!
terminal C2 dos BBB > dos.log 2>&1 &
t2=$!
fallos=0
wait "$t1" || { fallos=1; cat uno.log >&2; }
wait "$t2" || { fallos=1; cat dos.log >&2; }
[ "$fallos" -eq 0 ] || exit 1

# Ten invoices with ten numbers, each stay priced at 3 h x 2,000 = 6,000 (08:0n to 10:3n is
# 2 h 30 min, billed as 3 whole hours), and the day's row holding their sum.
resultado=$(ISC_USER="$usuario" ISC_PASSWORD="$(cat BDESTACIONADERO.clave)" isql-fb -q \
  "localhost:$destino" <<'SQL'
SET LIST ON;
SELECT MON$OWNER AS DUENO FROM MON$DATABASE;
SELECT COUNT(*) AS FACTURAS, COUNT(DISTINCT CONS) AS NUMEROS, SUM(TOTAL) AS SUMA,
  (SELECT COUNT(*) FROM MOVIMIENTO) AS DENTRO,
  (SELECT VALORAC FROM VENTAS) AS VENTAS FROM HISTOMOV;
SQL
)
echo "$resultado"
valor() { echo "$resultado" | awk -v k="$1" '$1 == k { print $2 + 0 }'; }
echo "$resultado" | grep -Eq "^DUENO +$usuario *$" || { echo "la base no es del usuario" >&2; exit 1; }
[ "$(valor FACTURAS)" = 10 ] && [ "$(valor NUMEROS)" = 10 ] && [ "$(valor DENTRO)" = 0 ] &&
  [ "$(valor SUMA)" = 60000 ] && [ "$(valor VENTAS)" = 60000 ] || { echo "cifras" >&2; exit 1; }
echo "1 passed, 0 failed"
