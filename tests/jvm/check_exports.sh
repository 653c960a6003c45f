#!/usr/bin/env bash
# Fails when the library exports a function other than JNI_OnLoad and the Java_... entry
# points: the rest of the engine and the game must stay inside it.
# With a second library (built for another processor) it fails too when the two export
# different sets.
# Usage: check_exports.sh LIBRARY [NM [OTHER_LIBRARY OTHER_NM]]   (NM: nm for its processor)
set -euo pipefail
library=$1
nm=${2:-nm}
exports() { "$1" -D --defined-only "$2" | awk '$2 ~ /^[TWi]$/ { print $3 }' | sort; }
exported=$(exports "$nm" "$library")
if [[ $# -ge 4 ]]; then
    if ! difference=$(diff <(echo "$exported") <(exports "$4" "$3")); then
        echo "check_exports: $library and $3 export different symbols (< only the first, > only the second):" >&2
        echo "$difference" >&2
        exit 1
    fi
fi
unexpected=$(grep -vE '^(JNI_OnLoad|Java_[A-Za-z0-9_]+)$' <<<"$exported" || true)
if [[ -n $unexpected ]]; then
    echo "check_exports: $library exports more than its JNI entry points:" >&2
    echo "$unexpected" >&2
    exit 1
fi
grep -qx JNI_OnLoad <<<"$exported" || { echo "check_exports: JNI_OnLoad is not exported" >&2; exit 1; }
echo "check_exports: $(wc -l <<<"$exported") JNI entry points, nothing else"
