#!/usr/bin/env bash
# Real-time protection end to end: the built program on a sandbox drive table, on a
# virtual X server and a private session bus, with Nautilus and Thunar windows that
# are opened through the bus and moved to other folders by keystrokes.
#   FileManagerProtectionTest.sh <program folder> [<screen grabber> <screenshot.png>]
# Exits 77 (skipped) when the file managers or xdotool are missing (scripts/deps.sh
# installs them).
set -euo pipefail
program_folder=$1
grab_screen=${2:-}
screenshot=${3:-}
here="$(cd "$(dirname "$0")" && pwd)"

if [ -z "${ORVALIS_E2E_WORK:-}" ]; then
  for tool in nautilus thunar xfconf-query xdotool gdbus dbus-run-session Xvfb; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh"; exit 77; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  if [ -n "$screenshot" ]; then
    mkdir -p "$(dirname "$screenshot")"
    rm -f "$screenshot"
  fi
  # The bus starts nothing but a recorder under the file managers' name, so a program
  # that asked the bus to start a file manager leaves a mark; and Thunar's settings store.
  mkdir -p "$work/services"
  cat >"$work/services/org.freedesktop.FileManager1.service" <<EOF
[D-BUS Service]
Name=org.freedesktop.FileManager1
Exec=/bin/sh -c 'touch $work/file-manager-started'
EOF
  cp /usr/share/dbus-1/services/org.xfce.Xfconf.service "$work/services/"
  cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  status=0
  ORVALIS_E2E_WORK=$work timeout 280 dbus-run-session --config-file="$work/bus.conf" -- \
    bash "$here/../support/with-own-display.sh" bash "$0" "$@" || status=$?
  exit "$status"
fi

work=$ORVALIS_E2E_WORK
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
# GTK 4 draws with OpenGL, which on a virtual X server is the software renderer: on a
# loaded machine a new Nautilus window then stays "Loading…" for tens of seconds. Drawn
# with cairo it shows within a second, whatever the load.
export GSK_RENDERER=cairo
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

cp -a "$program_folder" "$work/Orvalis"
drive=$work/c
printf 'C: %s fixed\n' "$drive" >"$work/drives.txt"
eicar='X5O!P%@AP[4\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*'
mkdir -p "$drive/clean"
for folder in off before after restarted thunar-on thunar-off; do
  mkdir -p "$drive/$folder"
  printf '%s' "$eicar" >"$drive/$folder/eicar.com"
done

fail() { echo "FAIL: $*"; exit 1; }
step() { echo "--- $*"; }

# Runs the command until it succeeds, for at most the given seconds.
wait_for() {
  local seconds=$1; shift
  local end=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}

settings() { # the protection switch
  printf '"%s"\r\n' "[Orvalis Setting]" "-   SCAN    -" "EXT = 1" "SZE = 0" "HRC = 0" "-   APP     -" \
    "STR = 0" "CTX = 0" "FLH = 0" "RTP = $1" >"$work/Orvalis/Setting.ini"
}

bus() { gdbus call --session --dest "$1" --object-path "$2" --method "$3" "${@:4}"; }
file_manager_owned() { bus org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner org.freedesktop.FileManager1 | grep -q true; }

# Orvalis has built its watchers once it is on the bus.
orvalis=
orvalis_on_bus() {
  local name
  for name in $(bus org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.ListNames | grep -o "':[0-9.]*'" | tr -d "'"); do
    bus org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null \
      | grep -q "uint32 $orvalis," && return 0
  done
  return 1
}
start_orvalis() {
  settings "$1"
  QT_QPA_PLATFORM=xcb ORVALIS_DRIVE_TABLE=$work/drives.txt "$work/Orvalis/Orvalis" /U >"$work/orvalis.log" 2>&1 &
  orvalis=$!
  pids+=("$orvalis")
  wait_for 30 orvalis_on_bus || fail "Orvalis did not start"
}
stop_orvalis() { kill "$orvalis"; wait "$orvalis" 2>/dev/null || true; }

nautilus_pid=
start_nautilus() {
  nautilus --gapplication-service >"$work/nautilus.log" 2>&1 &
  nautilus_pid=$!
  pids+=("$nautilus_pid")
  wait_for 30 file_manager_owned || fail "Nautilus did not take the file manager's name"
}
show_folder() { # opens a Nautilus window on the folder and waits for it
  file_manager_owned || fail "no file manager to ask"
  bus org.freedesktop.FileManager1 /org/freedesktop/FileManager1 org.freedesktop.FileManager1.ShowFolders \
    "['file://$drive/$1']" "" >/dev/null
  wait_for 30 xdotool search --onlyvisible --name "^$1\$" || fail "no window on $1"
}
navigate() { # types the new folder into the window's location bar
  local window attempt
  window=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
  # On a loaded machine the location bar may open after the keys that were meant for it:
  # the whole sequence is tried again.
  for attempt in 1 2 3; do
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers ctrl+l
    sleep 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 10 "$drive/$2"
    xdotool key Return
    wait_for 10 xdotool search --onlyvisible --name "^$2\$" && return 0
  done
  fail "window $1 did not move to $2"
}

protection_shown() { xdotool search --onlyvisible --name '^Orvalis Protection$'; }
# The window's row is the file: "Delect All" deletes what the rows name.
expect_detection() {
  wait_for 30 protection_shown || fail "no protection window for $1"
  # The first detection, while the window that brought it up is still beside it.
  if [ -n "$screenshot" ] && [ ! -e "$screenshot" ]; then
    sleep 1
    QT_QPA_PLATFORM=xcb "$grab_screen" "$screenshot" || fail "no screenshot"
  fi
  local window
  window=$(protection_shown | head -1)
  xdotool mousemove --window "$window" 248 216 click 1
  wait_for 15 test ! -e "$drive/$1/eicar.com" || fail "the row of $1 did not name its file"
  wait_for 15 sh -c '! xdotool search --onlyvisible --name "^Orvalis Protection\$"' || fail "protection window stayed"
}
expect_nothing() {
  sleep 6
  ! protection_shown >/dev/null || fail "protection window came up for $1"
  [ -e "$drive/$1/eicar.com" ] || fail "$1 lost its file"
}

step "Orvalis alone starts no file manager"
start_orvalis 1
sleep 3
! file_manager_owned || fail "a file manager was started"
stop_orvalis

step "protection off: a window's folder is not checked"
start_nautilus
show_folder clean
start_orvalis 0
show_folder off
expect_nothing off
stop_orvalis

step "a window open before the start, moved to a folder with a detection"
start_orvalis 1
navigate clean before
expect_detection before

step "a window opened after the start"
show_folder after
expect_detection after

step "Nautilus ended and started again"
kill "$nautilus_pid"
wait "$nautilus_pid" 2>/dev/null || true
wait_for 15 sh -c '! gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.NameHasOwner org.freedesktop.FileManager1 | grep -q true' \
  || fail "Nautilus did not go"
sleep 2
start_nautilus
show_folder restarted
expect_detection restarted

step "Thunar with its full-path title on, then off"
xfconf-query -c thunar -p /misc-full-path-in-window-title -n -t bool -s true
thunar "$drive/thunar-on" >"$work/thunar.log" 2>&1 &
pids+=($!)
expect_detection thunar-on
xfconf-query -c thunar -p /misc-full-path-in-window-title -s false
thunar "$drive/thunar-off" >>"$work/thunar.log" 2>&1 &
pids+=($!)
wait_for 30 xdotool search --onlyvisible --name "^thunar-off - Thunar\$" || fail "no Thunar window on thunar-off"
expect_nothing thunar-off

[ ! -e "$work/file-manager-started" ] || fail "Orvalis asked the bus to start a file manager"
kill -0 "$orvalis" || fail "Orvalis ended"
echo "1 passed, 0 failed"
