#!/usr/bin/env bash
# Restores a backup of copia.sh under a new name and checks it: the restored database opens
# with the installation's login and holds the last invoice the backup recorded.
set -euo pipefail
umask 077
. "$(dirname "$(readlink -f "$0")")/instalacion.sh"

ayuda() {
  cat <<'TEXTO'
Uso: restaurar [--instalacion DIR] COPIA.fbk RUTA-NUEVA.fdb

Restaura COPIA.fbk en RUTA-NUEVA.fdb (que no debe existir) en el mismo servidor de la
instalación y con su usuario (dueño de la base restaurada), y comprueba que la base abre y
contiene la última factura anotada en COPIA.ultima. No cambia la instalación: con todas las
terminales cerradas, cambie después RUTABD= (o renombre los archivos) como indica la guía.
TEXTO
}
opcion_instalacion=""
argumentos=()
while [ $# -gt 0 ]; do
  case "$1" in
    --instalacion)
      [ $# -ge 2 ] && [ "${2#--}" = "$2" ] || { echo "Falta el valor de $1." >&2; exit 2; }
      opcion_instalacion="$2"; shift 2 ;;
    -h|--help) ayuda; exit 0 ;;
    --*) echo "Opción desconocida: $1" >&2; ayuda >&2; exit 2 ;;
    *) argumentos+=("$1"); shift ;;
  esac
done
[ ${#argumentos[@]} -eq 2 ] || { ayuda >&2; exit 2; }
copia="${argumentos[0]}"
nueva="${argumentos[1]}"
[ -f "$copia" ] || { echo "No existe la copia $copia." >&2; exit 1; }
case "$nueva" in /*) ;; *) echo "RUTA-NUEVA debe ser absoluta: $nueva" >&2; exit 2 ;; esac

buscar_instalacion "$opcion_instalacion"
leer_instalacion
if [ -n "$servidor" ]; then destino="$servidor:$nueva"; else destino="$nueva"; fi
[ -e "$nueva" ] && { echo "Ya existe $nueva: elija otro nombre." >&2; exit 1; }

# On a server the installation's user owns the restored database; it may create one only while
# the server's administrator allows it (as root on the server: granted here, then revoked).
permiso() {
  local sysdba=/etc/firebird/3.0/SYSDBA.password clave_sysdba
  [ -n "$servidor" ] && [ -r "$sysdba" ] || return 0
  # both go into SQL text: a plain user name and a path without quotes only
  [[ "$usuariobd" =~ ^[A-Za-z][A-Za-z0-9_]*$ ]] && [[ "$nueva" != *"'"* ]] ||
    { echo "Usuario o ruta no admitidos: $usuariobd $nueva" >&2; return 1; }
  clave_sysdba=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$sysdba")
  printf "CREATE DATABASE '127.0.0.1:%s';\n%s CREATE DATABASE %s USER %s;\nCOMMIT;\nDROP DATABASE;\n" \
    "$nueva.permiso" "$1" "$2" "$usuariobd" |
    ISC_USER=SYSDBA ISC_PASSWORD="$clave_sysdba" isql-fb -q -b >/dev/null
}
permiso GRANT TO
trap 'permiso REVOKE FROM' EXIT
ISC_USER="$usuariobd" ISC_PASSWORD="$clave" gbak -c "$copia" "$destino"
restaurada="$(ultima_factura "$destino")"
anotada="${copia%.fbk}.ultima"
echo "Base restaurada: $destino"
echo "Última factura en ella: $(echo "$restaurada" | cut -d'|' -f2,3,4 --output-delimiter=' ')"
if [ -f "$anotada" ]; then
  if [ "${restaurada%%|*}" -lt "$(cut -d'|' -f1 "$anotada")" ]; then
    echo "FALLA: la copia anotó la factura $(cut -d'|' -f2,3 --output-delimiter=' ' "$anotada")" \
      "y la base restaurada no la tiene." >&2
    exit 1
  fi
  echo "Comprobado: contiene la última factura anotada en la copia."
fi
