#!/usr/bin/env bash
# Installs the Debian packages that are missing for building, running and testing; with
# "sanitizers", also clang and its runtimes for the sanitizer and fuzz builds; with "packaging",
# also what makes and checks the Debian package. Uses sudo when not run as root.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev libjpeg62-turbo-dev fonts-dejavu-core fonts-liberation
          googletest libgtest-dev libbenchmark-dev xvfb openbox xdotool x11-utils imagemagick
          desktop-file-utils appstream qt6-wayland dbus at-spi2-core python3-pyatspi gir1.2-atspi-2.0)
[ "${1:-}" = sanitizers ] && packages+=(clang libclang-rt-dev)
[ "${1:-}" = packaging ] && packages+=(dpkg-dev lintian)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Missing packages and no sudo: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
