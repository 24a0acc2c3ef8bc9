"""The real window at the play-again prompt: its text and place, k and f, a break request,
and a start without a display."""

import contextlib
import os
import signal
import subprocess
import sys

from e2e_support import (BGI_LINE, COUNT_QUESTION, PALETTE, Display, Font, Game, Workspace,
                         check, check_ended_by_break, count_question_shown, frame_shown_at,
                         game_env, play_again_prompt_shown, region_mismatch,
                         right_aligned_text_mismatch, run_cases, running_game, wait_for_screen,
                         write_small_content)

START_TIMEOUT = 30  # the sanitizer build starts slowly


@contextlib.contextmanager
def at_play_again_prompt(ctx, font):
    """A game whose registration was abandoned with Esc, waiting at the play-again prompt."""
    with running_game(ctx, font) as (display, _, game):
        display.keys("Escape")
        wait_for_screen(display, play_again_prompt_shown(font), 20, "the play-again prompt")
        yield display, game


def prompt_and_k(ctx):
    font = Font()
    with at_play_again_prompt(ctx, font) as (display, game):
        display.keys("k")
        status = game.wait(10)
        check(status == 0, "k ended with status %d" % status)
        check(game.output() == b"", "standard output: %r" % game.output())


def capital_k(ctx):
    with at_play_again_prompt(ctx, Font()) as (display, game):
        display.keys("shift+k")
        check(game.wait(10) == 0, "K did not end with status 0")


def f_starts_a_new_game(ctx):
    font = Font()
    with at_play_again_prompt(ctx, font) as (display, game):
        display.keys("f")
        wait_for_screen(display, count_question_shown(font), 10, "the registration of a new game")
        check(game.running(), "the game ended after f")
        display.keys("Escape")
        wait_for_screen(display, play_again_prompt_shown(font), 20, "the play-again prompt")
        display.keys("k")
        check(game.wait(10) == 0, "k after the second game did not end with status 0")


def break_request_at_prompt(ctx):
    with at_play_again_prompt(ctx, Font()) as (display, game):
        display.keys("ctrl+Pause")
        check_ended_by_break(game, 10, "Ctrl+Break")


def sigterm_at_prompt(ctx):
    with at_play_again_prompt(ctx, Font()) as (_, game):
        game.signal(signal.SIGTERM)
        check_ended_by_break(game, 5, "SIGTERM")


def close_window_at_prompt(ctx):
    with at_play_again_prompt(ctx, Font()) as (display, game):
        check(ctx.probe.close_window(display) is not None, "no window titled Himur")
        check_ended_by_break(game, 5, "closing the window")


def hebrew_desktop_layout(ctx):
    """With the Israeli layout on the desktop, the physical keys still send Latin bytes."""
    font = Font()
    with Display() as display, Workspace() as workspace:
        subprocess.run(["setxkbmap", "-layout", "il"], env=display.env(), check=True,
                       timeout=20)
        write_small_content(workspace)
        game = Game(ctx.binary, workspace.content, game_env(display.env()))
        try:
            wait_for_screen(display, count_question_shown(font), START_TIMEOUT,
                            "the player-count question")
            ctx.probe.press_keycode(display, 9)  # Esc
            wait_for_screen(display, play_again_prompt_shown(font), 20, "the play-again prompt")
            ctx.probe.press_keycode(display, 45)  # the K key, lamed in the Israeli layout
            status = game.wait(10)
            check(status == 0, "the K key ended with status %d" % status)
        finally:
            game.close()


def scaled_window(ctx):
    """On a 1280x1024 desktop the window is 1280x960, centred, every pixel a 2x2 block."""
    font = Font()
    with Display(1280, 1024) as display, Workspace() as workspace:
        write_small_content(workspace)
        game = Game(ctx.binary, workspace.content, game_env(display.env()))
        try:
            origin = (0, 32)

            def prompt_scaled(shot):
                return right_aligned_text_mismatch(shot, font, 500, 180, COUNT_QUESTION,
                                                   scale=2, origin=origin)
            wait_for_screen(display, prompt_scaled, START_TIMEOUT, "the scaled count question")
            shot = display.screenshot()
            # The frame's outer band (colour 17, blue) begins at screen pixel 1: window
            # pixels 2 and 3; screen pixel 0 stays black.
            blocks = [shot.at(x, y) for x in (2, 3, 1276, 1277) for y in (34, 35)]
            check(all(b == PALETTE[1] for b in blocks), "frame band blocks: %s" % blocks)
            check(shot.at(1, 33) == PALETTE[0], "screen pixel (0, 0) is not black")
            display.keys("Escape")
        finally:
            game.close()


def letterboxed_when_resized(ctx):
    """A window made wider than the screen's shape shows it centred with black beside it."""
    font = Font()
    with Display(1280, 1024) as display, Workspace() as workspace:
        write_small_content(workspace)
        game = Game(ctx.binary, workspace.content, game_env(display.env()))
        try:
            wait_for_screen(display, frame_shown_at((2, 34)), START_TIMEOUT, "the window")
            subprocess.run(["xdotool", "search", "--name", "^Himur$", "windowsize", "1280",
                            "480"], env=display.env(), check=True, timeout=20)
            # 1280x480 at (0, 32): the screen at scale 1, from x 320, black on both sides.
            origin = (320, 32)

            def letterboxed(shot):
                return (right_aligned_text_mismatch(shot, font, 500, 180, COUNT_QUESTION,
                                                    origin=origin)
                        or (None if shot.at(321, 33) == PALETTE[1] else "no frame at x 321")
                        or region_mismatch(shot, 0, 32, 319, 511, 0)
                        or region_mismatch(shot, 960, 32, 1279, 511, 0))
            wait_for_screen(display, letterboxed, 20, "the letterboxed screen")
        finally:
            game.close()


def f11_full_screen(ctx):
    """F11 fills the 800x600 desktop with the screen (scaled 1.25) and F11 again puts the
    640x480 window back in the middle."""
    font = Font()
    with Display(800, 600) as display, Workspace() as workspace:
        write_small_content(workspace)
        game = Game(ctx.binary, workspace.content, game_env(display.env()))
        try:
            def question_at(origin):
                def condition(shot):
                    return right_aligned_text_mismatch(shot, font, 500, 180, COUNT_QUESTION,
                                                       origin=origin)
                return condition
            wait_for_screen(display, question_at((80, 60)), START_TIMEOUT, "the window")
            display.keys("F11")
            # Screen pixel 1 (the frame's blue outer band) covers root pixels 2 and 3 of 800.
            wait_for_screen(display, frame_shown_at((2, 2)), 20, "the full screen")
            shot = display.screenshot()
            # The last screen pixel (639, 479) is in the frame's second band (colour 18, green).
            check(shot.at(799, 599) == PALETTE[2], "the full screen does not reach the corner")
            display.keys("F11")
            wait_for_screen(display, question_at((80, 60)), 20, "the window again")
            check(game.running(), "the game ended")
        finally:
            game.close()


def no_display(ctx):
    """No display and no XDG_RUNTIME_DIR, as on a server or in CI: the documented line alone,
    without the line the Wayland library prints when asked for a display it cannot reach."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}
    with Workspace() as workspace:
        write_small_content(workspace)
        result = subprocess.run([ctx.binary], cwd=workspace.content, env=game_env(env),
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=60)
    check(result.returncode == 1, "status %d" % result.returncode)
    check(result.stdout == BGI_LINE, "standard output: %r" % result.stdout)
    check(b"XDG_RUNTIME_DIR" not in result.stderr, "standard error: %r" % result.stderr)


CASES = {
    "prompt_and_k": prompt_and_k,
    "capital_k": capital_k,
    "f_starts_a_new_game": f_starts_a_new_game,
    "break_request_at_prompt": break_request_at_prompt,
    "sigterm_at_prompt": sigterm_at_prompt,
    "close_window_at_prompt": close_window_at_prompt,
    "hebrew_desktop_layout": hebrew_desktop_layout,
    "scaled_window": scaled_window,
    "letterboxed_when_resized": letterboxed_when_resized,
    "f11_full_screen": f11_full_screen,
    "no_display": no_display,
}

if __name__ == "__main__":
    sys.exit(run_cases(CASES, sys.argv))
