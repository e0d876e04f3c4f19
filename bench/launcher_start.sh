#!/usr/bin/env bash
# Time from starting the menu entry's launcher to the program's window mapped, on a private
# Xvfb with openbox: first starts (the working directory made by vorns-install) and later
# starts (reused). Prints each run in milliseconds and the median of each kind.
# Usage: bench/launcher_start.sh [RUNS]
#   The installed launcher (/usr/bin/save-the-vorns) when the package is installed, else the
#   build folder's programs (VORNS_BUILD_DIR, default ./build) laid out as the package lays
#   them out. The window is looked for every few milliseconds, so a figure is at most that
#   much late.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORNS_BUILD_DIR:-$root/build}
runs=${1:-5}
scratch=$(mktemp -d)
xvfb_pid= wm_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ -x /usr/bin/save-the-vorns ]; then
  launcher=/usr/bin/save-the-vorns
else
  mkdir "$scratch/bin"
  cp "$build/tools/launcher/save-the-vorns" "$scratch/bin/"
  ln -s "$build/src/app/vorns" "$build/tools/install/vorns-install" "$scratch/bin/"
  launcher=$scratch/bin/save-the-vorns
fi
echo "launcher: $launcher"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
sleep 1
export HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share
mkdir -p "$HOME"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One start: milliseconds from the launcher's start to the window mapped.
start_once() {
  local t0 t1
  t0=$(now_ms)
  "$launcher" >/dev/null 2>&1 &
  app_pid=$!
  until xdotool search --onlyvisible --class '^Save The Vorns$' >/dev/null 2>&1; do :; done
  t1=$(now_ms)
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  while xdotool search --class '^Save The Vorns$' >/dev/null 2>&1; do :; done
  echo $((t1 - t0))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

first=() later=()
for _ in $(seq "$runs"); do
  rm -rf "$XDG_DATA_HOME/save-the-vorns"
  first+=("$(start_once)")
  later+=("$(start_once)")
done
echo "first start (working directory made): ${first[*]} ms, median $(printf '%s\n' "${first[@]}" | median) ms"
echo "later start (reused):                 ${later[*]} ms, median $(printf '%s\n' "${later[@]}" | median) ms"
if [ -d "$build/deb" ] && ls "$build"/deb/save-the-vorns_*.deb >/dev/null 2>&1; then
  for deb in "$build"/deb/save-the-vorns_*.deb; do
    echo "installed size of $(basename "$deb"): $(dpkg-deb -f "$deb" Installed-Size) KiB"
  done
fi
