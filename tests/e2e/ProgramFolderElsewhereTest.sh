#!/usr/bin/env bash
# The program folder copied elsewhere, with the build and source trees out of reach (a
# mount namespace of its own lays empty folders over them): no program or library of the
# folder names a run path or a library in those trees, every program starts and stays up,
# and each control file loads on its own and registers itself. Run it inside
# tests/support/with-own-display.sh.
# Usage: ProgramFolderElsewhereTest.sh <program folder> <build tree> <source tree> <control file check>
set -euo pipefail
folder=$1 build=$2 source=$3 register=$4
if [ "${OV_TREES_HIDDEN:-}" != 1 ]; then
  exec unshare --mount --propagation private env OV_TREES_HIDDEN=1 bash "$0" "$@"
fi

work=$(mktemp -d /tmp/orvalis-elsewhere.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp -a "$folder" "$work/Orvalis"
cp "$register" "$work/register-control-file"
for tree in "$build" "$source"; do
  mount -t tmpfs -o ro,size=1m none "$tree"
done
copy="$work/Orvalis"
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

# Every ELF file of the folder: programs, libraries and control files.
mapfile -t elves < <(find "$copy" -type f -exec sh -c 'head -c 4 "$1" | grep -q "ELF"' sh {} \; -print | sort)
[ "${#elves[@]}" -ge 7 ] || fail "only ${#elves[@]} ELF files in the folder"
for elf in "${elves[@]}"; do
  paths=$(readelf -d "$elf" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
  case ":$paths:" in
    *"$build"* | *"$source"*) fail "$elf has the run path $paths" ;;
  esac
  libraries=$(ldd "$elf" 2>&1 || true)
  if grep -q -e "not found" -e "$build" -e "$source" <<<"$libraries"; then
    fail "$elf loads from outside the system or the folder:"
    echo "$libraries" >&2
  fi
done

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" && mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$work"
# The windowed programs stay up until they are ended.
for program in Orvalis Process Sheltrix Keyboard Cubbyra Mendrix; do
  [ -x "$copy/$program" ] || { fail "$program is missing"; continue; }
  "$copy/$program" >"$work/$program.log" 2>&1 &
  running=$!
  sleep 3
  if kill -0 "$running" 2>/dev/null; then
    kill "$running"
    wait "$running" 2>/dev/null || true
  else
    wait "$running" && code=0 || code=$?
    fail "$program ended at once with status $code:"
    cat "$work/$program.log" >&2
  fi
done
# A program that places a control loads its file with nothing else of the suite.
for control in OVButtons3.ocx OVButtons4.ocx; do
  if ! "$work/register-control-file" "$copy/ControlX/$control" >"$work/$control.log" 2>&1; then
    fail "ControlX/$control does not load on its own and register itself:"
    cat "$work/$control.log" >&2
  fi
done

# The launcher of the file managers' entries starts nothing without files, and ends.
"$copy/OrvalisScanWith" >"$work/OrvalisScanWith.log" 2>&1 && code=0 || code=$?
if [ "$code" -gt 1 ] || grep -q "error while loading" "$work/OrvalisScanWith.log"; then
  fail "OrvalisScanWith could not run (status $code):"
  cat "$work/OrvalisScanWith.log" >&2
fi
exit "$status"
