#!/usr/bin/env bash
# Renders documents (DOCX, XLSX, HTML, ...) to PDF with LibreOffice and then to PNG pages, so that a
# produced document can be looked at as a picture.
#
#   tools/render-documents.sh <file>...   -> out/render/<file name>.pdf and out/render/<file name>-<page>.png
#   tools/render-documents.sh --samples   -> writes the calculator's, the timesheet's, the assignments' and the meal plan's sample documents
#                                            into out/documents/
#                                            (ui/src/calculator/documents/writeSampleDocuments.test.ts) and
#                                            renders every one of them
#
# HTML pages (print pages) are printed to PDF by headless Chromium, the kind of engine that prints them in
# the program; everything else goes through LibreOffice.
# Prints the path of every PNG page. Output names keep the extension (a.xlsx and a.html do not collide).
# Each run uses a private LibreOffice profile, so several renders may run at once, also as root.
# RENDER_OUT_DIR and RENDER_DPI (default 80) change the output folder and the resolution.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = "--samples" ]; then
  DOC_DIR="$ROOT/out/documents"
  rm -rf "$DOC_DIR"
  mkdir -p "$DOC_DIR"
  (cd "$ROOT/ui" && VELORT_DOCUMENTS_OUT="$DOC_DIR" npx vitest run src/calculator/documents/writeSampleDocuments.test.ts src/roster/timesheet/writeSampleTimesheet.test.ts \
    src/roster/assignments/writeSampleAssignments.test.ts src/roster/schedule/document/writeSampleSchedule.test.ts \
    src/mealplan/documents/writeSampleMealPlanDocuments.test.ts >&2)
  shopt -s nullglob
  samples=("$DOC_DIR"/*)
  if [ "${#samples[@]}" -eq 0 ]; then
    echo "render-documents: no sample documents were written" >&2
    exit 1
  fi
  exec "$0" "${samples[@]}"
fi

if [ "$#" -eq 0 ]; then
  echo "usage: $0 <file>... | --samples" >&2
  exit 2
fi

OUT_DIR="${RENDER_OUT_DIR:-$ROOT/out/render}"
DPI="${RENDER_DPI:-80}"
mkdir -p "$OUT_DIR"

WORK_DIR="$(mktemp -d "${TMPDIR:-/tmp}/velort-render.XXXXXX")"
trap 'rm -rf "$WORK_DIR"' EXIT

status=0
for file in "$@"; do
  if [ ! -f "$file" ]; then
    echo "render-documents: no such file: $file" >&2
    status=1
    continue
  fi
  base="$(basename "$file")"
  stem="${base%.*}"
  rm -rf "$WORK_DIR/pdf"
  mkdir -p "$WORK_DIR/pdf"
  rm -f "$OUT_DIR/$base.pdf" "$OUT_DIR/$base"-*.png
  case "$base" in
    *.html|*.htm)
      chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
        --disable-sync --no-first-run "--user-data-dir=$WORK_DIR/chromium" --no-pdf-header-footer \
        "--print-to-pdf=$WORK_DIR/pdf/$stem.pdf" "file://$(cd "$(dirname "$file")" && pwd)/$base" \
        >"$WORK_DIR/soffice.log" 2>&1 || true
      ;;
    *)
      HOME="$WORK_DIR" soffice --headless --norestore --nologo \
        "-env:UserInstallation=file://$WORK_DIR/profile" \
        --convert-to pdf --outdir "$WORK_DIR/pdf" "$file" >"$WORK_DIR/soffice.log" 2>&1 || true
      ;;
  esac
  if [ ! -s "$WORK_DIR/pdf/$stem.pdf" ]; then
    echo "render-documents: could not convert $file" >&2
    cat "$WORK_DIR/soffice.log" >&2
    status=1
    continue
  fi
  mv "$WORK_DIR/pdf/$stem.pdf" "$OUT_DIR/$base.pdf"
  pdftoppm -png -r "$DPI" "$OUT_DIR/$base.pdf" "$OUT_DIR/$base"
  ls -1 "$OUT_DIR/$base"-*.png
done
exit "$status"
