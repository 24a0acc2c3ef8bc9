"""Measures the real window under a private Xvfb and prints one table: CPU and wakeups at a
prompt and during an unanswered answer timer, key-to-screen latency, the timer's and the
settlement pause's length on the real clock, start to first frame, peak memory of a whole
game, the end with a full key queue, the timer under a resize storm, and the
subject-and-question selection over a 32767-question file from the content benchmark.

Usage: real_window_bench.py HIMUR X11_PROBE [HIMUR_BENCH]"""

import json
import os
import signal
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))

from e2e_support import (PALETTE, Display, Font, Game, Probe, TestFailure, Workspace,  # noqa: E402
                         count_question_shown, game_env, play_again_prompt_shown,
                         wait_for_screen, write_small_content)

TICKS = os.sysconf("SC_CLK_TCK")
BAR_Y = 404
NAME_REGION = (250, 200, 140, 8)  # the cells of player 1's name
STAKE_REGION = (300, 90, 80, 21)  # the digits of the stake


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def context_switches(pid):
    """Voluntary and involuntary context switches of every thread of the process."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/status" % (pid, task)) as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                    total += int(line.split()[1])
    return total


def peak_memory_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


def timed_keys(probe, display, pairs, region):
    """Alternates a key that echoes and Backspace that erases it, timing each to the screen."""
    samples = []
    for key in pairs:
        for keysym in (key, "BackSpace"):
            latency = probe.key_latency(display, keysym, *region)
            if latency is not None:
                samples.append(latency)
                if os.environ.get("HIMUR_BENCH_VERBOSE"):
                    print("%s %.1f ms" % (keysym, latency * 1000), file=sys.stderr)
            time.sleep(0.03)
    return samples


def measure(binary, probe_path):
    probe = Probe(probe_path)
    font = Font()
    rows = []
    with Display() as display, Workspace() as workspace:
        write_small_content(workspace)
        started = time.monotonic()
        game = Game(binary, workspace.content, game_env(display.env()))
        try:
            first_frame = probe.wait_pixel(display, 1, 1, 1, timeout=30)
            rows.append(("start to first frame", "%.0f ms" % ((first_frame - started) * 1000),
                         ""))
            wait_for_screen(display, count_question_shown(font), 10, "the player-count question")
            time.sleep(0.5)
            before = cpu_seconds(game.process.pid)
            switches = context_switches(game.process.pid)
            time.sleep(10)
            used = cpu_seconds(game.process.pid) - before
            switches = context_switches(game.process.pid) - switches
            rows.append(("CPU at a prompt, 10 s", "%.2f %%" % (used / 10 * 100), "<= 1 %"))
            rows.append(("idle wakeups at a prompt", "%.1f /s" % (switches / 10), "<= 1 /s"))

            display.keys("2")
            time.sleep(0.5)
            samples = timed_keys(probe, display, "tcdsvuzjyhfknbxgpmer" * 2, NAME_REGION)
            display.keys("t", "Return")
            time.sleep(0.3)
            display.keys("c", "Return")
            time.sleep(0.5)
            samples += timed_keys(probe, display, "1234567" * 3, STAKE_REGION)
            display.keys("5", "Return")

            # The answer bar's last columns: 479 in colour 179 (3), 480 in colour 180 (4).
            # Column 479 turns black at the last step; 480 stays until the next turn's frame.
            bar = probe.wait_pixel(display, 479, BAR_Y, 3, timeout=1.5)
            if bar is None:
                display.keys("1")
                bar = probe.wait_pixel(display, 479, BAR_Y, 3, timeout=10)
            if bar is None:
                raise TestFailure("the answer bar never appeared")
            before = cpu_seconds(game.process.pid)
            switches = context_switches(game.process.pid)
            timer_end = probe.wait_pixel(display, 479, BAR_Y, 0, timeout=30)
            used = cpu_seconds(game.process.pid) - before
            switches = context_switches(game.process.pid) - switches
            if timer_end is None:
                raise TestFailure("the answer timer never ran out")
            timer_length = timer_end - bar
            pause_switches = context_switches(game.process.pid)
            next_turn = probe.wait_pixel(display, 480, BAR_Y, 4, equal=False, timeout=10)
            pause_switches = context_switches(game.process.pid) - pause_switches

            rows.insert(1, ("key to screen, median", "%.1f ms" % (statistics.median(samples)
                                                                  * 1000), ""))
            rows.insert(2, ("key to screen, 99th percentile",
                            "%.1f ms" % (percentile(samples, 0.99) * 1000), "<= 16.7 ms"))
            rows.append(("CPU during an unanswered timer", "%.2f %%" % (used / timer_length
                                                                       * 100), "<= 0.5 %"))
            rows.append(("wakeups during an unanswered timer",
                         "%.1f /s" % (switches / timer_length), "<= 30 /s"))
            rows.append(("unanswered timer length", "%.2f s" % timer_length, "15.0 .. 16.6 s"))
            if next_turn is not None:
                pause = next_turn - timer_end
                rows.append(("settlement pause", "%.2f s" % pause, "2 .. 3 s"))
                rows.append(("wakeups in the settlement pause", "%.1f /s" % (pause_switches
                                                                            / pause), ""))
            else:
                rows.append(("settlement pause", "not reached", "2 .. 3 s"))

            display.keys("Escape")
            wait_for_screen(display, play_again_prompt_shown(font), 20, "the play-again prompt")
            rows.append(("peak memory of a whole game",
                         "%.1f MiB" % (peak_memory_kib(game.process.pid) / 1024), ""))
            display.keys("k")
            game.wait(10)
        finally:
            game.close()
    rows.insert(3, ("key to screen, worst of %d" % len(samples), "%.1f ms" % (max(samples)
                                                                          * 1000), ""))
    return rows


def full_queue_rows(binary, probe_path):
    """4500 keys typed during the settlement pause: CPU while they wait, then SIGTERM."""
    probe = Probe(probe_path)
    with Display() as display, Workspace() as workspace:
        write_small_content(workspace)
        game = Game(binary, workspace.content, game_env(display.env()))
        try:
            wait_for_screen(display, count_question_shown(Font()), 30, "the count question")
            display.keys("2", "t", "Return", "c", "Return", "5", "Return", "1")
            if probe.wait_pixel(display, 479, BAR_Y, 3, timeout=15) is None:
                raise TestFailure("the answer bar never appeared")
            display.keys("1")
            probe.flood(display, "x", 4500)
            before = cpu_seconds(game.process.pid)
            time.sleep(0.5)
            used = cpu_seconds(game.process.pid) - before
            asked = time.monotonic()
            game.signal(signal.SIGTERM)
            game.wait(10)
            took = time.monotonic() - asked
        finally:
            game.close()
    return [("CPU with a full key queue", "%.0f %%" % (used / 0.5 * 100), ""),
            ("SIGTERM to exit, full key queue", "%.0f ms" % (took * 1000), "<= 500 ms")]


def resize_storm_rows(binary, probe_path):
    """The unanswered timer while the window is resized about 220 times a second."""
    probe = Probe(probe_path)
    with Display() as display, Workspace() as workspace:
        write_small_content(workspace)
        game = Game(binary, workspace.content, game_env(display.env()))
        try:
            wait_for_screen(display, count_question_shown(Font()), 30, "the count question")
            display.keys("2", "t", "Return", "c", "Return", "5", "Return", "1")
            bar = probe.wait_pixel(display, 479, BAR_Y, 3, timeout=15)
            if bar is None:
                raise TestFailure("the answer bar never appeared")
            storm = probe.resize_storm(display, 220, 20)
            end = probe.wait_pixel(display, 479, BAR_Y, 0, timeout=30)
            resizes = int(storm.communicate(timeout=30)[0].decode().strip() or 0)
        finally:
            game.close()
    if end is None:
        return [("unanswered timer, resize storm", "never ended", "15.0 .. 16.6 s")]
    return [("unanswered timer, %d resizes/s" % (resizes // 20), "%.2f s" % (end - bar),
             "15.0 .. 16.6 s")]


def selection_rows(bench):
    """Subject-and-question selection over a 32767-question file, from the content benchmark."""
    if not bench or not os.path.exists(bench):
        return []
    out = subprocess.run([bench, "--benchmark_filter=BM_ChooseSubjectAndQuestion",
                          "--benchmark_format=json"], capture_output=True, text=True,
                         timeout=300, check=True).stdout
    rows = []
    for run in json.loads(out)["benchmarks"]:
        odds = run["name"].rsplit("/", 1)[-1]
        rows.append(("selection over 32767 questions, odds 1:%s" % odds,
                     "%.1f %s" % (run["real_time"], run["time_unit"]), "< 50 ms"))
    return rows


def main(argv):
    rows = measure(argv[1], argv[2])
    rows += full_queue_rows(argv[1], argv[2])
    rows += resize_storm_rows(argv[1], argv[2])
    rows += selection_rows(argv[3] if len(argv) > 3 else None)
    width = max(len(r[0]) for r in rows)
    print("%-*s  %12s  %s" % (width, "figure", "measured", "bound"))
    for name, value, bound in rows:
        print("%-*s  %12s  %s" % (width, name, value, bound))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
