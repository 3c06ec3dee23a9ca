#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
as_root=()
if [ "$(id -u)" != 0 ]; then as_root=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
# shellcheck disable=SC2046
"${as_root[@]}" apt-get install -y --no-install-recommends $(grep -v '^#' "$here/packages.txt")
