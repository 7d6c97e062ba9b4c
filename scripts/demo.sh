#!/bin/sh
# Builds the tool and starts it against the built-in simulated exchange.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh build
# From its own directory, as on the PC: the settings file is kept beside the program.
cd build
exec ./e4870 --demo "$@"
