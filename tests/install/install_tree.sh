#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop finds there: the program, its
# desktop entry and the icon and program that entry names, an icon of each size and the
# scalable one, the metainfo and the launcher it names, the manual page and the documents, and
# that the metainfo and the changelog both know the version being installed. Then an install
# into a prefix that cannot be made must fail with CMake's own error.
# install_tree.sh BUILD_DIR PREFIX APP_ID PROGRAM_NAME VERSION "ICON_SIZES"
set -euo pipefail
build=$1 prefix=$2 id=$3 program=$4 version=$5 sizes=$6

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/$program" ] || fail "bin/$program is missing or not executable"
desktop="$prefix/share/applications/$id.desktop"
[ -f "$desktop" ] || fail "no desktop entry $desktop"
grep -qx "Exec=$program" "$desktop" || fail "the desktop entry does not start $program"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"

for size in $sizes; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no ${size} px icon"
  # Reading the opacity decodes every pixel, so a damaged file fails here.
  dimensions=$(identify -format '%w %h %[opaque]' "$icon") || fail "$icon does not decode"
  read -r width height _ <<<"$dimensions"
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "$icon is ${width}x${height}"
done

scalable="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
grep -q '^<svg ' "$scalable" && [ "$(tail -n 1 "$scalable")" = "</svg>" ] || fail "no whole scalable icon $scalable"

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo $metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name the desktop entry"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"

man_page="$prefix/share/man/man1/$program.1.gz"
gzip -t "$man_page" 2>/dev/null || fail "no readable manual page $man_page"
for doc in README.md copyright changelog.gz; do
  [ -s "$prefix/share/doc/$program/$doc" ] || fail "share/doc/$program/$doc is missing"
done
latest=$(gzip -dc "$prefix/share/doc/$program/changelog.gz" | sed -n 1p)
[[ $latest == "$program ($version)"* ]] || fail "the changelog starts with '$latest', not $version"

blocker=$(mktemp)
trap 'rm -f "$blocker"' EXIT
code=0
output=$(cmake --install "$build" --prefix "$blocker/usr" 2>&1) || code=$?
[ "$code" -ne 0 ] || fail "installing below a plain file reported success"
grep -q "cannot" <<<"$output" || fail "installing below a plain file said: $output"
echo "installed and checked in $prefix"
