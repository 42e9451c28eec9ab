"""From process start to the demo's first painted frame, as a ratio to a fresh process that only
decodes the window's photograph; and the demo's peak resident memory with its window up."""
import os
import subprocess
import sys
import tempfile
import time


def run(command):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        raise SystemExit(f"{command[0]} failed with status {status}")
    return elapsed, usage.ru_maxrss / 1024.0


def best(commands, runs):
    """Runs the commands in turn, so that a busy spell on a shared machine hits all of them alike;
    the fastest run of each counts, with the largest peak memory."""
    results = [[] for _ in commands]
    for _ in range(runs):
        for i, command in enumerate(commands):
            results[i].append(run(command))
    return [(min(r[0] for r in rs), max(r[1] for r in rs)) for rs in results]


def main():
    build, source = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write("quit\n")
    demo = [f"{build}/demo/ZAQButtonDemo", "--screen=headless", f"--events={script.name}"]
    decode = [f"{build}/bench/probe_decode_photo", f"{source}/demo/pictures/P1.jpg"]
    (demo_time, demo_rss), (decode_time, _) = best([demo, decode], runs)
    os.unlink(script.name)
    print(f"start-up to first frame: {demo_time * 1000:.1f} ms; decoding P1 alone: {decode_time * 1000:.1f} ms; "
          f"ratio {demo_time / decode_time:.2f} (target <= 1.3)")
    print(f"peak resident memory with the window up: {demo_rss:.1f} MB (target <= 22)")


main()
