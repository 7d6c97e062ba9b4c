#!/bin/sh
# Installs what the build needs (Debian packages) and configures and builds the project.
# Usage: scripts/setup.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
# The build and its libraries; git, man-db, groff, bash-completion, dpkg-dev
# and file for the archive, the man pages, the completion and the package;
# chromium for the web view's browser test.
PACKAGES="g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev tmux \
  libcli11-dev libtoml11-dev libgit2-dev nlohmann-json3-dev libcpp-httplib-dev \
  git man-db groff bash-completion dpkg-dev file chromium"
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
# VELX_WERROR=ON (set by scripts/test.sh in CI) makes every warning an error.
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELX_WERROR="${VELX_WERROR:-OFF}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
