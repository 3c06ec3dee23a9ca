#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDALO_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"
if [ ! -x build/program/Ordalo_pro.exe ]; then
  echo "Built. The client's windows are not built yet, so there is nothing to start."
  exit 0
fi
