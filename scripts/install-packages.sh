#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need,
# those of them that are missing: with all of them in place it asks neither
# for root nor for the package registry.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mapfile -t packages < <(grep -v '^#' "$here/packages.txt" | grep -v '^[[:space:]]*$')
# One question to dpkg for all of them; a package it does not know is missing.
installed=" $(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null \
  | awk '$2 == "installed" { printf "%s ", $1 }' || true) "
missing=()
for package in "${packages[@]}"; do
  if [[ "$installed" != *" $package "* ]]; then missing+=("$package"); fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing the packages that are missing: ${missing[*]}"
as_root=()
if [ "$(id -u)" != 0 ]; then as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
