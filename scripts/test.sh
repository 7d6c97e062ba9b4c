#!/bin/sh
# Builds the tool and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."
# In CI (CI=true) the build treats warnings as errors.
if [ "${CI:-}" = true ]; then
  export VELX_WERROR=ON
fi
scripts/setup.sh build
JOBS=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j "$JOBS" --timeout 300
