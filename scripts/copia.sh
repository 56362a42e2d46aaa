#!/usr/bin/env bash
# A private backup of the lot's database (gbak, consistent while the terminals work) with the
# portal key file beside it, and the last invoice it holds, which the restore checks.
set -euo pipefail
umask 077
. "$(dirname "$(readlink -f "$0")")/instalacion.sh"

ayuda() {
  cat <<'TEXTO'
Uso: copia [--instalacion DIR] [--destino CARPETA] [--conservar DIAS]

Copia de seguridad de la base del estacionadero con gbak, hecha con el usuario y la clave de
la instalación. Deja en CARPETA (por omisión /var/backups/estacionadero), solo legibles por
su dueño (modo 0600):
  estacionadero-AAAA-MM-DD-HHMM.fbk     la base
  estacionadero-AAAA-MM-DD-HHMM.llave   la llave de las claves del portal (si existe)
  estacionadero-AAAA-MM-DD-HHMM.ultima  la última factura que contiene (la comprueba restaurar)
Con --conservar DIAS borra las copias más antiguas que DIAS días.
TEXTO
}
opcion_instalacion=""
destino=/var/backups/estacionadero
conservar=""
while [ $# -gt 0 ]; do
  case "$1" in
    --instalacion|--destino|--conservar)
      [ $# -ge 2 ] && [ "${2#--}" = "$2" ] || { echo "Falta el valor de $1." >&2; ayuda >&2; exit 2; }
      case "$1" in
        --instalacion) opcion_instalacion="$2" ;;
        --destino) destino="$2" ;;
        --conservar) conservar="$2" ;;
      esac
      shift 2 ;;
    -h|--help) ayuda; exit 0 ;;
    *) echo "Opción desconocida: $1" >&2; ayuda >&2; exit 2 ;;
  esac
done
[ -z "$conservar" ] || [[ "$conservar" =~ ^[0-9]+$ ]] || { echo "--conservar espera días." >&2; exit 2; }

buscar_instalacion "$opcion_instalacion"
leer_instalacion
install -d -m 0700 "$destino"
nombre="$destino/estacionadero-$(date +%F-%H%M)"
# Read before the backup starts: every invoice committed by then is in the backup.
ultima_factura "$base" > "$nombre.ultima.parcial"
ISC_USER="$usuariobd" ISC_PASSWORD="$clave" gbak -b -g "$base" "$nombre.fbk.parcial"
if [ -f "$instalacion/BDESTACIONADERO.llave" ]; then
  cp "$instalacion/BDESTACIONADERO.llave" "$nombre.llave"
  chmod 0600 "$nombre.llave"
fi
mv "$nombre.ultima.parcial" "$nombre.ultima"
mv "$nombre.fbk.parcial" "$nombre.fbk"
echo "Copia: $nombre.fbk (última factura: $(cut -d'|' -f2,3 --output-delimiter=' ' "$nombre.ultima"))"
if [ -n "$conservar" ]; then
  find "$destino" -maxdepth 1 -name 'estacionadero-*' -mtime +"$conservar" -delete
fi
