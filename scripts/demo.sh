#!/bin/sh
# The main job: builds the programs and generates a dungeon into demo/.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
bin="$(pwd)/build/bin"
rm -rf demo
mkdir -p demo
cd demo
"$bin/vorrin4" dungeon 2 "Daedric Ruin" -l 2
echo "generated into $(pwd):"
ls
