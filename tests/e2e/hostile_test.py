"""The real window under floods, storms and ways of going away: a full key queue does not
hold up the end, signals, a destroyed window and a lost display end the game like a close at
once, and a storm of resizes does not stretch the answer timer."""

import signal
import socket
import subprocess
import sys
import time

from e2e_support import (BAR_Y, BREAK_REPORT, Display, Font, Game, Workspace, bar_shown, check,
                         check_ended_by_break, game_env, name_keys, run_cases, running_game,
                         stake_keys, wait_for_screen, write_small_content)

TO_ANSWER_TIMER = name_keys(["t", "c"]) + stake_keys(5) + ["1"]
FLOOD_KEYS = 4500  # more than the game's key buffer holds
AT_ONCE = 0.5  # seconds from asking to the end of the program


def check_ended_at_once(game, asked, what):
    status = game.wait(5)
    took = time.monotonic() - asked
    check(status == 255, "%s: status %d" % (what, status))
    check(game.output() == BREAK_REPORT, "%s: standard output %r" % (what, game.output()))
    check(game.errors() == b"", "%s: standard error %r" % (what, game.errors()))
    check(took <= AT_ONCE, "%s: the program took %.2f s to end" % (what, took))


def stop_with_full_key_queue(how):
    """Keys typed during the settlement pause fill the key buffer; the end comes at once."""
    def case(ctx):
        font = Font()
        # The time is the game's; the leak check at exit is not timed.
        with running_game(ctx, font, extra_env={"ASAN_OPTIONS": "detect_leaks=0"}) as (
                display, _, game):
            display.keys(*TO_ANSWER_TIMER)
            wait_for_screen(display, bar_shown, 15, "the answer bar")
            display.keys("1")
            check(ctx.probe.flood(display, "x", FLOOD_KEYS) is not None, "the flood failed")
            time.sleep(0.3)
            if how == "sigterm":
                asked = time.monotonic()
                game.signal(signal.SIGTERM)
            else:
                asked = ctx.probe.close_window(display)
                check(asked is not None, "no window titled Himur")
            check_ended_at_once(game, asked, how)
    return case


def signal_at_prompt(number):
    def case(ctx):
        with running_game(ctx, Font(), extra_env={"ASAN_OPTIONS": "detect_leaks=0"}) as (
                _, _, game):
            time.sleep(0.5)
            asked = time.monotonic()
            game.signal(number)
            check_ended_at_once(game, asked, signal.Signals(number).name)
    return case


def window_destroyed_at_prompt(ctx):
    """Another client destroys the window: the game ends as if it had been closed."""
    with running_game(ctx, Font(), extra_env={"ASAN_OPTIONS": "detect_leaks=0"}) as (
            display, _, game):
        time.sleep(0.5)
        asked = ctx.probe.destroy_window(display)
        check(asked is not None, "no window titled Himur")
        check_ended_at_once(game, asked, "the destroyed window")


def display_lost(moment):
    """The X server goes away (killed, as a crash or a lost session would end it), at a prompt
    or during the answer timer: the game ends as a break ends it, not with Xlib's status 1."""
    def case(ctx):
        font = Font()
        with running_game(ctx, font, extra_env={"ASAN_OPTIONS": "detect_leaks=0"}) as (
                display, _, game):
            if moment == "timer":
                display.keys(*TO_ANSWER_TIMER)
                wait_for_screen(display, bar_shown, 15, "the answer bar")
            time.sleep(0.3)
            asked = time.monotonic()
            display.process.kill()
            display.process.wait(timeout=5)
            status = game.wait(5)
            took = time.monotonic() - asked
            check(status == 255, "status %d" % status)
            check(game.output() == BREAK_REPORT, "standard output %r" % game.output())
            check(took <= AT_ONCE, "the program took %.2f s to end" % took)
    return case


def signal_during_start_up(number):
    """A display that accepts the connection and never answers holds the start-up inside the
    display library; a signal then still ends the program at once."""
    def case(ctx):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(4)
        display_number = listener.getsockname()[1] - 6000
        with Workspace() as workspace:
            write_small_content(workspace)
            env = game_env({"PATH": "/usr/bin:/bin", "ASAN_OPTIONS": "detect_leaks=0"})
            env["DISPLAY"] = "127.0.0.1:%d" % display_number
            game = Game(ctx.binary, workspace.content, env)
            try:
                listener.settimeout(30)
                connection, _ = listener.accept()
                time.sleep(0.5)
                check(game.running(), "the game ended before the display answered")
                asked = time.monotonic()
                game.signal(number)
                check_ended_at_once(game, asked, signal.Signals(number).name)
                connection.close()
            finally:
                game.close()
                listener.close()
    return case


def timer_under_resize_storm(ctx):
    """About 220 resizes a second through the whole answer timer: 150 steps of 11
    hundredths still take 15.0 to 16.6 s."""
    font = Font()
    with running_game(ctx, font) as (display, _, game):
        display.keys(*TO_ANSWER_TIMER)
        bar = ctx.probe.wait_pixel(display, 479, BAR_Y, 3, timeout=15)
        check(bar is not None, "the answer bar never appeared")
        storm = ctx.probe.resize_storm(display, 220, 20)
        try:
            end = ctx.probe.wait_pixel(display, 479, BAR_Y, 0, timeout=30)
            check(end is not None, "the answer timer never ran out")
            resizes = int(storm.communicate(timeout=30)[0].decode().strip() or 0)
        finally:
            if storm.poll() is None:
                storm.kill()
        check(resizes >= 3000, "only %d resizes in 20 s" % resizes)
        length = end - bar
        print("timer under a resize storm: %.2f s" % length)
        check(15.0 <= length <= 16.6, "the unanswered timer took %.2f s" % length)
        check(game.running(), "the game ended")


CASES = {
    "sigterm_with_full_key_queue": stop_with_full_key_queue("sigterm"),
    "close_with_full_key_queue": stop_with_full_key_queue("close"),
    "sighup_at_prompt": signal_at_prompt(signal.SIGHUP),
    "sigint_at_prompt": signal_at_prompt(signal.SIGINT),
    "window_destroyed_at_prompt": window_destroyed_at_prompt,
    "display_lost_at_prompt": display_lost("prompt"),
    "display_lost_during_timer": display_lost("timer"),
    "sigterm_during_start_up": signal_during_start_up(signal.SIGTERM),
    "sighup_during_start_up": signal_during_start_up(signal.SIGHUP),
    "timer_under_resize_storm": timer_under_resize_storm,
}

if __name__ == "__main__":
    sys.exit(run_cases(CASES, sys.argv))
