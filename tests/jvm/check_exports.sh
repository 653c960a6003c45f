#!/usr/bin/env bash
# Fails when the library exports a function other than JNI_OnLoad and the Java_... entry
# points: the rest of the engine and the game must stay inside it.
# Usage: check_exports.sh LIBRARY
set -euo pipefail
library=$1
exported=$(nm -D --defined-only "$library" | awk '$2 ~ /^[TWi]$/ { print $3 }')
unexpected=$(grep -vE '^(JNI_OnLoad|Java_[A-Za-z0-9_]+)$' <<<"$exported" || true)
if [[ -n $unexpected ]]; then
    echo "check_exports: $library exports more than its JNI entry points:" >&2
    echo "$unexpected" >&2
    exit 1
fi
grep -qx JNI_OnLoad <<<"$exported" || { echo "check_exports: JNI_OnLoad is not exported" >&2; exit 1; }
echo "check_exports: $(wc -l <<<"$exported") JNI entry points, nothing else"
