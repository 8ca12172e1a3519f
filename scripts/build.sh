#!/usr/bin/env bash
# Installs what is missing and configures and builds the plain build in
# build/: the program, its install folder, the tests and the demo writer.
#   scripts/build.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build --parallel
