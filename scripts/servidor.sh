#!/usr/bin/env bash
# Turns a one-terminal installation into the server of several terminals: installs the Firebird
# server when missing, starts it, restores the local database on the server owned by a database
# user of its own (never SYSDBA), writes that login beside the installation file and points the
# installation file at this machine, after checking through the very name it writes.
# Everything that can refuse is checked before anything changes. Usage: --help.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
instalacion=""
servidor=""
destino=""
usuario="ESTACIONADERO"
mover=0
red=0
ayuda() {
  cat <<'TEXTO'
Uso: sudo scripts/servidor.sh [--instalacion DIR] [--servidor NOMBRE] [--destino RUTA]
                              [--usuario U] [--mover] [--red]

Convierte la instalación de una terminal en el servidor de varias: instala y arranca el
servidor Firebird, restaura la base en el servidor a nombre de un usuario de base de datos
propio de las terminales (nunca SYSDBA), escribe ese usuario y su clave junto al archivo de
instalación y, tras comprobar la conexión con el mismo nombre que escribe, lo apunta al servidor.
Nada cambia si alguna comprobación falla.

  --instalacion DIR  carpeta de BDESTACIONADERO.inf (por omisión la primera que lo tenga de:
                     $ESTACIONADERO_INSTALACION, /etc/estacionadero, ~/.config/estacionadero
                     del usuario que usó sudo, build/bin de esta copia del código)
  --servidor NOMBRE  nombre con que las terminales llegan a este equipo (por omisión localhost;
                     con --red, la primera dirección de red del equipo)
  --destino RUTA     archivo de la base en el servidor
                     (por omisión /var/lib/estacionadero/NOMBRE-DE-LA-BASE.fdb)
  --usuario U        usuario de base de datos de las terminales (por omisión ESTACIONADERO)
  --mover            borra la base local cuando el servidor ya tiene su copia
  --red              el servidor atiende a otras máquinas (si no, solo a este equipo); limite
                     el puerto TCP 3050 a la red del estacionadero en el cortafuegos
TEXTO
}
falla() { echo "$*" >&2; exit 1; }
mal_uso() {
  echo "$*" >&2
  echo "Uso: scripts/servidor.sh [--instalacion DIR] [--servidor NOMBRE] [--destino RUTA]" \
    "[--usuario U] [--mover] [--red] (--help explica cada opción)" >&2
  exit 2
}
valor() { [ $# -ge 2 ] && [ -n "$2" ] && [ "${2#--}" = "$2" ] || mal_uso "Falta el valor de $1."; }
while [ $# -gt 0 ]; do
  case "$1" in
    --instalacion) valor "$@"; instalacion="$2"; shift 2 ;;
    --servidor) valor "$@"; servidor="$2"; shift 2 ;;
    --destino) valor "$@"; destino="$2"; shift 2 ;;
    --usuario) valor "$@"; usuario="$2"; shift 2 ;;
    --mover) mover=1; shift ;;
    --red) red=1; shift ;;
    -h|--help) ayuda; exit 0 ;;
    *) mal_uso "Opción desconocida: $1" ;;
  esac
done

[ "$(id -u)" -eq 0 ] || falla "Debe ejecutarse como root (sudo scripts/servidor.sh ...)."
# The user name goes into SQL text: only a plain identifier is accepted.
[[ "$usuario" =~ ^[A-Za-z][A-Za-z0-9_]{0,30}$ ]] ||
  falla "--usuario admite letras, números y _ (hasta 31, empezando por letra): $usuario"
usuario="${usuario^^}"
[ "$usuario" != SYSDBA ] || falla "Las terminales no usan SYSDBA: elija otro --usuario."

if [ -z "$instalacion" ]; then
  casa=""
  [ -n "${SUDO_USER:-}" ] && casa="$(getent passwd "$SUDO_USER" | cut -d: -f6)"
  for c in "${ESTACIONADERO_INSTALACION:-}" /etc/estacionadero \
    ${casa:+"$casa/.config/estacionadero"} "$HOME/.config/estacionadero" "$raiz/build/bin"; do
    if [ -n "$c" ] && [ -f "$c/BDESTACIONADERO.inf" ]; then instalacion="$c"; break; fi
  done
  [ -n "$instalacion" ] || falla "No se encontró BDESTACIONADERO.inf (se buscó en" \
    "\$ESTACIONADERO_INSTALACION, /etc/estacionadero, ~/.config/estacionadero y" \
    "$raiz/build/bin): abra primero el programa o indique --instalacion DIR."
fi
inf="$instalacion/BDESTACIONADERO.inf"
[ -f "$inf" ] || falla "No se encuentra $inf: abra primero el programa (scripts/abrir.sh)."

# The installation file's entries: names case-insensitive, values as written.
entrada() { sed -n "s/^[[:space:]]*$1=//Ip" "$inf" | head -n1 | tr -d '\r'; }
if [ -n "$(sed -n 's/^[[:space:]]*SERVIDOR=//Ip' "$inf" | head -n1)" ]; then
  falla "La instalación ya apunta a un servidor ($(entrada SERVIDOR)); no hay nada que mover."
fi
origen="$(entrada RUTABD)"
[ -n "$origen" ] || falla "$inf no tiene RUTABD=."
case "$origen" in /*) ;; *) origen="$instalacion/$origen" ;; esac
[ -f "$origen" ] || falla "No existe la base de datos $origen."

# A copy of a file some program has open may be torn: the program must be closed first. The
# open descriptors are read from /proc, so no optional package is needed.
abierta_por() {
  local real fd
  real="$(readlink -f "$1")"
  for fd in /proc/[0-9]*/fd/*; do
    if [ "$(readlink "$fd" 2>/dev/null)" = "$real" ]; then
      fd="${fd#/proc/}"
      echo "${fd%%/*}"
      return 0
    fi
  done
  return 1
}
if pid="$(abierta_por "$origen")"; then
  falla "La base de datos $origen está abierta por otro programa ($(cat "/proc/$pid/comm" \
    2>/dev/null || echo "proceso $pid"), pid $pid): ciérrelo y repita. No se modificó nada."
fi

[ -n "$destino" ] || destino="/var/lib/estacionadero/$(basename "$origen")"
case "$destino" in /*) ;; *) falla "--destino debe ser una ruta absoluta: $destino" ;; esac
[ -e "$destino" ] && falla "Ya existe $destino en el servidor: elija otro --destino."

# The name written for the terminals must reach the server as it will listen: loopback only
# without --red, so the name must resolve to 127.0.0.1 (stock Debian maps the host name to
# 127.0.1.1, where nothing answers).
if [ -z "$servidor" ]; then
  if [ "$red" -eq 1 ]; then
    servidor="$(hostname -I 2>/dev/null | awk '{print $1}')"
    [ -n "$servidor" ] || falla "Esta máquina no tiene dirección de red: indique --servidor."
  else
    servidor=localhost
  fi
fi
direcciones="$(getent ahostsv4 "$servidor" | awk '{print $1}' | sort -u | tr '\n' ' ')"
[ -n "$direcciones" ] || falla "El nombre $servidor no se resuelve en esta máquina."
if [ "$red" -eq 0 ] && [ "$direcciones" != "127.0.0.1 " ]; then
  falla "$servidor se resuelve a $direcciones pero sin --red el servidor solo escucha en" \
    "127.0.0.1: use --servidor localhost, o --red para atender a otras terminales."
fi

conf=/etc/firebird/3.0/firebird.conf
if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q 'install ok installed'; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq firebird3.0-server
fi

escucha() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
reiniciar=0
if [ "$red" -eq 1 ] && grep -q '^RemoteBindAddress = localhost' "$conf"; then
  sed -i 's/^RemoteBindAddress = localhost/RemoteBindAddress =/' "$conf"
  reiniciar=1
fi
if [ "$reiniciar" -eq 1 ] && escucha; then
  if command -v systemctl >/dev/null && systemctl is-active -q firebird3.0 2>/dev/null; then
    systemctl restart firebird3.0
  else
    pkill -x fbguard || true
    pkill -x firebird || true
    for _ in $(seq 1 50); do escucha || break; sleep 0.2; done
  fi
fi
if ! escucha; then
  if command -v systemctl >/dev/null && systemctl start firebird3.0 2>/dev/null; then
    :
  else
    # no init system (containers): the guard keeps the server running
    su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever'
  fi
  for _ in $(seq 1 50); do escucha && break; sleep 0.2; done
  escucha || falla "El servidor Firebird no responde en el puerto 3050."
fi

clave_sysdba=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/firebird/3.0/SYSDBA.password)
[ -n "$clave_sysdba" ] ||
  falla "No se encuentra la clave del servidor en /etc/firebird/3.0/SYSDBA.password."
# SQL as the server's administrator; the password travels in the environment, never in `ps`.
como_sysdba() { ISC_USER=SYSDBA ISC_PASSWORD="$clave_sysdba" isql-fb -q -b "$@"; }

trabajo="$(mktemp -d)"
provisional="$(dirname "$destino")/.estacionadero-provisional-$$.fdb"
trap 'rm -rf "$trabajo"; rm -f "$provisional"' EXIT
install -d -o firebird -g firebird -m 0770 "$(dirname "$destino")"

# The terminals' login: a random password (hexadecimal digits only, so it is safe in SQL text).
clave="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
# Users are created through any attachment; a scratch database serves it and is dropped.
como_sysdba >/dev/null <<SQL
CREATE DATABASE '127.0.0.1:$provisional';
CREATE OR ALTER USER $usuario PASSWORD '$clave';
GRANT CREATE DATABASE TO USER $usuario;
COMMIT;
DROP DATABASE;
SQL

# The database reaches the server through a backup restored by the terminals' user: that user
# owns it and may change its schema when a newer program migrates it; SYSDBA is not needed.
gbak -b -g -user SYSDBA "$origen" "$trabajo/copia.fbk"
if ! ISC_USER="$usuario" ISC_PASSWORD="$clave" gbak -c "$trabajo/copia.fbk" "127.0.0.1:$destino"; then
  rm -f "$destino"
  falla "El servidor no pudo restaurar la copia en $destino; la instalación no se modificó."
fi
printf 'REVOKE CREATE DATABASE FROM USER %s;\nCOMMIT;\n' "$usuario" |
  como_sysdba "127.0.0.1:$destino" >/dev/null
chmod 0660 "$destino"

# Check the copy through the very name and login the terminals will use, before the
# installation file is changed.
if ! motivo=$(printf 'SELECT COUNT(*) FROM VARIOS;\n' |
  ISC_USER="$usuario" ISC_PASSWORD="$clave" isql-fb -q -b "$servidor:$destino" 2>&1 >/dev/null); then
  rm -f "$destino"
  falla "Las terminales no podrían abrir $servidor:$destino; la instalación no se modificó." \
    "Motivo del servidor: $motivo"
fi

archivo_clave="$instalacion/BDESTACIONADERO.clave"
(umask 077 && printf '%s\n' "$clave" > "$archivo_clave.nuevo")
chown --reference="$inf" "$archivo_clave.nuevo"
mv "$archivo_clave.nuevo" "$archivo_clave"

predeterminado="$(entrada PREDETERMINADO)"
nuevo="$inf.nuevo"
{
  printf 'SERVIDOR=%s\n' "$servidor"
  printf 'RUTABD=%s\n' "$destino"
  printf 'USUARIOBD=%s\n' "$usuario"
  printf 'PREDETERMINADO=%s\n' "${predeterminado:-S}"
} > "$nuevo"
chown --reference="$inf" "$nuevo"
mv "$nuevo" "$inf"

if [ "$mover" -eq 1 ]; then
  rm -f "$origen"
fi
echo "Base de datos en $servidor:$destino (usuario $usuario); $inf apunta al servidor."
if [ "$red" -eq 1 ]; then
  echo "Limite el puerto 3050 a la red del estacionadero, p. ej.: ufw allow from 192.168.1.0/24 to any port 3050 proto tcp"
fi
