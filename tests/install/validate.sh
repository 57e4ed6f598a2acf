#!/usr/bin/env bash
# Runs a desktop validator on an installed file; skips (code 77) with the reason when the
# validator is not installed.
# validate.sh PACKAGE FILE VALIDATOR [ARGUMENT...]
set -euo pipefail
package=$1 file=$2 validator=$3
shift 3
if ! command -v "$validator" >/dev/null; then
  echo "SKIP: $validator is not installed (Debian package $package; scripts/install-deps.sh installs it)"
  exit 77
fi
"$validator" "$@" "$file"
