#!/usr/bin/env bash
# The Debian package end to end, as a shelter's volunteer meets it: built by cpack, checked by
# lintian, installed with apt-get, its menu entry's Exec line run under Xvfb and openbox as an
# ordinary user with an empty home (twice: the second start reuses the working directory), then
# removed, leaving the user's data. Runs as root; removes the package, the user and the X
# session again whatever happens.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)

for tool in cpack lintian appstreamcli apt-get dpkg-deb useradd userdel setpriv Xvfb openbox \
  xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "package test: $tool is missing" >&2; exit 1; }
done
[ "$(id -u)" -eq 0 ] || { echo "package test: needs root (apt-get, useradd)" >&2; exit 1; }

user=vornspkg$$
home=/home/$user
scratch=$(mktemp -d)
xvfb_pid= wm_pid= app_pid=

cleanup() {
  local status=$?
  set +e
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if dpkg-query -W -f='${Status}' save-the-vorns 2>/dev/null | grep -q 'ok installed'; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq save-the-vorns >/dev/null
  fi
  id "$user" >/dev/null 2>&1 && userdel -r "$user" 2>/dev/null
  rm -rf "$scratch"
  exit "$status"
}
trap cleanup EXIT

fail() {
  echo "package test: $*" >&2
  exit 1
}

# Runs a command as the user, with the environment a fresh login gives (HOME, USER, PATH).
as_user=(setpriv --reuid="$user" --regid="$user" --init-groups --reset-env)

echo "== building the package"
cmake --build "$build" --target vorns vorns-install vorns-backup vorns-history skintool vorns-icons vorns-docs
rm -f "$build"/deb/save-the-vorns_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/deb/save-the-vorns_*.deb)
echo "$deb: $(dpkg-deb -f "$deb" Installed-Size) KiB installed"

echo "== lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"
dpkg-deb -x "$deb" "$scratch/contents"
appstreamcli validate --no-net "$scratch"/contents/usr/share/metainfo/*.metainfo.xml ||
  fail "the AppStream data does not validate"

echo "== installing"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
desktop=/usr/share/applications/save-the-vorns.desktop
[ -f "$desktop" ] || fail "no desktop entry"
# The Exec line without its field codes (%f, %U ...), as the desktop runs it.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed 's/ *%[a-zA-Z]//g')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$exec_line" ] && [ -n "$wm_class" ] || fail "the desktop entry has no Exec or StartupWMClass"

useradd --no-create-home --home-dir "$home" --shell /bin/sh "$user"
install -d -o "$user" -g "$user" -m 700 "$home"

echo "== X session"
Xvfb -displayfd 3 -nolisten tcp -ac -screen 0 1280x1024x24 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
display=:$(cat "$scratch/display")
DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!

# Starts the Exec line as the user and waits for its window. setpriv, env, sh, the launcher and
# the program replace one another in one process, so $app_pid is the program's.
start_from_menu() {
  "${as_user[@]}" env DISPLAY="$display" sh -c "exec $exec_line" >>"$scratch/app.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 600); do
    if DISPLAY=$display xdotool search --onlyvisible --class "^$wm_class\$" >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || { cat "$scratch/app.log" >&2; fail "the program ended"; }
    sleep 0.1
  done
  cat "$scratch/app.log" >&2
  fail "no window of class $wm_class"
}
stop_program() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  for _ in $(seq 100); do
    DISPLAY=$display xdotool search --class "^$wm_class\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window stayed after the program ended"
}

echo "== first start"
work=$home/.local/share/save-the-vorns
start_from_menu
[ -f "$work/cfg/Data.mdb" ] || fail "no working directory with the sample database in $work"
[ "$(stat -c %U "$work/cfg/Data.mdb")" = "$user" ] || fail "the working directory is not the user's"
[ -f "$work/gen/js/jquery.min.js" ] || fail "no receipt scripts in the working directory"
# The program's icon for the taskbar and the window switcher, small and large.
window=$(DISPLAY=$display xdotool search --onlyvisible --class "^$wm_class\$")
window=${window%%$'\n'*}
icon=$(DISPLAY=$display xprop -id "$window" _NET_WM_ICON)
[[ $icon == *"Icon (16 x 16)"* && $icon == *"Icon (128 x 128)"* ]] ||
  fail "the window does not carry the program's icon"
stop_program
"${as_user[@]}" touch "$work/img/usr/kept.jpg"
inode=$(stat -c %i "$work")

echo "== second start"
start_from_menu
[ "$(stat -c %i "$work")" = "$inode" ] && [ -f "$work/img/usr/kept.jpg" ] ||
  fail "the second start did not reuse the working directory"
stop_program

backup_help=$("${as_user[@]}" vorns-backup --help) || fail "vorns-backup --help failed"
[[ $backup_help == "Usage: vorns-backup"* ]] || fail "vorns-backup --help: $backup_help"

echo "== updating"
# An update unpacks the package over itself: the user's working directory stays as it is.
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "$deb" >/dev/null
[ "$(stat -c %i "$work")" = "$inode" ] && [ -f "$work/img/usr/kept.jpg" ] ||
  fail "updating the package touched the user's working directory"

echo "== removing"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq save-the-vorns >/dev/null
[ ! -e /usr/bin/vorns ] || fail "the package's program stayed"
[ -f "$work/cfg/Data.mdb" ] && [ -f "$work/img/usr/kept.jpg" ] ||
  fail "removing the package touched the user's data"
echo "package test: passed"
