#!/bin/sh
# Builds the tool and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh build
JOBS=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j "$JOBS" --timeout 300
