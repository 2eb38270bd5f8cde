#!/usr/bin/env bash
# Installs the Debian 12 packages of the named lists in scripts/packages/
# (default: build-and-run, what building and running Tessaro needs; add
# testing for the tests, benchmarks and test stages):
#   bash scripts/install-deps.sh                      # build and run
#   bash scripts/install-deps.sh build-and-run testing
# Does nothing when they are all present already.
set -euo pipefail
lists_folder="$(dirname "$0")/packages"

lists=("$@")
((${#lists[@]})) || lists=(build-and-run)

packages=()
for list in "${lists[@]}"; do
  file="$lists_folder/$list.txt"
  if [ ! -f "$file" ]; then
    echo "install-deps.sh: no package list '$list' (lists: $(cd "$lists_folder" && ls ./*.txt | sed 's|^\./||; s|\.txt$||' | tr '\n' ' '))" >&2
    exit 2
  fi
  while read -r package; do
    [ -n "$package" ] && packages+=("$package")
  done < <(sed 's/#.*//' "$file")
done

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
