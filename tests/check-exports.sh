#!/usr/bin/env bash
# The library must export exactly DES_Load and DES_SetLevel.
set -euo pipefail
actual=$(nm -D --defined-only "$1" | awk '{print $3}' | sort | tr '\n' ' ')
if [ "$actual" != "DES_Load DES_SetLevel " ]; then
  echo "exported symbols: $actual" >&2
  exit 1
fi
