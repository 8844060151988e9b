#!/bin/sh
# Builds and runs the whole test suite. Widget tests run on Qt's offscreen
# platform, so no display is needed.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
