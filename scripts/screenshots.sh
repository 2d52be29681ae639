#!/bin/sh
# Takes the documentation screenshots: starts the real program under a virtual
# X server with a prepared data folder (the shipped herbs and prescriptions, a
# user, the clinic's details and a background picture) and lets it save
# pictures of the main window, the splash window and the login into
# docs/screenshots/.
# Usage: scripts/screenshots.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshots
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT INT TERM

cmake --build "$build" -j2 --target qhyf qhyf_demo_data qhyf_window_tour
QHYF_DATA_DIR=$data QHYF_PROGRAM_DIR=$build/bin QT_QPA_PLATFORM=offscreen "$build/tests/qhyf_demo_data" >/dev/null
mkdir -p "$out"
rm -f "$out"/*.png

# The splash closes itself after nine seconds and leads to the login; the
# program saves each window 1.5 s after it appears. Then it is stopped.
QHYF_DATA_DIR=$data QHYF_SCREENSHOT_DIR=$out QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x800x24" timeout 16 "$build/bin/qhyf" || true

ls "$out"/*.png >/dev/null 2>&1 || { echo "no screenshots taken" >&2; exit 1; }

# Then the main task windows, opened from the menu as a practitioner would.
QHYF_DATA_DIR=$data QHYF_PROGRAM_DIR=$build/bin QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x800x24" timeout 120 "$build/tests/qhyf_window_tour" "$out"
cp "$out/MDIFkang.png" "$root/docs/main-window.png"
ls -l "$out" "$root/docs/main-window.png"
