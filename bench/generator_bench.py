#!/usr/bin/env python3
"""Times generators against minimal C programs that write the same files.

For each generator named (default: vorrin4 of the older random family and
hossel2 of the newer), generates one dungeon of the given size (one level)
in a fresh folder, packs the files it wrote, and then times rounds of the
generator and of the two minimal writers one after the other, so that a
change in the machine's load falls on all alike. Each program runs twice a
round: in a fresh folder, and in a folder that holds an earlier complete run
(the files of the first generator run, copied in before the clock starts),
where every file is written over an earlier one. Prints, for each kind of
folder, each program's median wall time over the rounds, the ratios of the
medians and the medians of the ratios of single rounds.

Both minimal writers read all files from one pack. The safe writer writes
each file the way the generator does: under a temporary name in the same
folder (fopen, fwrite, fclose), renamed into place once written; that is the
floor the generator is held to (target: within 1.3 of it). The plain writer
writes each file under its own name with fopen, fwrite and fclose, for
comparison. This is a
measurement, not a test.

Usage: bench/generator_bench.py [--bin build/bin] [--size 40] [--rounds 9] [vorrin4 hossel2 ...]
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile

from pipeline_bench import SAFE_WRITER_C, WRITER_C, compile_c, fresh_dir, timed



def earlier_dir(root, name, earlier):
    """A folder that holds a copy of the files of an earlier run."""
    path = os.path.join(root, name)
    shutil.rmtree(path, ignore_errors=True)
    shutil.copytree(earlier, path)
    return path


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
        safe_writer = compile_c(SAFE_WRITER_C, "writefiles_safe", work)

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

            for label, folder in (("fresh folder", lambda name: fresh_dir(work, name)),
                                  ("earlier run", lambda name: earlier_dir(work, name, out))):
                gen_times, safe_times, plain_times = [], [], []
                for _ in range(args.rounds):
                    gen_times.append(timed(argv, folder("gen")))
                    safe_times.append(timed([safe_writer, pack], folder("writer")))
                    plain_times.append(timed([writer, pack], folder("writer")))
                gen = statistics.median(gen_times)
                safe, plain = statistics.median(safe_times), statistics.median(plain_times)
                per_safe = statistics.median(g / w for g, w in zip(gen_times, safe_times))
                per_plain = statistics.median(g / w for g, w in zip(gen_times, plain_times))
                print(f"{name:9s} {label:12s} {gen:7.3f} s   safe writer {safe:7.3f} s   ratio {gen / safe:5.2f} "
                      f"(round ratios {per_safe:5.2f}, target 1.30)   plain writer {plain:7.3f} s   "
                      f"ratio {gen / plain:5.2f} (round ratios {per_plain:5.2f})")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
