#!/usr/bin/env bash
# Turns the quick-start installation into the server of several terminals: installs the Firebird
# server when missing, starts it, copies (or moves) the local database into the server's data
# folder with the server's owner and permissions, writes the database login beside the
# installation file and points the installation file at this machine.
#
#   scripts/servidor.sh [--instalacion DIR] [--servidor NOMBRE] [--destino RUTA] [--mover] [--red]
#
#   --instalacion DIR  folder of BDESTACIONADERO.inf (default: build/bin of this checkout)
#   --servidor NOMBRE  the name the terminals use to reach this machine (default: its host name)
#   --destino RUTA     the database file on the server (default: the server's data folder)
#   --mover            remove the local database once the server holds its copy
#   --red              let the server answer other machines (it listens on loopback only by
#                      default); open TCP port 3050 in the firewall as well
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
instalacion="$raiz/build/bin"
servidor="$(hostname)"
destino=""
mover=0
red=0
while [ $# -gt 0 ]; do
  case "$1" in
    --instalacion) instalacion="$2"; shift 2 ;;
    --servidor) servidor="$2"; shift 2 ;;
    --destino) destino="$2"; shift 2 ;;
    --mover) mover=1; shift ;;
    --red) red=1; shift ;;
    *) echo "Opción desconocida: $1" >&2; exit 2 ;;
  esac
done

falla() { echo "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || falla "Debe ejecutarse como root (sudo scripts/servidor.sh ...)."
inf="$instalacion/BDESTACIONADERO.inf"
[ -f "$inf" ] || falla "No se encuentra $inf: abra primero el programa con scripts/abrir.sh."

# The installation file's entries: names case-insensitive, values as written.
entrada() { sed -n "s/^[[:space:]]*$1=//Ip" "$inf" | head -n1 | tr -d '\r'; }
if [ -n "$(sed -n 's/^[[:space:]]*SERVIDOR=//Ip' "$inf" | head -n1)" ]; then
  falla "La instalación ya apunta a un servidor ($(entrada SERVIDOR)); no hay nada que mover."
fi
origen="$(entrada RUTABD)"
[ -n "$origen" ] || falla "$inf no tiene RUTABD=."
case "$origen" in /*) ;; *) origen="$instalacion/$origen" ;; esac
[ -f "$origen" ] || falla "No existe la base de datos $origen."

if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q 'install ok installed'; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq firebird3.0-server
fi

conf=/etc/firebird/3.0/firebird.conf
reiniciar=0
if [ "$red" -eq 1 ] && grep -q '^RemoteBindAddress = localhost' "$conf"; then
  sed -i 's/^RemoteBindAddress = localhost/RemoteBindAddress =/' "$conf"
  reiniciar=1
fi

escucha() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }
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

# A copy of a file some program has open may be torn: the program must be closed first.
if command -v fuser >/dev/null && fuser -s "$origen" 2>/dev/null; then
  falla "La base de datos $origen está abierta por otro programa: ciérrelo y repita."
fi

[ -n "$destino" ] || destino="/var/lib/firebird/3.0/data/$(basename "$origen")"
[ -e "$destino" ] && falla "Ya existe $destino en el servidor: elija otro --destino."
install -d -o firebird -g firebird -m 0770 "$(dirname "$destino")"
install -o firebird -g firebird -m 0660 "$origen" "$destino"

# The server's administrator login; the password goes to the login file (owner only), never
# into the installation file.
clave=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/firebird/3.0/SYSDBA.password)
[ -n "$clave" ] || falla "No se encuentra la clave del servidor en /etc/firebird/3.0/SYSDBA.password."
archivo_clave="$instalacion/BDESTACIONADERO.clave"
(umask 077 && printf '%s\n' "$clave" > "$archivo_clave")
chown --reference="$inf" "$archivo_clave"

# Check the copy through the server before the installation file is changed.
if ! printf 'SELECT COUNT(*) FROM VARIOS;\n' |
  ISC_USER=SYSDBA ISC_PASSWORD="$clave" isql-fb -q "127.0.0.1:$destino" >/dev/null 2>&1; then
  rm -f "$destino"
  falla "El servidor no pudo abrir la copia $destino; la instalación no se modificó."
fi

predeterminado="$(entrada PREDETERMINADO)"
nuevo="$inf.nuevo"
{
  printf 'SERVIDOR=%s\n' "$servidor"
  printf 'RUTABD=%s\n' "$destino"
  printf 'USUARIOBD=SYSDBA\n'
  printf 'PREDETERMINADO=%s\n' "${predeterminado:-S}"
} > "$nuevo"
chown --reference="$inf" "$nuevo"
mv "$nuevo" "$inf"

if [ "$mover" -eq 1 ]; then
  rm -f "$origen"
fi
echo "Base de datos en $servidor:$destino; $inf apunta al servidor."
