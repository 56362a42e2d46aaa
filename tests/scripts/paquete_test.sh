#!/usr/bin/env bash
# The Debian package as a technician uses it: built by scripts/paquete.sh (lintian without
# errors), installed with apt-get, the installed CLI run through a small day in a scratch data
# folder (entry, paid exit and its receipt, a PDF page from the installed templates, closing), a
# private backup restored and checked, then purged: the lot's data stay untouched.
#
# Needs root (it installs a package). Elsewhere it is skipped, except in CI.
#   paquete_test.sh RAIZ
set -euo pipefail
raiz="$1"
saltar() {
  if [ "${CI:-}" = "true" ]; then echo "FALLO: $*" >&2; exit 1; fi
  echo "omitida: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || saltar "hace falta root"
falla() { echo "FALLO: $*" >&2; exit 1; }

paquete="$(bash "$raiz/scripts/paquete.sh" | tail -n1)"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$paquete" >/dev/null
dir="$(mktemp -d)"
trap 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq estacionadero >/dev/null 2>&1 || true; rm -rf "$dir"' EXIT

# Installed where a Debian program lives, and it says so.
[ "$(command -v estacionadero-cli)" = /usr/bin/estacionadero-cli ] || falla "no está en /usr/bin"
estacionadero-cli --version | grep -qx "estacionadero-cli [0-9.]*" || falla "--version"
estacionadero --version | grep -qx "estacionadero [0-9.]*" || falla "--version ventanas"
for f in /usr/share/applications/estacionadero.desktop /usr/share/man/man1/estacionadero-cli.1.gz \
  /usr/share/icons/hicolor/scalable/apps/estacionadero.svg /lib/systemd/system/estacionadero-envio.timer \
  /usr/share/estacionadero/plantillas/RepFE_TiqueSalidaPOS.fr3; do
  [ -f "$f" ] || falla "falta $f"
done
getent passwd estacionadero >/dev/null || falla "sin usuario de servicio"

# A small day, run from a folder far from the checkout and the data.
cd /
cli() { estacionadero-cli --instalacion "$dir" "$@"; }
cli crear-base "$dir/est.fdb" --clave-admin x1 >/dev/null
printf 'RUTABD=%s\n' "$dir/est.fdb" > "$dir/BDESTACIONADERO.inf"
isql-fb -q "$dir/est.fdb" >/dev/null <<'SQL'
INSERT INTO TIPOVEHI (CODTIPO, TARIFA, TIPOFACT) VALUES ('01', 2000, 'Horas');
INSERT INTO CAJERO (CODIGO, NOMBRE, PASS) VALUES ('C1', 'ANA', 'UNO');
INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GPefijoFactVen', 'FE');
INSERT INTO VARIOS (VARIAB, CONTENIDO) VALUES ('GDiaOper', '15/03/2024');
INSERT INTO VEHICULO (PLACA, TIPVEHID, MARCAID)
  SELECT 'ABC123', MIN(TIPVEHID), (SELECT MIN(MARCAID) FROM MARCA) FROM TIPOVEHI;
COMMIT;
SQL
# The receipt printer: a file, as a connected printer (one that cannot be reached fails the
# command).
cli var GPuertoImp "$dir/impresora.prn" >/dev/null
cd "$dir"
cli --ahora "15/03/2024 08:00:00" entrada ABC123 --cajero C1 --clave uno >/dev/null
cli --ahora "15/03/2024 10:30:00" salida ABC123 --cajero C1 --clave uno --recibido 10000 >/dev/null
# 08:00 to 10:30 is billed as 3 whole hours of 2,000
grep -q "6,000\|6\.000\|6000" Impreso.txt || falla "el recibo no muestra 6.000"
# A graphic page from the installed templates, as PDF.
cli reporte tarifas --pdf "$dir/tarifas.pdf" >/dev/null
pdftotext "$dir/tarifas.pdf" - | grep -q '2,000 por hora' || falla "el PDF no muestra la tarifa"
cli --si --ahora "15/03/2024 20:00:00" cierre >/dev/null

# A private backup with the last invoice noted, restored under a new name and checked.
/usr/lib/estacionadero/copia --instalacion "$dir" --destino "$dir/copias" >/dev/null
copia="$(ls "$dir"/copias/estacionadero-*.fbk)"
[ "$(stat -c %a "$copia")" = 600 ] || falla "copia legible por otros"
[ "$(stat -c %a "$dir/copias")" = 700 ] || falla "carpeta de copias abierta"
/usr/lib/estacionadero/restaurar --instalacion "$dir" "$copia" "$dir/restaurada.fdb" |
  grep -q "Comprobado" || falla "restauración sin comprobar"
mkdir "$dir/restaurada"
printf 'RUTABD=%s\n' "$dir/restaurada.fdb" > "$dir/restaurada/BDESTACIONADERO.inf"
estacionadero-cli --instalacion "$dir/restaurada" var GDiaOper >/dev/null || falla "la restaurada no abre"

# Purging the package leaves the lot's data as they were.
antes="$(cd "$dir" && find . -type f -print0 | sort -z | xargs -0 sha256sum)"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq estacionadero >/dev/null
despues="$(cd "$dir" && find . -type f -print0 | sort -z | xargs -0 sha256sum)"
[ "$antes" = "$despues" ] || falla "la purga cambió los datos"
[ ! -e /usr/bin/estacionadero-cli ] || falla "la purga dejó el programa"
echo "1 passed, 0 failed"
