"""From process start to the first presented frame on the headless screen: the designer opening the
demo's form (its window, palette and surface with the form on it) against the demo starting itself,
taking turns in the same run; the fastest run of each counts.

usage: designer_startup.py BUILD SOURCE [RUNS]"""
import os
import subprocess
import sys
import tempfile
import time


def first_frame(command):
    read_end, write_end = os.pipe()
    begin = time.perf_counter()
    process = subprocess.Popen(command + [f"--ready-fd={write_end}"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, pass_fds=(write_end,),
                               env=dict(os.environ, NO_AT_BRIDGE="1"))
    os.close(write_end)
    line = os.fdopen(read_end, "rb").readline()
    ready = time.perf_counter() - begin
    if process.wait() != 0 or not line:
        raise SystemExit(f"{command[0]} failed or said nothing")
    return ready


def main():
    build, source = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as script:
        script.write("quit\n")
        script.flush()
        events = [f"--screen=headless", f"--events={script.name}"]
        demo = [f"{build}/demo/ZAQButtonDemo"] + events
        designer = [f"{build}/designer/zaqdesigner", "design", f"{build}/package/libZAQ.so",
                    f"{source}/demo/Unit1.dfm"] + events
        demo_best = designer_best = float("inf")
        for _ in range(runs):
            demo_best = min(demo_best, first_frame(demo))
            designer_best = min(designer_best, first_frame(designer))
    print(f"designer opening the demo's form: first frame {designer_best * 1000:.1f} ms, "
          f"{designer_best / demo_best:.2f} to the demo's own start of {demo_best * 1000:.1f} ms (target <= 2)")


main()
