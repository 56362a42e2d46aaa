#!/usr/bin/env bash
# Checks that every C++ file of the repository follows .clang-format; lists the files that do
# not and fails. With --corregir it formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t archivos < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--corregir" ]; then
  clang-format -i "${archivos[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${archivos[@]}" 2>/tmp/formato.$$; then
  grep -o '^[^:]*\.\(cpp\|h\)' /tmp/formato.$$ | sort -u | sed 's/^/sin formato: /'
  rm -f /tmp/formato.$$
  echo "clang-format: corregir con scripts/formato.sh --corregir"
  exit 1
fi
rm -f /tmp/formato.$$
echo "clang-format: ${#archivos[@]} archivos con formato"
