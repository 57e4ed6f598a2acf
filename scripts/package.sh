#!/usr/bin/env bash
# Makes the Debian package from build/ and checks it: lintian finds no errors, and the desktop
# entry and metainfo it carries pass their validators. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh packaging
scripts/build.sh
rm -f build/rx4408-settings_*.deb
(cd build && cpack -G DEB >/dev/null)
package=$(ls build/rx4408-settings_*.deb)

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$package" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml
lintian --fail-on error "$package"
echo "$package"
