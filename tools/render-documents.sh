#!/usr/bin/env bash
# Renders documents (DOCX, XLSX, HTML, ...) to PDF with LibreOffice and then to PNG pages, so that
# a produced document can be looked at as a picture.
#   tools/render-documents.sh <file>...   -> out/render/<name>.pdf and out/render/<name>-<page>.png
# Prints the path of every PNG page. A private LibreOffice profile is used per run, so several renders
# may run at once and it also works as root.
set -euo pipefail

if [ "$#" -eq 0 ]; then
  echo "usage: $0 <file>..." >&2
  exit 2
fi

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT_DIR="${RENDER_OUT_DIR:-$ROOT/out/render}"
DPI="${RENDER_DPI:-80}"
mkdir -p "$OUT_DIR"

PROFILE_DIR="$(mktemp -d "${TMPDIR:-/tmp}/velort-render.XXXXXX")"
trap 'rm -rf "$PROFILE_DIR"' EXIT

status=0
for file in "$@"; do
  if [ ! -f "$file" ]; then
    echo "render-documents: no such file: $file" >&2
    status=1
    continue
  fi
  base="$(basename "$file")"
  stem="${base%.*}"
  pdf="$OUT_DIR/$stem.pdf"
  rm -f "$pdf" "$OUT_DIR/$stem"-*.png
  if ! HOME="$PROFILE_DIR" soffice --headless --norestore --nologo \
      "-env:UserInstallation=file://$PROFILE_DIR/lo" \
      --convert-to pdf --outdir "$OUT_DIR" "$file" >"$PROFILE_DIR/soffice.log" 2>&1 || [ ! -s "$pdf" ]; then
    echo "render-documents: LibreOffice could not convert $file" >&2
    cat "$PROFILE_DIR/soffice.log" >&2
    status=1
    continue
  fi
  pdftoppm -png -r "$DPI" "$pdf" "$OUT_DIR/$stem"
  ls -1 "$OUT_DIR/$stem"-*.png
done
exit "$status"
