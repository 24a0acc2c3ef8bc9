"""Support for the real-window tests: a private Xvfb display, the game process in its own
content folder, screenshots read from XWD, and the expected text drawn from the console font."""

import contextlib
import gzip
import os
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time

FONT_PATH = "/usr/share/consolefonts/Hebrew-VGA8.psf.gz"
HERE = os.path.dirname(os.path.abspath(__file__))
LSAN_SUPPRESSIONS = os.path.join(HERE, "..", "lsan.supp")

PALETTE = [
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
]

# What the game writes when a window could not be opened, and on a break request.
BGI_LINE = b"BGI Error: Graphics not initialized (use InitGraph)\n"
BREAK_REPORT = b"^C\n"


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def cp862(text):
    """The CP862 bytes of a text written in visual order: Hebrew letters to 0x80..0x9A."""
    out = bytearray()
    for ch in text:
        code = ord(ch)
        if 0x5D0 <= code <= 0x5EA:
            out.append(0x80 + code - 0x5D0)
        elif code < 0x80:
            out.append(code)
        else:
            raise ValueError("not a CP862 character: %r" % ch)
    return bytes(out)


# --- The font -----------------------------------------------------------------------------

class Font:
    """The 8x8 glyphs of the PSF1 console font, looked up by CP862 byte."""

    def __init__(self, path=FONT_PATH):
        data = gzip.open(path).read()
        if data[0:2] != b"\x36\x04":
            raise ValueError("not a PSF1 font: " + path)
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        by_code_point = {}
        if mode & 2:
            pos = 4 + count * height
            for index in range(count):
                in_sequence = False
                while True:
                    (value,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if value == 0xFFFF:
                        break
                    if value == 0xFFFE:
                        in_sequence = True
                    elif not in_sequence:
                        by_code_point.setdefault(value, glyphs[index])
        self.height = height
        self.by_byte = {}
        for byte in range(256):
            if 32 <= byte <= 126:
                code_point = byte
            elif 128 <= byte <= 154:
                code_point = 0x5D0 + byte - 128
            else:
                continue
            if code_point in by_code_point:
                self.by_byte[byte] = by_code_point[code_point]

    def text_pixels(self, text_bytes):
        """Rows of booleans: the glyph pixels of the text, 8 pixels a character."""
        rows = []
        for row in range(8):
            line = []
            for byte in text_bytes:
                bits = self.by_byte.get(byte, bytes(8))[row]
                line.extend(bool(bits & (0x80 >> col)) for col in range(8))
            rows.append(line)
        return rows


# --- Screenshots --------------------------------------------------------------------------

class Screenshot:
    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # list of rows of 0xRRGGBB

    def at(self, x, y):
        return self.pixels[y][x]


def parse_xwd(data):
    """A ZPixmap XWD dump of a TrueColor screen, 24 or 32 bits a pixel."""
    header = struct.unpack_from(">25I", data, 0)
    (header_size, _version, pixmap_format, _depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class, red_mask,
     green_mask, blue_mask, _bits_per_rgb, _map_entries, ncolors) = header[:20]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError("unexpected XWD format %d/%d" % (pixmap_format, bits_per_pixel))
    offset = header_size + ncolors * 12
    step = bits_per_pixel // 8
    shifts = [(mask, (mask & -mask).bit_length() - 1) for mask in (red_mask, green_mask, blue_mask)]
    rows = []
    for y in range(height):
        base = offset + y * bytes_per_line
        line = data[base:base + width * step]
        row = []
        for x in range(width):
            raw = line[x * step:(x + 1) * step]
            value = int.from_bytes(raw, "little" if byte_order == 0 else "big")
            r, g, b = ((value & mask) >> shift for mask, shift in shifts)
            row.append((r << 16) | (g << 8) | b)
        rows.append(row)
    return Screenshot(width, height, rows)


# --- The display and the game -------------------------------------------------------------

class Display:
    """A private Xvfb of 640x480x24 on a display number it picks itself."""

    def __init__(self, width=640, height=480):
        self.width = width
        self.height = height
        self.process = None
        self.name = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
                pass_fds=[write_end], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL, start_new_session=True)
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + 20
            while not number.endswith(b"\n"):
                remaining = deadline - time.monotonic()
                check(remaining > 0, "Xvfb did not report its display number")
                ready, _, _ = select.select([read_end], [], [], remaining)
                if ready:
                    chunk = os.read(read_end, 16)
                    check(chunk, "Xvfb ended before it reported its display number")
                    number += chunk
            self.name = ":" + number.decode().strip()
        except BaseException:
            self.close()
            raise
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)
        return self

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        return env

    def screenshot(self):
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), check=True,
                              stdout=subprocess.PIPE, timeout=20).stdout
        return parse_xwd(data)

    def keys(self, *names, delay_ms=30):
        """Types keys by X keysym name (k, F, Escape, Return, ctrl+Pause) into the focus."""
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms)] + list(names),
                       env=self.env(), check=True, timeout=20)

    def close(self):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=5)

    def __exit__(self, *exc):
        self.close()
        return False


def game_env(base_env, audio_file=None):
    env = dict(base_env)
    if "LSAN_OPTIONS" not in env:
        env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % LSAN_SUPPRESSIONS
    if audio_file is None:
        env["SDL_AUDIODRIVER"] = "dummy"
    else:
        env["SDL_AUDIODRIVER"] = "disk"
        env["SDL_DISKAUDIOFILE"] = audio_file
    return env


class Game:
    """The real himur, started in a content folder with its output captured."""

    def __init__(self, binary, folder, env, wrapper=()):
        self.stdout_path = os.path.join(folder, "..", "stdout.txt")
        self.stderr_path = os.path.join(folder, "..", "stderr.txt")
        self._stdout = open(self.stdout_path, "wb")
        self._stderr = open(self.stderr_path, "wb")
        self.process = subprocess.Popen(list(wrapper) + [binary], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                        stdout=self._stdout, stderr=self._stderr)

    def wait(self, timeout):
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("himur did not end within %.1f s" % timeout)
        return status

    def running(self):
        return self.process.poll() is None

    def output(self):
        self._stdout.flush()
        with open(self.stdout_path, "rb") as f:
            return f.read()

    def errors(self):
        self._stderr.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read()

    def signal(self, number):
        if self.running():
            self.process.send_signal(number)

    def close(self):
        if self.running():
            self.process.kill()
            self.process.wait(timeout=10)
        self._stdout.close()
        self._stderr.close()


class Workspace:
    """A temporary folder holding the content folder and the captured output."""

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="himur-e2e-")
        self.content = os.path.join(self.root, "content")
        os.mkdir(self.content)
        return self

    def write(self, name, data):
        with open(os.path.join(self.content, name), "wb") as f:
            f.write(data)

    def __exit__(self, *exc):
        shutil.rmtree(self.root, ignore_errors=True)
        return False


# --- Looking at the screen ----------------------------------------------------------------

def right_aligned_text_mismatch(shot, font, x, y, text_bytes, colour=7, background=0,
                                scale=1, origin=(0, 0)):
    """None when the text is drawn right-aligned at (x, y) as the game draws it on a blank
    background, else a description of the first pixel that differs. A window shown at a
    whole scale at `origin` of the root window is compared block by block."""
    left = x - 8 * (len(text_bytes) - 1)
    pixels = font.text_pixels(text_bytes)
    for row in range(8):
        for col, lit in enumerate(pixels[row]):
            want = PALETTE[colour] if lit else PALETTE[background]
            for dy in range(scale):
                for dx in range(scale):
                    px = origin[0] + (left + col) * scale + dx
                    py = origin[1] + (y + row) * scale + dy
                    if not (0 <= px < shot.width and 0 <= py < shot.height):
                        continue
                    got = shot.at(px, py)
                    if got != want:
                        return "pixel (%d, %d) is #%06X, not #%06X" % (px, py, got, want)
    return None


def region_mismatch(shot, x1, y1, x2, y2, colour):
    for py in range(y1, y2 + 1):
        for px in range(x1, x2 + 1):
            if shot.at(px, py) != PALETTE[colour]:
                return "pixel (%d, %d) is #%06X, not #%06X" % (px, py, shot.at(px, py),
                                                                PALETTE[colour])
    return None


def wait_for_screen(display, condition, timeout, what):
    """Takes screenshots until condition(shot) returns None; fails with its last answer."""
    deadline = time.monotonic() + timeout
    last = "no screenshot taken"
    while time.monotonic() < deadline:
        shot = display.screenshot()
        last = condition(shot)
        if last is None:
            return shot
        time.sleep(0.05)
    raise TestFailure("%s not seen within %.0f s: %s" % (what, timeout, last))


class Probe:
    """The x11_probe helper: pixel waits, key-to-screen timing and window closing."""

    def __init__(self, path):
        self.path = path

    def _run(self, display, args, timeout):
        result = subprocess.run([self.path] + [str(a) for a in args], env=display.env(),
                                stdout=subprocess.PIPE, timeout=timeout)
        if result.returncode != 0:
            return None
        return float(result.stdout.decode().strip())

    def wait_pixel(self, display, x, y, colour, equal=True, timeout=20.0):
        """The monotonic time at which the pixel first is (or is not) the palette colour."""
        return self._run(display, ["wait", x, y, "%06X" % PALETTE[colour],
                                   "is" if equal else "not", int(timeout * 1000)], timeout + 5)

    def key_latency(self, display, keysym, x, y, w, h):
        """Seconds from a key press until the region shows a change; None if it never does."""
        return self._run(display, ["latency", keysym, x, y, w, h], 10)

    def press_keycode(self, display, keycode):
        """Presses the physical key with that X keycode (9 Esc, 45 K with evdev codes)."""
        return self._run(display, ["press", keycode], 10)

    def close_window(self, display, title="Himur"):
        """Asks the window to close as a window manager would; the monotonic time of asking."""
        return self._run(display, ["close", title], 10)

    def destroy_window(self, display, title="Himur"):
        """Destroys the window from another client; the monotonic time of destroying it."""
        return self._run(display, ["destroy", title], 10)

    def flood(self, display, keysym, count):
        """Presses the key `count` times at once; the monotonic time the server had them."""
        return self._run(display, ["flood", keysym, count], 60)

    def resize_storm(self, display, per_second, seconds, title="Himur"):
        """Starts resizing the window at that rate for that long; returns the running probe,
        whose standard output gives the number of resizes made."""
        return subprocess.Popen([self.path, "resize", title, str(per_second),
                                 str(int(seconds * 1000))], env=display.env(),
                                stdout=subprocess.PIPE)


class Context:
    def __init__(self, binary, probe):
        self.binary = binary
        self.probe = Probe(probe)


def run_cases(cases, argv):
    """Runs the case named by argv[2] with the himur binary of argv[1] and the probe of
    argv[3]; with the one argument --list, prints the case names (for CMake)."""
    if argv[1:] == ["--list"]:
        print(";".join(cases))
        return 0
    context, name = Context(argv[1], argv[3]), argv[2]
    try:
        cases[name](context)
    except TestFailure as failure:
        print("FAIL %s: %s" % (name, failure))
        return 1
    print("PASS %s" % name)
    return 0


# --- Content ------------------------------------------------------------------------------

CRLF = b"\r\n"


def lines(*items):
    """A content file: each item a line (str in visual order, or int), CR LF ended."""
    out = b""
    for item in items:
        out += (str(item).encode() if isinstance(item, int) else cp862(item)) + CRLF
    return out


def write_question_file(workspace, name, questions):
    """questions: (level, question, answer) triples."""
    items = [len(questions)]
    for level, question, answer in questions:
        items += [level, question, answer]
    workspace.write(name, lines(*items))


def write_small_content(workspace):
    """Four subjects of three questions each (levels 1, 2, 3) and one remark per file."""
    subjects = [("a.dat", "היירוטסיה"), ("b.dat", "עדמ"), ("c.dat", "תוברת"), ("d.dat", "טרופס")]
    items = [len(subjects)]
    for file_name, title in subjects:
        items += [file_name, title]
        write_question_file(workspace, file_name, [
            (1, "?1 הלאש", "1 הבושת"),
            (2, "?2 הלאש", "2 הבושת"),
            (3, "?3 הלאש", "3 הבושת"),
            (0, "?4 הלאש", "4 הבושת"),
        ])
    workspace.write("subject.dat", lines(*items))
    workspace.write("true.dat", lines(1, "!ןוכנ"))
    workspace.write("false.dat", lines(1, "!תועט"))
    workspace.write("time.dat", lines(1, "!םייתסה ןמזה"))


# --- Steps shared by the tests ------------------------------------------------------------

PLAY_AGAIN_PROMPT = cp862("(ל/כ) ?קחשמ דוע קחשל הצור התא םאה")
COUNT_QUESTION = cp862("?שי םינקחש המכ")


def frame_shown(shot):
    """The window is up once the outermost band of the frame (colour 17, shown as 1) is."""
    got = shot.at(1, 1)
    return None if got == PALETTE[1] else "pixel (1, 1) is #%06X" % got


def frame_shown_at(point):
    """The frame's outer band (screen pixel 1, 1) at that point of the root window."""
    def condition(shot):
        got = shot.at(*point)
        return None if got == PALETTE[1] else "pixel %s is #%06X" % (point, got)
    return condition


def play_again_prompt_shown(font):
    def condition(shot):
        mismatch = right_aligned_text_mismatch(shot, font, 400, 200, PLAY_AGAIN_PROMPT)
        if mismatch is not None:
            return "play-again prompt: " + mismatch
        # Nothing else on its rows of the blanked playfield.
        left = 400 - 8 * (len(PLAY_AGAIN_PROMPT) - 1)
        return (region_mismatch(shot, 12, 190, left - 1, 215, 0)
                or region_mismatch(shot, 408, 190, 620, 215, 0)
                or region_mismatch(shot, left, 190, 407, 199, 0)
                or region_mismatch(shot, left, 208, 407, 215, 0))
    return condition


def count_question_shown(font):
    def condition(shot):
        mismatch = right_aligned_text_mismatch(shot, font, 500, 180, COUNT_QUESTION)
        return None if mismatch is None else "player-count question: " + mismatch
    return condition


# --- Driving a game -----------------------------------------------------------------------

BAR_Y = 404  # a row through the answer bar, x 330..480


def bar_shown(shot):
    """The whole answer bar is up: its last columns 479 (colour 179) and 480 (colour 180)."""
    if shot.at(479, BAR_Y) == PALETTE[3] and shot.at(480, BAR_Y) == PALETTE[4]:
        return None
    return "bar ends are #%06X #%06X" % (shot.at(479, BAR_Y), shot.at(480, BAR_Y))


def name_keys(names):
    """Keys that register the players: the count, then each name's Latin keys and Enter."""
    keys = [str(len(names))]
    for name in names:
        keys += list(name) + ["Return"]
    return keys


def stake_keys(stake):
    return list(str(stake)) + ["Return"]


def started_game(ctx, display, workspace, font, audio_file=None, wrapper=(), extra_env=None):
    """The game at its player-count question."""
    env = game_env(display.env(), audio_file)
    env.update(extra_env or {})
    game = Game(ctx.binary, workspace.content, env, wrapper=wrapper)
    try:
        wait_for_screen(display, frame_shown, 30, "the first frame")
        wait_for_screen(display, count_question_shown(font), 10, "the player-count question")
    except BaseException:
        game.close()
        raise
    return game


@contextlib.contextmanager
def running_game(ctx, font, prepare=None, **options):
    """A game under a display and content folder of its own, at its player-count question;
    `prepare` changes the small content first. Yields the display, the workspace and the
    game, and ends the game however the test ends."""
    with Display() as display, Workspace() as workspace:
        write_small_content(workspace)
        if prepare:
            prepare(workspace)
        game = started_game(ctx, display, workspace, font, **options)
        try:
            yield display, workspace, game
        finally:
            game.close()


def check_ended_by_break(game, timeout, what):
    """The game ended as a break request ends it: status 255 and "^C" on standard output."""
    status = game.wait(timeout)
    check(status == 255, "%s ended with status %d" % (what, status))
    check(game.output() == BREAK_REPORT, "standard output: %r" % game.output())
