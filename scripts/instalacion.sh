# Shared by copia.sh and restaurar.sh (sourced): finds and reads an installation the way the
# programs do. Sets: instalacion, servidor, rutabd, usuariobd, clave, base (what gbak/isql take).

# buscar_instalacion [DIR]: the named folder, else $ESTACIONADERO_INSTALACION, else the first of
# ~/.config/estacionadero and /etc/estacionadero holding BDESTACIONADERO.inf.
buscar_instalacion() {
  local c
  instalacion="${1:-${ESTACIONADERO_INSTALACION:-}}"
  if [ -z "$instalacion" ]; then
    for c in "${XDG_CONFIG_HOME:-$HOME/.config}/estacionadero" /etc/estacionadero; do
      if [ -f "$c/BDESTACIONADERO.inf" ]; then instalacion="$c"; break; fi
    done
  fi
  if [ -z "$instalacion" ] || [ ! -f "$instalacion/BDESTACIONADERO.inf" ]; then
    echo "No se encontró BDESTACIONADERO.inf (se buscó en ${instalacion:-\$ESTACIONADERO_INSTALACION," \
      "~/.config/estacionadero y /etc/estacionadero}): indique --instalacion DIR." >&2
    return 1
  fi
}

# leer_instalacion: the entries of the file (names case-insensitive) and the login.
leer_instalacion() {
  local inf="$instalacion/BDESTACIONADERO.inf"
  entrada_inf() { sed -n "s/^[[:space:]]*$1=//Ip" "$inf" | tail -n1 | tr -d '\r'; }
  servidor="$(entrada_inf SERVIDOR)"
  rutabd="$(entrada_inf RUTABD)"
  usuariobd="$(entrada_inf USUARIOBD)"
  usuariobd="${usuariobd:-${ISC_USER:-SYSDBA}}"
  clave="${ISC_PASSWORD:-}"
  if [ -f "$instalacion/BDESTACIONADERO.clave" ]; then
    clave="$(head -n1 "$instalacion/BDESTACIONADERO.clave")"
  fi
  if [ -n "$servidor" ]; then base="$servidor:$rutabd"; else base="$rutabd"; fi
  [ -n "$rutabd" ] || { echo "$inf no tiene RUTABD=." >&2; return 1; }
}

# ultima_factura BASE: "HMOVID|PREFIJO|CONS|FECHA" of the last invoice, or "0|||" with none.
ultima_factura() {
  local fila
  fila=$(printf '%s\n' 'SET HEADING OFF;' \
    "SELECT FIRST 1 HMOVID || '|' || COALESCE(TRIM(CODPREFIJO), '') || '|' ||
       COALESCE(TRIM(CONS), '') || '|' || COALESCE(CAST(FECHAFIN AS VARCHAR(24)), '')
     FROM HISTOMOV ORDER BY HMOVID DESC;" |
    ISC_USER="$usuariobd" ISC_PASSWORD="$clave" isql-fb -q -b "$1" | sed '/^[[:space:]]*$/d' |
    head -n1 | sed 's/^[[:space:]]*//;s/[[:space:]]*$//')
  echo "${fila:-0|||}"
}
