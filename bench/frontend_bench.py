#!/usr/bin/env python3
"""Times a whole run through Quellart against the same run without it.

Each round runs, in alternating order so that a change in the machine's load
falls on both alike:

  - bare: the generator in an empty output folder, then batchrun on the batch
    file it wrote (ressly4 and mendle found through PATH), then the four
    deletions Quellart makes at the end;
  - front-end: quellart_bench_driver, which drives Quellart's main window on
    the offscreen platform as a user would (style, base cell name, output
    file through the chooser opened on the output folder, cells, levels,
    "Delete temporary files", Generate) with the same generator, ini file
    and batch runner.

Prints each round and the medians: wall seconds of both and their ratio,
Quellart's own processor time, and that time against the run's wall time and
against the processor time of the programs it ran. Targets: the ratio within
1.1, Quellart's own time under a tenth of the run's. With --prefill N the
output folder holds N files before each run (as after an earlier large run
that kept its temporary files). This is a measurement, not a test.

With --chooser it measures the output file chooser instead: opened on a
folder of 37,000 files (half esp, half text) and one of 116,000 esp files,
the name typed at once and taken once the folder is listed
(quellart_chooser_bench). It prints the longest time the window's thread did
not get to its events (target about 0.1 s), that thread's processor time, the
time until the folder is listed, and the resident size before, while open and
after it closed.

Usage: bench/frontend_bench.py [--bin build/bin] [--cells 40] [--levels 3]
                               [--repeat 3] [--prefill 0] [--timeout 900]
       bench/frontend_bench.py --chooser [--bin build/bin] [--repeat 3]
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GENERATOR = "vorrin4"
INI_NAME = "vorrin.ini"
# The generator ini file of both runs: the names Quellart waits for and the
# delete switch it would add when the box is ticked.
INI = b"[files]\r\nout_bat_file run_it.bat\r\nout_list_file list.txt\r\ndelete_temps\r\n"
PROGRAMS = [GENERATOR, "batchrun", "ressly4", "mendle", "termwait"]


def children_cpu():
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime


def prefill(folder, count):
    for i in range(count):
        with open(os.path.join(folder, "old%06d.txt" % i), "wb") as f:
            f.write(b"x\r\n")


def bare_run(bin_dir, work, cells, levels, fill):
    out = os.path.join(work, "bare")
    os.makedirs(out)
    prefill(out, fill)
    with open(os.path.join(out, INI_NAME), "wb") as f:
        f.write(INI)
    env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
    args = [os.path.join(bin_dir, GENERATOR), "dun", str(cells), "Bench Ruin"]
    if levels != 1:
        args += ["-l", str(levels)]
    cpu0 = children_cpu()
    t0 = time.perf_counter()
    subprocess.run(args, cwd=out, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run([os.path.join(bin_dir, "batchrun"), "run_it.bat"], cwd=out, env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for name in (INI_NAME, "list.txt", "seedhold.dat", "run_it.bat"):
        os.remove(os.path.join(out, name))
    wall = time.perf_counter() - t0
    cpu = children_cpu() - cpu0
    left = os.listdir(out)
    if "dun.esp" not in left or len(left) != fill + 1:
        sys.exit("bare run left %d files besides the dungeon" % (len(left) - 1 - fill))
    shutil.rmtree(out)
    return wall, cpu


def frontend_run(bin_dir, work, cells, levels, fill, timeout):
    programs = os.path.join(work, "quellart")
    out = os.path.join(work, "out")
    os.makedirs(programs)
    os.makedirs(out)
    prefill(out, fill)
    for p in PROGRAMS:
        os.symlink(os.path.join(bin_dir, p), os.path.join(programs, p))
    with open(os.path.join(programs, "Quellart.ini"), "wb") as f:
        f.write(b"[Daedric ruins]\r\nprogram=%s\r\ninifile=%s\r\n" % (GENERATOR.encode(), INI_NAME.encode()))
    with open(os.path.join(programs, INI_NAME), "wb") as f:
        f.write(INI)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    try:
        r = subprocess.run([os.path.join(bin_dir, "quellart_bench_driver"), programs, os.path.join(out, "dun.esp"),
                            str(cells), str(levels)], env=env, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        sys.exit("front-end run stalled: no end after %d s" % timeout)
    line = r.stdout.strip().splitlines()[-1] if r.stdout.strip() else ""
    if r.returncode != 0:
        sys.exit("front-end run failed: %s %s" % (line, r.stderr.strip()[-500:]))
    fields = dict(part.split("=", 1) for part in line.split(" ") if "=" in part)
    left = os.listdir(out)
    if "dun.esp" not in left or len(left) != fill + 1:
        sys.exit("front-end run left %d files besides the dungeon" % (len(left) - 1 - fill))
    shutil.rmtree(programs)
    shutil.rmtree(out)
    return float(fields["wall"]), float(fields["quellart_cpu"]), float(fields["programs_cpu"])


def fill_chooser_folder(folder, count, mixed):
    os.makedirs(folder)
    for i in range(count):
        ext = "txt" if mixed and i % 2 else "esp"
        open(os.path.join(folder, "dun%06d.%s" % (i, ext)), "wb").close()


def chooser_bench(bin_dir, repeat):
    driver = os.path.join(bin_dir, "quellart_chooser_bench")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for count, mixed in ((37000, True), (116000, False)):
        with tempfile.TemporaryDirectory(prefix="chooser-bench-") as work:
            folder = os.path.join(work, "out")
            fill_chooser_folder(folder, count, mixed)
            rows = []
            for _ in range(repeat):
                r = subprocess.run([driver, folder], env=env, capture_output=True, text=True)
                if r.returncode != 0:
                    sys.exit("chooser bench failed: " + r.stdout + r.stderr)
                rows.append(dict(kv.split("=") for kv in r.stdout.split()))
            med = {k: statistics.median(float(row[k]) for row in rows) for k in rows[0]}
            print("chooser, %d files%s: longest stall %.0f ms (target about 100), window thread cpu %.0f ms, "
                  "listed after %.0f ms; resident %.1f MB before, %.1f MB open, %.1f MB after it closed"
                  % (count, " (half esp)" if mixed else " (all esp)", med["longest_stall_ms"], med["main_cpu_ms"],
                     med["listed_ms"], med["rss_before_mb"], med["rss_open_mb"], med["rss_after_mb"]))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--bin", default="build/bin")
    ap.add_argument("--cells", type=int, default=40)
    ap.add_argument("--levels", type=int, default=3)
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--prefill", type=int, default=0)
    ap.add_argument("--timeout", type=int, default=900, help="seconds before a front-end run counts as stalled")
    ap.add_argument("--chooser", action="store_true", help="measure the output file chooser in full folders")
    a = ap.parse_args()
    bin_dir = os.path.abspath(a.bin)
    if a.chooser:
        chooser_bench(bin_dir, a.repeat)
        return
    for p in PROGRAMS + ["quellart_bench_driver"]:
        if not os.access(os.path.join(bin_dir, p), os.X_OK):
            sys.exit("missing %s in %s (build first)" % (p, bin_dir))

    print("run: %s, %d cells, %d levels, Delete temporary files, hidden; %d files in the output folder before"
          % (GENERATOR, a.cells, a.levels, a.prefill))
    rows = []
    for i in range(a.repeat):
        with tempfile.TemporaryDirectory(prefix="frontend-bench-") as work:
            if i % 2 == 0:
                bare = bare_run(bin_dir, work, a.cells, a.levels, a.prefill)
                front = frontend_run(bin_dir, work, a.cells, a.levels, a.prefill, a.timeout)
            else:
                front = frontend_run(bin_dir, work, a.cells, a.levels, a.prefill, a.timeout)
                bare = bare_run(bin_dir, work, a.cells, a.levels, a.prefill)
        row = (bare[0], front[0], front[0] / bare[0], front[1], front[1] / front[0], front[1] / front[2])
        rows.append(row)
        print("round %d: bare %.2f s, front-end %.2f s, ratio %.3f; Quellart cpu %.2f s = %.3f of the run's"
              " wall time, %.3f of its programs' cpu (%.2f s; bare %.2f s)"
              % (i + 1, row[0], row[1], row[2], row[3], row[4], row[5], front[2], bare[1]))
    med = [statistics.median(col) for col in zip(*rows)]
    print("median: bare %.2f s, front-end %.2f s, ratio %.3f (target 1.1); Quellart cpu %.2f s = %.3f of the"
          " run's wall time, %.3f of its programs' cpu (target under 0.1)"
          % tuple(med))


if __name__ == "__main__":
    main()
