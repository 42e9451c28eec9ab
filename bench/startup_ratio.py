"""From process start to the demo's first painted frame, as a ratio to a fresh process that only
decodes the window's photograph; and the demo's peak resident memory with its window up.

Each process says when it is there: the demo writes a line to the descriptor given by --ready-fd once
its first frame is presented, the reference prints a line once the photograph is decoded. The whole
run of each, exit included, is reported beside it."""
import os
import subprocess
import sys
import tempfile
import time


def run(command, ready_from_stdout):
    """Seconds to the ready line, seconds to the exit, and peak resident memory in MB."""
    read_end, write_end = os.pipe()
    if not ready_from_stdout:
        command = command + [f"--ready-fd={write_end}"]
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=write_end if ready_from_stdout else subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end, "rb") as lines:
        line = lines.readline()
        ready = time.perf_counter() - start
        lines.read()
    _, status, usage = os.wait4(process.pid, 0)
    finished = time.perf_counter() - start
    if status != 0 or not line:
        raise SystemExit(f"{command[0]} failed with status {status}")
    return ready, finished, usage.ru_maxrss / 1024.0


def best(commands, runs):
    """Runs the commands in turn, so that a busy spell on a shared machine hits all of them alike;
    the fastest run of each counts, with the largest peak memory."""
    results = [[] for _ in commands]
    for _ in range(runs):
        for i, (command, from_stdout) in enumerate(commands):
            results[i].append(run(command, from_stdout))
    return [(min(r[0] for r in rs), min(r[1] for r in rs), max(r[2] for r in rs)) for rs in results]


def main():
    build, source = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write("quit\n")
    demo = [f"{build}/demo/ZAQButtonDemo", "--screen=headless", f"--events={script.name}"]
    decode = [f"{build}/bench/probe_decode_photo", f"{source}/demo/pictures/P1.jpg"]
    (demo_ready, demo_whole, demo_rss), (decode_ready, decode_whole, _) = best([(demo, False), (decode, True)], runs)
    os.unlink(script.name)
    print(f"start-up to first frame: {demo_ready * 1000:.1f} ms; decoding P1 alone: {decode_ready * 1000:.1f} ms; "
          f"ratio {demo_ready / decode_ready:.2f} (target <= 1.3)")
    print(f"whole processes, exit included: {demo_whole * 1000:.1f} ms and {decode_whole * 1000:.1f} ms; "
          f"ratio {demo_whole / decode_whole:.2f}")
    print(f"peak resident memory with the window up: {demo_rss:.1f} MB (target <= 22)")


main()
