#!/bin/sh
# The main job: builds the programs and generates a dungeon into demo/.
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh
bin="$(pwd)/build/bin"
rm -rf demo
mkdir -p demo
cd demo
printf '[files]\r\ndelete_temps\r\n' > vorrin.ini
"$bin/vorrin4" dungeon 2 "Daedric Ruin" -l 2
PATH="$bin:$PATH" "$bin/batchrun" try.bat >/dev/null
echo "generated $(pwd)/dungeon.esp ($(wc -c < dungeon.esp) bytes)"
