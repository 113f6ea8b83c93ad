#!/bin/sh
# Fails unless the shared library defines exactly the four entry points of a component.
set -eu
actual=$(nm -D --defined-only "$1" | awk '{print $3}' | sed 's/@.*//' | sort | tr '\n' ' ')
expected="DllCanUnloadNow DllGetClassObject DllRegisterServer DllUnregisterServer "
if [ "$actual" != "$expected" ]; then
  echo "exported: $actual" >&2
  echo "expected: $expected" >&2
  exit 1
fi
