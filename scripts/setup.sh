#!/bin/sh
# Installs what the build needs (Debian packages) and configures and builds the project.
# Usage: scripts/setup.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
PACKAGES="g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev tmux"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq $missing
  else
    echo "Please install these Debian packages first:$missing" >&2
    echo "  sudo apt-get install$missing" >&2
    exit 1
  fi
fi
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS"
