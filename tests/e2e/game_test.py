"""Whole games on the real window: Esc at every prompt, a break during the answer timer,
the winner's tones, no writes, content files that stop the game with their report, and the
offer of a quiz of fewer than four subjects."""

import os
import re
import signal
import statistics
import struct
import sys
import tempfile
import time

from e2e_support import (BREAK_REPORT, Display, Font, Workspace, bar_shown, check, cp862,
                         count_question_shown, lines, name_keys, play_again_prompt_shown,
                         region_mismatch, right_aligned_text_mismatch, run_cases, running_game,
                         stake_keys, started_game, wait_for_screen, write_small_content)

TWO_PLAYERS = name_keys(["t", "c"])  # the Hebrew letters alef and bet

# --- Esc at each prompt, then the play-again prompt --------------------------------------

# Keys typed before Esc; the game queues them, so they go in at once.
ESC_STAGES = {
    "count": [],
    "name": ["2", "t"],
    "stake": TWO_PLAYERS,
    "subject": TWO_PLAYERS + stake_keys(5),
    "timer": TWO_PLAYERS + stake_keys(5) + ["1"],
}


def esc_at(stage):
    def case(ctx):
        font = Font()
        with running_game(ctx, font) as (display, _, game):
            if ESC_STAGES[stage]:
                display.keys(*ESC_STAGES[stage])
            if stage == "timer":
                wait_for_screen(display, bar_shown, 15, "the answer bar")
            display.keys("Escape")
            wait_for_screen(display, play_again_prompt_shown(font), 20,
                            "the play-again prompt after Esc at the %s" % stage)
            # After Esc the first key decides: f starts a new game...
            display.keys("f")
            wait_for_screen(display, count_question_shown(font), 10, "a new game")
            display.keys("Escape")
            wait_for_screen(display, play_again_prompt_shown(font), 20,
                            "the play-again prompt of the second game")
            # ...and any other key ends the program.
            display.keys("j")
            status = game.wait(10)
            check(status == 0, "status %d" % status)
            check(game.output() == b"", "standard output: %r" % game.output())
    return case


# --- Ending the program during the answer timer -------------------------------------------

def stop_during_timer(how):
    def case(ctx):
        font = Font()
        # The half second is the game's; the leak check at exit is not timed.
        with running_game(ctx, font, extra_env={"ASAN_OPTIONS": "detect_leaks=0"}) as (
                display, _, game):
            display.keys(*(TWO_PLAYERS + stake_keys(5) + ["1"]))
            wait_for_screen(display, bar_shown, 15, "the answer bar")
            time.sleep(1)
            if how == "sigterm":
                asked = time.monotonic()
                game.signal(signal.SIGTERM)
            else:
                asked = ctx.probe.close_window(display)
                check(asked is not None, "no window titled Himur")
            status = game.wait(5)
            took = time.monotonic() - asked
            check(status == 255, "status %d" % status)
            check(game.output() == BREAK_REPORT, "standard output: %r" % game.output())
            check(took <= 0.5, "the program took %.2f s to end" % took)
    return case


# --- A whole game with a winner -------------------------------------------------------------

# Player 1 stakes everything and lets the time run out: bankrupt, so player 2 is the last one
# left and is announced with the tones.
BANKRUPT_FIRST_PLAYER = TWO_PLAYERS + stake_keys(1000) + ["1"]


def play_to_winner(ctx, display, workspace, font, audio_file=None, wrapper=(), extra_env=None):
    game = started_game(ctx, display, workspace, font, audio_file, wrapper, extra_env)
    try:
        display.keys(*BANKRUPT_FIRST_PLAYER)
        # Timer (about 16.5 s), settlement pause, winner screen with its tones.
        wait_for_screen(display, play_again_prompt_shown(font), 60, "the play-again prompt")
        display.keys("k")
        status = game.wait(20)
        check(status == 0, "status %d" % status)
    except BaseException:
        game.close()
        raise
    game.close()
    return game


def read_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    return struct.unpack("<%dh" % (len(data) // 2), data[:len(data) // 2 * 2])


def tone_segments(samples, rate, window_s=0.05):
    """(frequency, seconds) runs: each window's frequency from its sign changes, 0 when
    silent; neighbouring windows within 10 % of a run's median join it, and a run's
    frequency is the median of its windows (a window across a change of tone is an outlier)."""
    window = int(rate * window_s)
    runs = []  # lists of window frequencies
    for start in range(0, len(samples) - window + 1, window):
        chunk = samples[start:start + window]
        if max(abs(v) for v in chunk) == 0:
            hz = 0
        else:
            changes = sum(1 for a, b in zip(chunk, chunk[1:]) if (a >= 0) != (b >= 0))
            hz = changes / 2 / window_s
        if runs:
            median = statistics.median(runs[-1])
            if abs(median - hz) <= 0.1 * max(hz, median, 1):
                runs[-1].append(hz)
                continue
        runs.append([hz])
    return [[statistics.median(run), len(run) * window_s] for run in runs]


def winner_tones(ctx):
    font = Font()
    with Display() as display, Workspace() as workspace:
        write_small_content(workspace)
        audio = os.path.join(workspace.root, "audio.raw")
        play_to_winner(ctx, display, workspace, font, audio_file=audio)
        samples = read_samples(audio)
    check(len(samples) > 0, "no audio written")
    # The square wave is written as 16-bit mono at 44100 Hz.
    runs = [r for r in tone_segments(samples, 44100) if r[1] >= 0.1]
    tones = [round(hz) for hz, _ in runs if hz > 0]
    expected = [500, 1000, 5000, 10000]
    check(len(tones) == 4 and all(abs(t - e) <= 0.05 * e for t, e in zip(tones, expected)),
          "tones heard: %s" % runs)
    check(runs[-1][0] == 0, "no silence after the tones: %s" % runs)
    print("tones: %s" % ", ".join("%.0f Hz %.2f s" % (hz, s) for hz, s in runs))


def no_writes(ctx):
    font = Font()
    with Display() as display, Workspace() as workspace:
        write_small_content(workspace)
        trace = os.path.join(workspace.root, "trace.txt")
        play_to_winner(ctx, display, workspace, font,
                       wrapper=["strace", "-f", "-qq", "-e", "trace=open,openat,openat2,creat",
                                "-o", trace],
                       # The leak check cannot run under a tracer.
                       extra_env={"ASAN_OPTIONS": "detect_leaks=0"})
        with open(trace) as f:
            opens = f.read().splitlines()
    writing = [line for line in opens
               if re.search(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(", line)
               and "/dev/" not in line and "= -1" not in line]
    check(not writing, "files opened for writing: %s" % writing[:5])
    check(any("subject.dat" in line for line in opens), "the trace saw no content read")


# --- Playing turns by what the screen shows ------------------------------------------------

from e2e_support import cp862, right_aligned_text_mismatch  # noqa: E402

QUESTION_NUMBERS = (1, 2, 3)
WINNER_IS = cp862("...:אוה חצנמהו")
LETTERS = {"t": cp862("א"), "c": cp862("ב"), "d": cp862("ג")}


def shown(shot, font, x, y, text):
    return right_aligned_text_mismatch(shot, font, x, y, text) is None


def bet_prompt_for(font, key):
    """The stake prompt ends with the current player's name, right-aligned at (550, 80)."""
    def condition(shot):
        mismatch = right_aligned_text_mismatch(shot, font, 550, 80, LETTERS[key])
        return None if mismatch is None else "stake prompt of %s: %s" % (key, mismatch)
    return condition


def offered_odds(display, font):
    """The odds of the four subjects on offer, rows 1..4."""
    def condition(shot):
        odds = [next((k for k in (1, 2, 3) if shown(shot, font, 200, 60 + 20 * row,
                                                    ("1:%d" % k).encode())), None)
                for row in (1, 2, 3, 4)]
        return None if None not in odds else "odds not all shown: %s" % odds
    shot = wait_for_screen(display, condition, 15, "the subject offer")
    return [next(k for k in (1, 2, 3) if shown(shot, font, 200, 60 + 20 * row,
                                               ("1:%d" % k).encode())) for row in (1, 2, 3, 4)]


def answer_row(display, font):
    """The row holding the right answer of the question on screen."""
    def find(shot):
        for n in QUESTION_NUMBERS:
            if shown(shot, font, 600, 60, cp862("?%d הלאש" % n)):
                for row in (1, 2, 3, 4):
                    text = cp862("%d הבושת" % n) + (" .%d" % row).encode()
                    if shown(shot, font, 516, 60 + 20 * row, text):
                        return row
        return None
    holder = {}

    def condition(shot):
        if bar_shown(shot) is not None:
            return "no answer bar yet"
        holder["row"] = find(shot)
        return None if holder["row"] is not None else "no right answer found on screen"
    wait_for_screen(display, condition, 15, "the question with its answers")
    return holder["row"]


def play_turn(display, font, player_key, stake, right, best=False):
    """One turn: checks whose turn it is, stakes, picks a subject (the first, or the one at
    the best odds) and answers; returns the odds taken."""
    wait_for_screen(display, bet_prompt_for(font, player_key), 20,
                    "the turn of player %s" % player_key)
    display.keys(*stake_keys(stake))
    odds = offered_odds(display, font)
    row = max(range(1, 5), key=lambda r: odds[r - 1]) if best else 1
    display.keys(str(row))
    correct = answer_row(display, font)
    display.keys(str(correct if right else correct % 4 + 1))
    return odds[row - 1]


def winner_shown(font, key):
    def condition(shot):
        return (right_aligned_text_mismatch(shot, font, 500, 200, WINNER_IS)
                or right_aligned_text_mismatch(shot, font, 380, 200, LETTERS[key]))
    return condition


def three_players_middle_bankrupt(ctx):
    font = Font()
    with running_game(ctx, font) as (display, _, game):
        display.keys(*name_keys(["t", "c", "d"]))
        play_turn(display, font, "t", 1, right=True)
        play_turn(display, font, "c", 1000, right=False)  # the middle slot goes bankrupt
        gimel = 1000 + 5 * play_turn(display, font, "d", 5, right=True)  # passes the gap
        play_turn(display, font, "t", 5, right=False)  # alef keeps money: alef - 5
        play_turn(display, font, "d", gimel, right=False)  # now alef is the last one
        wait_for_screen(display, winner_shown(font, "t"), 20, "alef announced as winner")
        wait_for_screen(display, play_again_prompt_shown(font), 20, "the play-again prompt")
        display.keys("k")
        check(game.wait(10) == 0, "k did not end the game with status 0")


def winner_tones_without_a_sound_card(ctx):
    """The winner's tones through ALSA where the machine has no sound card: no sound, and
    standard error holds nothing but the program's own words (here none)."""
    font = Font()
    with running_game(ctx, font, extra_env={"SDL_AUDIODRIVER": "alsa"}) as (display, _, game):
        display.keys(*name_keys(["t", "c"]))
        play_turn(display, font, "t", 1000, right=False)
        wait_for_screen(display, winner_shown(font, "c"), 20, "bet announced as winner")
        wait_for_screen(display, play_again_prompt_shown(font), 20, "the play-again prompt")
        display.keys("k")
        check(game.wait(10) == 0, "k did not end the game with status 0")
        check(game.errors() == b"", "standard error: %r" % game.errors()[:300])


def million_wins(ctx):
    font = Font()
    with running_game(ctx, font) as (display, _, game):
        display.keys(*name_keys(["t", "c"]))
        balance = 1000
        while balance < 1000000:
            odds = play_turn(display, font, "t", balance, right=True, best=True)
            balance += odds * balance
            if balance >= 1000000:
                break
            play_turn(display, font, "c", 1, right=True)
        wait_for_screen(display, winner_shown(font, "t"), 20, "alef announced as winner")
        wait_for_screen(display, play_again_prompt_shown(font), 20, "the play-again prompt")
        display.keys("k")
        check(game.wait(10) == 0, "k did not end the game with status 0")


# --- Content that stops the game ------------------------------------------------------------

REPORT = re.compile(rb"Runtime error (\d{3}) at [0-9A-F]{4}:[0-9A-F]{4}\.\r\n")


def stopped_by_content(prepare, code, keys):
    def case(ctx):
        font = Font()
        with running_game(ctx, font, prepare) as (display, _, game):
            display.keys(*keys)
            status = game.wait(30)
            out = game.output()
            match = REPORT.fullmatch(out)
            check(match is not None, "standard output: %r" % out)
            check(int(match.group(1)) == code, "report of code %s" % match.group(1))
            check(status == code, "status %d" % status)
    return case


def remove(*names):
    def prepare(workspace):
        for name in names:
            os.remove(os.path.join(workspace.content, name))
    return prepare


def bad_subject_count(workspace):
    workspace.write("subject.dat", lines("12x", "a.dat", "היירוטסיה"))


TO_SUBJECT_OFFER = TWO_PLAYERS + stake_keys(5)

# --- A quiz of two subjects ----------------------------------------------------------------

TWO_TITLES = ["היירוטסיה", "עדמ"]


def two_titles(workspace):
    workspace.write("subject.dat", lines(2, "a.dat", TWO_TITLES[0], "b.dat", TWO_TITLES[1]))


def fewer_titles_offer(ctx):
    """Two titles: the offer has their two rows and no more, keys 3 and 4 are passed over,
    and the key of row 2 plays that subject."""
    font = Font()
    with running_game(ctx, font, two_titles) as (display, _, game):
        display.keys(*TO_SUBJECT_OFFER)
        order = []

        def offer_shown(shot):
            last = "no order"
            for titles in (TWO_TITLES, TWO_TITLES[::-1]):
                rows = [cp862(t) + b" ." + str(k + 1).encode() for k, t in enumerate(titles)]
                last = (right_aligned_text_mismatch(shot, font, 516, 80, rows[0])
                        or right_aligned_text_mismatch(shot, font, 516, 100, rows[1]))
                if last is None:
                    order[:] = titles
                    # Rows 3 and 4, titles and odds, stay blank.
                    return region_mismatch(shot, 12, 120, 600, 147, 0)
            return "offer rows: " + last

        wait_for_screen(display, offer_shown, 20, "an offer of two rows")
        display.keys("3", "4", "2")
        heading = cp862(order[1])
        centred = 300 + 4 * len(heading)
        wait_for_screen(display,
                        lambda shot: right_aligned_text_mismatch(shot, font, centred, 40, heading),
                        20, "the question screen of row 2's subject")
        display.keys("Escape")
        wait_for_screen(display, play_again_prompt_shown(font), 20, "the play-again prompt")
        display.keys("k")
        check(game.wait(10) == 0, "k did not end the game with status 0")


CASES = {
    "three_players_middle_bankrupt": three_players_middle_bankrupt,
    "million_wins": million_wins,
    "winner_tones_without_a_sound_card": winner_tones_without_a_sound_card,
    "esc_at_count": esc_at("count"),
    "esc_at_name": esc_at("name"),
    "esc_at_stake": esc_at("stake"),
    "esc_at_subject": esc_at("subject"),
    "esc_during_timer": esc_at("timer"),
    "sigterm_during_timer": stop_during_timer("sigterm"),
    "close_during_timer": stop_during_timer("close"),
    "winner_tones": winner_tones,
    "no_writes": no_writes,
    "missing_subject_index": stopped_by_content(remove("subject.dat"), 2, TO_SUBJECT_OFFER),
    "missing_question_file": stopped_by_content(remove("a.dat", "b.dat", "c.dat", "d.dat"), 2,
                                                TO_SUBJECT_OFFER + ["1"]),
    "bad_count_line": stopped_by_content(bad_subject_count, 106, TO_SUBJECT_OFFER),
    "fewer_titles_offer": fewer_titles_offer,
}

if __name__ == "__main__":
    sys.exit(run_cases(CASES, sys.argv))
