#!/usr/bin/env bash
# Installs the Debian 12 packages the web page needs: emscripten and the
# tools that fetch and build the page's libraries from Debian sources. With
# --test also what its browser tests need: Chromium, its WebDriver, Selenium
# and Pillow. Does nothing when they are all present already.
set -euo pipefail

packages=(cmake ninja-build dpkg-dev emscripten python3)
if [ "${1:-}" = "--test" ]; then
  packages+=(chromium chromium-driver python3-selenium python3-pil)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
