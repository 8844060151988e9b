#!/usr/bin/env python3
"""Times the pipeline of a large dungeon and prints each step against a floor.

Generates a dungeon (size 99, one level: 38809 cells) with vorrin4, runs the
converter lines of its batch file, then the joiner, and prints, each as a
ratio with both times and the median over rounds:

  - the generator against a minimal C program that writes the same files;
  - the converter lines against as many runs of the converter's file floor
    (bench/converter_floor.c: only the file work of a converter run), and
    against as many starts of a trivial C program; all three statically
    linked and run through batchrun in alternating chunks, so that a change
    in the machine's load falls on each alike;
  - the joiner against cat of the same files;
  - the generator's peak memory.

Targets: converter lines within 1.1 times their file floor, joiner within
1.1 times cat, generator within 1.6 times the minimal writer. This is a
measurement, not a test.

Usage: bench/pipeline_bench.py [--bin build/bin] [--size 99] [--repeat 3]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TRIVIAL_C = "int main(void) { return 0; }\n"

# Reads a pack of files (name line, size line, bytes) and writes each file:
# the least a generator has to do to leave the same files behind.
WRITER_C = r"""
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char **argv)
{
    FILE *pack = fopen(argv[1], "rb");
    if (!pack) return 1;
    fseek(pack, 0, SEEK_END);
    long size = ftell(pack);
    fseek(pack, 0, SEEK_SET);
    char *all = malloc(size + 1);
    if (fread(all, 1, size, pack) != (size_t)size) return 1;
    fclose(pack);
    char *p = all, *end = all + size;
    while (p < end) {
        char *name = p;
        p = memchr(p, '\n', end - p); *p++ = 0;
        long n = strtol(p, &p, 10); p++;
        FILE *f = fopen(name, "wb");
        if (!f || fwrite(p, 1, n, f) != (size_t)n || fclose(f) != 0) return 1;
        p += n;
    }
    return 0;
}
"""


def compile_c(source, name, work):
    """Builds a static program from C source text, or from a file when
    source names one."""
    exe = os.path.join(work, name)
    if os.path.isfile(source):
        src = source
    else:
        src = os.path.join(work, name + ".c")
        with open(src, "w") as f:
            f.write(source)
    cc = shutil.which("cc") or shutil.which("gcc")
    subprocess.run([cc, "-O2", "-static", src, "-o", exe], check=True)
    return exe


def timed(argv, cwd, env=None, stdout=subprocess.DEVNULL):
    """Wall time in seconds and peak memory in KiB of one program run."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, env=env, stdout=stdout, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{argv[0]} failed with status {proc.returncode}:\n{err}")
    return seconds, usage.ru_maxrss


def report(name, times, floor_name, floor_times, target=None):
    """One line: the median times of both over the rounds, the median of the
    rounds' ratios, and each round's ratio."""
    ratios = [t / f for t, f in zip(times, floor_times)]
    print(f"{name:16} {statistics.median(times):8.3f} s   {floor_name + ':':20} "
          f"{statistics.median(floor_times):8.3f} s   ratio {statistics.median(ratios):5.2f} ("
          + (f"target <= {target}; " if target else "")
          + f"median of {len(ratios)} rounds: "
          + " ".join(f"{r:.2f}" for r in ratios) + ")")


def fresh_dir(root, name):
    path = os.path.join(root, name)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=os.path.join(here, "..", "build", "bin"))
    parser.add_argument("--size", type=int, default=99)
    parser.add_argument("--repeat", type=int, default=3, help="rounds: runs of the generator, writer, joiner and cat, passes over the converter lines")
    parser.add_argument("--chunk", type=int, default=250, help="batch lines per alternating chunk")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    args = parser.parse_args()

    bin_dir = os.path.abspath(args.bin)
    programs = {p: os.path.join(bin_dir, p) for p in ("vorrin4", "ressly4", "mendle", "batchrun")}
    for p, path in programs.items():
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is missing: build first (scripts/build.sh)")

    work = tempfile.mkdtemp(prefix="pipeline_bench_")
    try:
        helpers = fresh_dir(work, "helpers")
        trivial = compile_c(TRIVIAL_C, "trivial", helpers)
        writer = compile_c(WRITER_C, "writefiles", helpers)
        compile_c(os.path.join(here, "converter_floor.c"), "converter_floor", helpers)
        gen_args = [programs["vorrin4"], "big", str(args.size), "Ruin"]

        # Generator, each run in a fresh folder; the last run's files stay.
        gen_times, gen_memory = [], []
        for i in range(args.repeat):
            out = fresh_dir(work, "out")
            seconds, kib = timed(gen_args, out)
            gen_times.append(seconds)
            gen_memory.append(kib)
        names = sorted(os.listdir(out))
        cells = sum(1 for n in names if n.endswith(".txt") and n.startswith("big"))

        # The same files, written by the minimal writer.
        pack = os.path.join(work, "files.pack")
        with open(pack, "wb") as f:
            for n in names:
                with open(os.path.join(out, n), "rb") as g:
                    data = g.read()
                f.write(n.encode() + b"\n" + str(len(data)).encode() + b"\n" + data)
        writer_times = []
        for i in range(args.repeat):
            target = fresh_dir(work, "writer")
            writer_times.append(timed([writer, pack], target)[0])
        shutil.rmtree(target)

        # Converter lines against the file floor and trivial starts, in
        # alternating chunks. The floor writes "<cell esp file>.floor", so
        # that the cell esp files the joiner reads stay the converter's; from
        # the second round on, every run finds its earlier output to remove.
        with open(os.path.join(out, "try.bat"), "rb") as f:
            lines = [l for l in f.read().split(b"\r\n") if l.startswith(b"ressly4 ")]

        def floor_line(line):
            words = line.split(b" ", 3)
            return b" ".join([b"converter_floor", words[1], words[2] + b".floor", words[3]])

        variants = {
            "convert": lambda l: l,
            "floor": floor_line,
            "trivial": lambda l: b"trivial" + l[len(b"ressly4"):],
        }
        env = dict(os.environ, PATH=bin_dir + ":" + helpers)
        rounds = {v: [] for v in variants}
        for r in range(args.repeat):
            spent = dict.fromkeys(variants, 0.0)
            for n, start in enumerate(range(0, len(lines), args.chunk)):
                chunk = lines[start:start + args.chunk]
                order = list(variants)
                order = order[n % len(order):] + order[:n % len(order)]
                for v in order:
                    with open(os.path.join(out, v + ".bat"), "wb") as f:
                        f.write(b"".join(variants[v](l) + b"\r\n" for l in chunk))
                    spent[v] += timed([programs["batchrun"], v + ".bat"], out, env)[0]
            for v in variants:
                rounds[v].append(spent[v])

        # Joiner against cat of the same files.
        with open(os.path.join(out, "list.txt"), "rb") as f:
            listed = [l.decode() for l in f.read().split(b"\r\n") if l]
        joiner_times, cat_times = [], []
        for i in range(args.repeat):
            joiner_times.append(timed([programs["mendle"], "list.txt", "big.esp"], out)[0])
            with open(os.path.join(out, "cat.esp"), "wb") as sink:
                cat_times.append(timed(["cat"] + listed, out, stdout=sink)[0])
            os.remove(os.path.join(out, "cat.esp"))
        esp_size = os.path.getsize(os.path.join(out, "big.esp"))

        print(f"dungeon: size {args.size}, one level, {cells} cells, {len(lines)} converter lines, "
              f"output esp {esp_size} bytes")
        report("generator:", gen_times, "minimal writer", writer_times, 1.6)
        report("converter lines:", rounds["convert"], "file floor", rounds["floor"], 1.1)
        report("converter lines:", rounds["convert"], "trivial C starts", rounds["trivial"])
        per_line = {v: 1000 * statistics.median(t) / len(lines) for v, t in rounds.items()}
        print(f"  a line: converter {per_line['convert']:.3f} ms, file floor {per_line['floor']:.3f} ms, "
              f"trivial start {per_line['trivial']:.3f} ms")
        report("joiner:", joiner_times, "cat of the files", cat_times, 1.1)
        print(f"generator peak memory: {max(gen_memory) / 1024:.1f} MiB (largest resident size of {args.repeat} runs)")
    finally:
        if args.keep:
            print(f"work folder kept: {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
