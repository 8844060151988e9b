#!/usr/bin/env python3
"""Times generators against a minimal C program that writes the same files.

For each generator named (default: vorrin4 of the older random family and
hossel2 of the newer), generates one dungeon of the given size (one level)
in a fresh folder, packs the files it wrote, and then times rounds of the
generator and of the minimal writer one after the other, each run in a fresh
folder, so that a change in the machine's load falls on both alike. Prints
each program's median wall time over the rounds, the ratio of the medians and
the median of the ratios of single rounds.

The minimal writer reads all files from one pack and writes each with fopen,
fwrite and fclose: the least a generator has to do to leave the same files
behind (the floor of bench/pipeline_bench.py's generator line). This is a
measurement, not a test.

Usage: bench/generator_bench.py [--bin build/bin] [--size 40] [--rounds 9] [vorrin4 hossel2 ...]
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile

from pipeline_bench import WRITER_C, compile_c, fresh_dir, timed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(here, "..", "build", "bin"))
    parser.add_argument("--size", type=int, default=40)
    parser.add_argument("--rounds", type=int, default=9, help="rounds of one generator run and one writer run")
    parser.add_argument("generators", nargs="*", default=["vorrin4", "hossel2"])
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="generator_bench_")
    try:
        writer = compile_c(WRITER_C, "writefiles", work)

        print(f"size {args.size}, one level, {args.rounds} rounds")
        for name in args.generators:
            program = os.path.join(os.path.abspath(args.bin), name)
            if not os.access(program, os.X_OK):
                sys.exit(f"{program} is missing: build first (scripts/build.sh)")
            argv = [program, "big", str(args.size), "Ruin"]

            out = fresh_dir(work, "out")
            timed(argv, out)
            pack = os.path.join(work, "files.pack")
            with open(pack, "wb") as f:
                for n in sorted(os.listdir(out)):
                    with open(os.path.join(out, n), "rb") as g:
                        data = g.read()
                    f.write(n.encode() + b"\n" + str(len(data)).encode() + b"\n" + data)

            gen_times, writer_times = [], []
            for _ in range(args.rounds):
                gen_times.append(timed(argv, fresh_dir(work, "out"))[0])
                writer_times.append(timed([writer, pack], fresh_dir(work, "writer"))[0])
            gen, wri = statistics.median(gen_times), statistics.median(writer_times)
            per_round = statistics.median(g / w for g, w in zip(gen_times, writer_times))
            print(f"{name:9s} {gen:7.3f} s   minimal writer {wri:7.3f} s   ratio {gen / wri:5.2f}   "
                  f"median of round ratios {per_round:5.2f}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
