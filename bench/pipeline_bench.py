#!/usr/bin/env python3
"""Times the whole job of a large dungeon and prints each step against a floor.

Generates a dungeon (size 99, one level: 38809 cells) with vorrin4, runs its
batch file (the converter for every cell, then the joiner) through batchrun,
which runs the project's own converter and joiner lines inside its process,
and prints, each as a ratio with both times, every round and the median:

  - the whole job (generator, then the batch file) against its floor: a
    minimal C program that writes the generator's files the way the
    generator does (each under a temporary name, then renamed), the file work of
    every converter line done in one process (bench/converter_lines_floor.c)
    and cat of the cell esp files;
  - the generator against that minimal writer, and against a plain one that
    writes each file under its own name;
  - the converter lines run inside batchrun against their file work done in
    one process, and the same lines with the converter copied to another
    folder, so that batchrun starts it as a process once per line; the three
    in alternating order, so that a change in the machine's load falls on
    each alike;
  - the joiner against cat of the same files;
  - the peak memory of the generator and of batchrun over the batch file.

Targets: the whole job within 1.5 times its floor, the converter lines
within 1.6 times their file work, the joiner within 1.2 times cat. This is
a measurement, not a test.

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


# The writer of the generator's files as the generator writes them: each
# under a temporary name in its folder, renamed into place once written.
SAFE_WRITER_C = WRITER_C.replace(
    "FILE *f = fopen(name, \"wb\");\n"
    "        if (!f || fwrite(p, 1, n, f) != (size_t)n || fclose(f) != 0) return 1;",
    "char temp[4096];\n"
    "        snprintf(temp, sizeof temp, \"%s.AbCdEf.tmp\", name);\n"
    "        FILE *f = fopen(temp, \"wbx\");\n"
    "        if (!f || fwrite(p, 1, n, f) != (size_t)n || fclose(f) != 0 || rename(temp, name) != 0) return 1;")
assert SAFE_WRITER_C != WRITER_C

# Runs a program and writes its peak resident size in KiB to a file: a
# child of this small program starts near nothing, where a child of Python
# starts as a copy of Python's own memory, which would count in its peak.
PEAK_C = r"""
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
int main(int argc, char **argv)
{
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status;
    struct rusage usage;
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return 1;
    FILE *f = fopen(argv[1], "w");
    if (!f || fprintf(f, "%ld\n", usage.ru_maxrss) < 0 || fclose(f) != 0)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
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
    """Wall time in seconds of one program run."""
    start = time.perf_counter()
    proc = subprocess.Popen(argv, cwd=cwd, env=env, stdout=stdout, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = time.perf_counter() - start
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"{argv[0]} failed with status {proc.returncode}:\n{err}")
    return seconds


def peak_memory(peak, argv, cwd, env=None):
    """The peak resident size in MiB of one program run."""
    report = os.path.join(cwd, "peak.txt")
    timed([peak, report] + argv, cwd, env)
    with open(report) as f:
        kib = int(f.read())
    os.remove(report)
    return kib / 1024


def report(name, times, floor_name, floor_times, target=None):
    """One line: the median times of both over the rounds, the median of the
    rounds' ratios, and each round's ratio."""
    ratios = [t / f for t, f in zip(times, floor_times)]
    print(f"{name:16} {statistics.median(times):8.3f} s   {floor_name + ':':20} "
          f"{statistics.median(floor_times):8.3f} s   ratio {statistics.median(ratios):5.2f} ("
          + (f"target <= {target}; " if target else "")
          + f"median of {len(ratios)} rounds: "
          + " ".join(f"{r:.2f}" for r in ratios) + ")")


def write_pack(pack, folder, names):
    """The files of a folder as the minimal writer reads them."""
    with open(pack, "wb") as f:
        for n in names:
            with open(os.path.join(folder, n), "rb") as g:
                data = g.read()
            f.write(n.encode() + b"\n" + str(len(data)).encode() + b"\n" + data)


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
    parser.add_argument("--repeat", type=int, default=3, help="rounds of every measurement")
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
        writer = compile_c(SAFE_WRITER_C, "writefiles_safe", helpers)
        plain_writer = compile_c(WRITER_C, "writefiles", helpers)
        peak = compile_c(PEAK_C, "peak", helpers)
        lines_floor = compile_c(os.path.join(here, "converter_lines_floor.c"), "converter_lines_floor", helpers)
        # The converter and joiner copied elsewhere start as processes.
        copies = fresh_dir(work, "copies")
        for p in ("ressly4", "mendle"):
            shutil.copy2(programs[p], copies)
        gen_args = [programs["vorrin4"], "big", str(args.size), "Ruin"]
        inside_env = dict(os.environ, PATH=bin_dir)
        process_env = dict(os.environ, PATH=copies)

        # The whole job, each round in fresh folders: the generator, then its
        # batch file; against the minimal writer of the same files, the file
        # work of the converter lines in one process, and cat.
        gen_times, batch_times = [], []
        writer_times, plain_times, floor_times, cat_times = [], [], [], []
        pack = os.path.join(work, "files.pack")
        for i in range(args.repeat):
            out = fresh_dir(work, "out")
            gen_times.append(timed(gen_args, out))
            if i == 0:
                names = sorted(os.listdir(out))
                write_pack(pack, out, names)
                with open(os.path.join(out, "try.bat"), "rb") as f:
                    lines = [l for l in f.read().split(b"\r\n") if l.startswith(b"ressly4 ")]
                with open(os.path.join(out, "list.txt"), "rb") as f:
                    listed = [l.decode() for l in f.read().split(b"\r\n") if l]
            batch_times.append(timed([programs["batchrun"], "try.bat"], out, inside_env))

            plain_times.append(timed([plain_writer, pack], fresh_dir(work, "plain")))
            floor_dir = fresh_dir(work, "writer")
            writer_times.append(timed([writer, pack], floor_dir))
            floor_times.append(timed([lines_floor, "try.bat"], floor_dir))
            with open(os.path.join(floor_dir, "cat.esp"), "wb") as sink:
                cat_times.append(timed(["cat"] + [n + ".floor" for n in listed], floor_dir, stdout=sink))
        shutil.rmtree(floor_dir)
        cells = len(lines)
        esp_size = os.path.getsize(os.path.join(out, "big.esp"))

        # The converter lines alone, three ways in alternating order; every
        # run finds the earlier output of its line to remove.
        with open(os.path.join(out, "convert.bat"), "wb") as f:
            f.write(b"".join(l + b"\r\n" for l in lines))
        variants = {
            "inside": lambda: timed([programs["batchrun"], "convert.bat"], out, inside_env),
            "floor": lambda: timed([lines_floor, "convert.bat"], out),
            "processes": lambda: timed([programs["batchrun"], "convert.bat"], out, process_env),
        }
        rounds = {v: [] for v in variants}
        for r in range(args.repeat):
            order = list(variants)
            order = order[r % len(order):] + order[:r % len(order)]
            for v in order:
                rounds[v].append(variants[v]())

        # Peak memory: the generator, and the whole batch file run inside
        # batchrun (in a folder of the generator's files).
        memory_dir = fresh_dir(work, "memory")
        gen_peak = peak_memory(peak, gen_args, memory_dir)
        batch_peak = peak_memory(peak, [programs["batchrun"], "try.bat"], memory_dir, inside_env)
        shutil.rmtree(memory_dir)

        # The joiner against cat of the same files.
        joiner_times, join_cat_times = [], []
        for i in range(args.repeat):
            joiner_times.append(timed([programs["mendle"], "list.txt", "big.esp"], out))
            with open(os.path.join(out, "cat.esp"), "wb") as sink:
                join_cat_times.append(timed(["cat"] + listed, out, stdout=sink))
            os.remove(os.path.join(out, "cat.esp"))

        print(f"dungeon: size {args.size}, one level, {cells} cells, {len(lines)} converter lines, "
              f"output esp {esp_size} bytes")
        whole = [g + b for g, b in zip(gen_times, batch_times)]
        floor = [w + f + c for w, f, c in zip(writer_times, floor_times, cat_times)]
        report("whole job:", whole, "its floor", floor, 1.5)
        print(f"  generator {statistics.median(gen_times):.3f} s + batch file {statistics.median(batch_times):.3f} s; "
              f"floor: writer {statistics.median(writer_times):.3f} s + converter file work "
              f"{statistics.median(floor_times):.3f} s + cat {statistics.median(cat_times):.3f} s")
        report("generator:", gen_times, "minimal writer", writer_times)
        report("  plain writes:", gen_times, "plain writer", plain_times)
        report("converter lines:", rounds["inside"], "file work, one process", rounds["floor"], 1.6)
        report("  as processes:", rounds["processes"], "file work, one process", rounds["floor"])
        per_line = {v: 1000 * statistics.median(t) / len(lines) for v, t in rounds.items()}
        print(f"  a line: inside batchrun {per_line['inside']:.4f} ms, file work {per_line['floor']:.4f} ms, "
              f"as a process {per_line['processes']:.4f} ms")
        report("joiner:", joiner_times, "cat of the files", join_cat_times, 1.2)
        print(f"peak memory: generator {gen_peak:.1f} MiB, batchrun over the {len(lines) + 1} lines of the batch file "
              f"{batch_peak:.1f} MiB")
    finally:
        if args.keep:
            print(f"work folder kept: {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
