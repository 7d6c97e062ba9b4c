#!/bin/sh
# Builds the tool and starts it against the built-in simulated exchange.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/e4870 --demo "$@"
