#!/usr/bin/env bash
# Fails when the shared libraries that LIBRARY needs (its NEEDED entries) differ from the list
# in the README's Android section, between the lines "<!-- needed:begin -->" and
# "<!-- needed:end -->", one "- `name`" a line. Run on the unsanitized builds only.
# Usage: check_needed.sh LIBRARY README
set -euo pipefail
library=$1 readme=$2
actual=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort)
listed=$(sed -n '/<!-- needed:begin -->/,/<!-- needed:end -->/p' "$readme" | sed -n 's/^- `\([^`]*\)`.*/\1/p' | sort)
if [[ -z $listed ]]; then
    echo "check_needed: $readme lists no NEEDED libraries between its needed:begin and needed:end lines" >&2
    exit 1
fi
if [[ $actual != "$listed" ]]; then
    echo "check_needed: $library needs other libraries than $readme lists" >&2
    diff <(echo "$listed") <(echo "$actual") | sed 's/^</  listed only:/; s/^>/  needed only:/' | grep only >&2
    exit 1
fi
echo "check_needed: $(wc -l <<<"$actual") libraries, as the README lists"
