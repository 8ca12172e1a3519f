#!/usr/bin/env bash
# The demo: installs what is missing, builds, writes a backup root of four
# invented phones (every kind of data filled, real photos and recordings)
# into a temporary folder and starts build/bin/quillbox on it. The folder
# is removed when the program ends. Needs a display.
#   scripts/run-demo.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ]; then
  echo "run-demo: no X display (DISPLAY is not set); run it from a desktop session." >&2
  exit 1
fi

scripts/build.sh

app_data="$(mktemp -d "${TMPDIR:-/tmp}/quillbox-demo.XXXXXX")"
trap 'rm -rf "$app_data"' EXIT
build/bin/quillbox_demo_root "$app_data" >/dev/null
echo "Demo backups in $app_data; starting build/bin/quillbox."
APPDATA="$app_data" build/bin/quillbox
