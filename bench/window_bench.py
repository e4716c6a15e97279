#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Torvane authors
"""Figures taken from the real window: the app's own binary on its own Xvfb, driven with X key events
(XTest), each keystroke timed to the frame that shows its result.

The app writes one line per frame it hands to the screen when TORVANE_PAINT_PROBE names a file
descriptor (src/ui/paint_probe.h): the time after the flush and the named widgets it painted. A
keystroke's time runs from just before its key press is sent to the last frame, before the window goes
quiet, that painted the widget showing the result (the list for a search, the status line for a save).
Both clocks are CLOCK_MONOTONIC.

The app finds its home through the user database, never through $HOME, so each run gets a private
mount namespace in which a scratch home is bind-mounted over the user's home directory; the app is
started only once a marker file proves the scratch home is the one in place. The user's own ~/.ssh is
never read or written.

Scenarios (the inputs come from the generators in bench/):
  start      exec to first frame with an empty home, 10k hosts + 100k entries, 100k hosts, 1M
             entries; runs interleaved round robin, the order rotating each round, one unmeasured
             round first; beside them the app's own main()-to-first-paint mark
  hosts      host search keystrokes at 100k hosts
  known      known_hosts search keystrokes at 1M entries, and the first keystroke after opening the tab
  save       the first Ctrl+S after an edit the background check has seen (10k hosts), and a repeat,
             in the same start, beside the edit's own keystroke; ssh is found through a logging
             wrapper on PATH, so the runs of ssh -G a save started or waited for are counted

Every case prints median, p90, worst and best with the machine's load.

Usage: bench/window_bench.py [--build DIR] [--runs N] [--keys N] [--early] [--no-build] [SCENARIO...]
"""

import argparse
import ctypes
import os
import pwd
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARKER = ".torvane-window-bench-home"


def load():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def machine():
    return f"{os.cpu_count()} CPUs, load {load()}"


class X:
    """Key presses through XTest on one display; a press is sent before this returns."""

    def __init__(self, display):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XStringToKeysym.restype = ctypes.c_ulong
        self.xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xlib.XFlush.argtypes = [ctypes.c_void_p]
        self.xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        for _ in range(20):
            self.dpy = self.xlib.XOpenDisplay(display.encode())
            if self.dpy:
                break
            time.sleep(0.25)
        if not self.dpy:
            raise SystemExit(f"cannot open display {display}")

    def code(self, name):
        keysym = self.xlib.XStringToKeysym(name.encode())
        code = self.xlib.XKeysymToKeycode(self.dpy, keysym)
        if not code:
            raise SystemExit(f"no key code for {name!r}")
        return code

    def key(self, name, modifiers=()):
        """Presses and releases `name` (an X keysym name) with modifiers held; returns the press's time."""
        held = [self.code(m) for m in modifiers]
        code = self.code(name)
        for c in held:
            self.xtst.XTestFakeKeyEvent(self.dpy, c, 1, 0)
        self.xlib.XSync(self.dpy, 0)
        sent = time.monotonic_ns()
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xlib.XFlush(self.dpy)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        for c in reversed(held):
            self.xtst.XTestFakeKeyEvent(self.dpy, c, 0, 0)
        self.xlib.XSync(self.dpy, 0)
        return sent


def keysym(ch):
    return {"-": "minus", ".": "period", " ": "space"}.get(ch, ch)


class App:
    """One run of the binary on a scratch home, its frames read from the probe's pipe."""

    def __init__(self, binary, home, display, path=None):
        self.frames = []  # (ns, focus, set of painted names)
        self.buffer = b""
        read_end, write_end = os.pipe()
        os.set_blocking(read_end, False)
        self.pipe = read_end
        user_home = pwd.getpwuid(os.getuid()).pw_dir
        # Inside the namespace: the scratch home over the user's, checked, then the app in this pid.
        script = ('mount --bind "$1" "$2" && [ -e "$2/' + MARKER + '" ] || '
                  '{ echo "scratch home not in place; not starting" >&2; exit 97; }; shift 2; exec "$@"')
        namespace = ["unshare", "--mount", "--propagation", "private"]
        if os.getuid() != 0:
            namespace = ["unshare", "--user", "--map-current-user", "--mount", "--propagation", "private"]
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "SESSION_MANAGER", "DBUS"))}
        env.update({"DISPLAY": display, "HOME": user_home, "QT_QPA_PLATFORM": "xcb",
                    "TORVANE_PAINT_PROBE": str(write_end), "LC_ALL": "C.UTF-8",
                    "TORVANE_STARTUP_TRACE": "1", "PATH": path or os.environ["PATH"],
                    "XDG_RUNTIME_DIR": os.path.join(home, "run")})
        os.makedirs(os.path.join(home, "run"), mode=0o700, exist_ok=True)
        self.started = time.monotonic_ns()
        self.errors = os.path.join(home, "..", "stderr")
        with open(self.errors, "wb") as errors:
            self.process = subprocess.Popen(namespace + ["sh", "-c", script, "sh", home, user_home, binary],
                                            env=env, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                            stderr=errors)
        os.close(write_end)

    def poll(self, timeout):
        ready, _, _ = select.select([self.pipe], [], [], max(0.0, timeout))
        if not ready:
            return False
        chunk = os.read(self.pipe, 1 << 16)
        if not chunk:
            if self.process.poll() is not None:
                raise SystemExit(f"the app ended (status {self.process.returncode}): {self.stderr()[-2000:]}")
            return False
        self.buffer += chunk
        *lines, self.buffer = self.buffer.split(b"\n")
        for line in lines:
            words = line.decode(errors="replace").split()
            if len(words) >= 3 and words[0] == "frame":
                self.frames.append((int(words[1]), words[2][len("focus="):], set(words[3:])))
        return True

    def first_frame(self, timeout=30.0):
        end = time.monotonic() + timeout
        while not self.frames:
            if self.process.poll() is not None:
                raise SystemExit(f"the app ended before its first frame (status {self.process.returncode}): "
                                 f"{self.stderr()[-2000:]}")
            if time.monotonic() > end:
                raise SystemExit("no frame from the app: is the probe built in?")
            self.poll(end - time.monotonic())
        return self.frames[0][0]

    def settle(self, quiet=0.3, blink=(), target=None, timeout=60.0):
        """Waits until the window has been quiet for `quiet` seconds. A frame that paints a `blink` widget
        (a text cursor's blink repaints the field and what shows through it) and not `target` is not
        activity."""
        end = time.monotonic() + timeout
        last = time.monotonic()
        blink = set(blink)
        while time.monotonic() - last < quiet and time.monotonic() < end:
            count = len(self.frames)
            self.poll(quiet - (time.monotonic() - last))
            for _, _, names in self.frames[count:]:
                if target in names or not (names & blink):
                    last = time.monotonic()

    def focus(self):
        return self.frames[-1][1] if self.frames else "-"

    def timed_key(self, x, name, target, modifiers=(), quiet=0.25, blink=(), timeout=3.0):
        """Milliseconds from the key press to the last frame painting `target` before the window is quiet
        (waiting `timeout` seconds at most for the first); None when no frame painted it."""
        count = len(self.frames)
        sent = x.key(name, modifiers)
        end = time.monotonic() + timeout
        while time.monotonic() < end and not any(target in names for _, _, names in self.frames[count:]):
            self.poll(end - time.monotonic())
        self.settle(quiet, blink, target)
        shown = [ns for ns, _, names in self.frames[count:] if target in names]
        return (shown[-1] - sent) / 1e6 if shown else None

    def stderr(self):
        with open(self.errors, errors="replace") as f:
            return f.read()

    def startup_marks(self):
        """The app's own start-up marks (TORVANE_STARTUP_TRACE): name -> ms since main()."""
        marks = {}
        for line in self.stderr().splitlines():
            words = line.split()
            if len(words) == 4 and words[0] == "startup":
                marks[words[1]] = float(words[3])
        return marks

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        os.close(self.pipe)


def summary(name, values, target=None):
    missed = sum(v is None for v in values)
    values = sorted(v for v in values if v is not None)
    if not values:
        return f"  {name:<52} no result frame"
    p90 = values[min(len(values) - 1, int(round(0.9 * (len(values) - 1))))]
    line = (f"  {name:<52} median {statistics.median(values):7.1f}  p90 {p90:7.1f}  worst {values[-1]:7.1f}  "
            f"best {values[0]:7.1f} ms  (n={len(values)}" + (f", {missed} without a result frame)" if missed else ")"))
    return line + (f"   target {target}" if target else "")


class Bench:
    def __init__(self, args):
        self.args = args
        self.build = os.path.abspath(args.build)
        self.binary = os.path.join(self.build, "src/ui/torvane")
        self.work = tempfile.mkdtemp(prefix="torvane-window-bench-")
        self.homes = {}
        self.aliases = {}

    def tools(self):
        subprocess.run(["cmake", "--build", self.build, "--target", "torvane", "torvane_generate_config",
                        "torvane_generate_known_hosts"], check=True, stdout=subprocess.DEVNULL)

    def home(self, name, hosts=0, entries=0):
        """A template home; each run gets a fresh copy (a save writes into it)."""
        if name not in self.homes:
            path = os.path.join(self.work, "template-" + name)
            os.makedirs(os.path.join(path, ".ssh"), mode=0o700)
            if hosts:
                out = subprocess.run([os.path.join(self.build, "bench/torvane_generate_config"),
                                      os.path.join(path, ".ssh/config"), str(hosts)],
                                     check=True, capture_output=True, text=True)
                self.aliases[name] = out.stdout.strip()
            if entries:
                subprocess.run([os.path.join(self.build, "bench/torvane_generate_known_hosts"),
                                os.path.join(path, ".ssh/known_hosts"), str(entries)],
                               check=True, stdout=subprocess.DEVNULL)
            self.homes[name] = path
        run = os.path.join(self.work, "run-home")
        shutil.rmtree(run, ignore_errors=True)
        shutil.copytree(self.homes[name], run, symlinks=True)
        open(os.path.join(run, MARKER), "w").close()
        return run

    def launch(self, name, path=None, **files):
        app = App(self.binary, self.home(name, **files), self.display, path)
        app.first_frame()
        # No window manager runs on this display: give the window the keyboard as one would.
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(app.process.pid)],
                                env={**os.environ, "DISPLAY": self.display}, capture_output=True, text=True,
                                timeout=30).stdout.split()
        if not window:
            raise SystemExit("the app's window was not found on the display")
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], env={**os.environ, "DISPLAY": self.display},
                       check=True, timeout=30)
        return app

    def ready(self, app, background=2.0):
        """The first frame, then the work the start set off in the background, then a quiet window."""
        app.settle(0.4)
        time.sleep(background)
        app.settle(0.3)

    # -- scenarios -----------------------------------------------------------------------------------

    def start(self):
        cases = [("empty home", "empty", {}), ("10k hosts + 100k entries", "h10k_e100k",
                                               {"hosts": 10000, "entries": 100000}),
                 ("100k hosts", "h100k", {"hosts": 100000}), ("1M entries", "e1m", {"entries": 1000000})]
        times = {label: [] for label, _, _ in cases}
        inside = {label: [] for label, _, _ in cases}
        print(f"== start to first frame, interleaved, {self.args.runs} rounds after one unmeasured ({machine()})",
              flush=True)
        for round_ in range(self.args.runs + 1):
            order = cases[round_ % len(cases):] + cases[:round_ % len(cases)]
            for label, name, files in order:
                app = App(self.binary, self.home(name, **files), self.display)
                frame = app.first_frame()
                app.stop()
                if round_ == 0:
                    continue  # the files and libraries come into the page cache
                times[label].append((frame - app.started) / 1e6)
                marks = app.startup_marks()
                if "first-paint" in marks:
                    inside[label].append(marks["first-paint"])
        empty = statistics.median(times["empty home"])
        targets = {"10k hosts + 100k entries": "<= 150", "100k hosts": "<= 300", "1M entries": "<= 400"}
        for label, _, _ in cases:
            ratio = statistics.median(times[label]) / empty
            print(summary(label, times[label], targets.get(label)) +
                  ("" if label == "empty home" else f"   {ratio:.2f}x empty (target <= 1.5x)"))
        print("  the app's own mark, main() to first-paint (TORVANE_STARTUP_TRACE), medians: " +
              ", ".join(f"{label} {statistics.median(v):.1f}" for label, v in inside.items() if v) + " ms")

    def clear(self, app, x, target, blink):
        """Empties the search field and waits for the full list, so no later keystroke sees its frame."""
        x.key("a", ("Control_L",))
        app.settle(0.2, blink)
        app.timed_key(x, "BackSpace", target, blink=blink)

    def type_rounds(self, app, x, queries, target, blink):
        values = []
        for query in queries:
            for ch in query:
                values.append(app.timed_key(x, keysym(ch), target, blink=blink))
            self.clear(app, x, target, blink)
        return values

    def queries(self):
        # Digits narrow both generated files at every step (srv-NNNNN hosts, host-N.domain entries).
        digits = ["7351", "2864", "4093", "5178", "6620", "9137", "3482", "1759", "8206", "4571"]
        per = max(1, self.args.keys // 4)
        return (digits * (per // len(digits) + 1))[:per]

    def hosts(self):
        print(f"== host search at 100k hosts, each keystroke to the frame with the list ({machine()})", flush=True)
        x = X(self.display)
        app = self.launch("h100k", hosts=100000)
        self.ready(app)
        x.key("f", ("Control_L",))
        app.settle(0.3, ("hostSearchField",))
        if app.focus() != "hostSearchField":
            raise SystemExit(f"Ctrl+F did not reach the host search (focus: {app.focus()})")
        values = self.type_rounds(app, x, self.queries(), "hostList", ("hostSearchField",))
        app.stop()
        print(summary("keystroke in the host search", values, "median <= 8, p90 <= 16"))

    def known(self):
        print(f"== known_hosts search at 1M entries ({machine()})", flush=True)
        x = X(self.display)
        first, later = [], []
        starts = max(1, min(self.args.runs, 5))
        for i in range(starts):
            app = self.launch("e1m", entries=1000000)
            self.ready(app, background=4.0)
            x.key("3", ("Control_L",))
            app.settle(0.5)
            x.key("f", ("Control_L",))
            app.settle(0.3, ("knownHostsSearchField",))
            if app.focus() != "knownHostsSearchField":
                raise SystemExit(f"Ctrl+3, Ctrl+F did not reach the known_hosts search (focus: {app.focus()})")
            blink = ("knownHostsSearchField",)
            first.append(app.timed_key(x, "7", "knownHostsList", blink=blink))
            for ch in "35":
                later.append(app.timed_key(x, ch, "knownHostsList", blink=blink))
            self.clear(app, x, "knownHostsList", blink)
            if i == 0:
                later += self.type_rounds(app, x, self.queries(), "knownHostsList", blink)
            app.stop()
        print(summary("first keystroke after opening the tab", first, "<= 50"))
        print(summary("keystroke in the known_hosts search", later, "median <= 32, p90 <= 50"))

    def save(self):
        print(f"== Ctrl+S at 10k hosts, an edit then a save {self.args.pause} s later ({machine()})", flush=True)
        x = X(self.display)
        first, repeat, typing = [], [], []
        runs_in_save = {"first": [], "repeat": []}
        # ssh as the app finds it on PATH, logging when each run starts and ends (CLOCK_REALTIME, ns):
        # the runs of the check's private copy that fall between Ctrl+S and its frame are the save's own.
        ssh = shutil.which("ssh")
        wrapper_dir = os.path.join(self.work, "bin")
        log = os.path.join(self.work, "ssh-runs")
        os.makedirs(wrapper_dir, exist_ok=True)
        with open(os.path.join(wrapper_dir, "ssh"), "w") as wrapper:
            wrapper.write(f"""#!/bin/sh
echo "start $$ $(date +%s%N) $*" >>"{log}"
"{ssh}" "$@"
status=$?
echo "end $$ $(date +%s%N) $status" >>"{log}"
exit $status
""")
        os.chmod(os.path.join(wrapper_dir, "ssh"), 0o755)

        def check_runs():
            """Runs of the check's copy (not of the home's own config): (start ns, end ns or None)."""
            runs = {}
            try:
                with open(log) as f:
                    for line in f:
                        words = line.split()
                        if words[0] == "start" and "-G" in words[3:] and "/.ssh/" not in line:
                            runs[words[1]] = [int(words[2]), None]
                        elif words[0] == "end" and words[1] in runs:
                            runs[words[1]][1] = int(words[2])
            except FileNotFoundError:
                pass
            return list(runs.values())

        def runs_during(begin, end):
            return sum(1 for start, _ in check_runs() if begin <= start <= end)

        for _ in range(self.args.runs):
            app = self.launch("h10k", wrapper_dir + os.pathsep + os.environ["PATH"], hosts=10000)
            home = os.path.join(self.work, "run-home")
            self.ready(app, background=0.0 if self.args.early else 2.0)
            # Into the host list, take a host, and on to the detail form's first field.
            x.key("f", ("Control_L",))
            app.settle(0.3)
            for attempt in range(8):
                if app.focus() == "hostList":
                    break
                x.key("Tab")
                app.settle(0.2)
            for key in ("Down", "Down"):
                x.key(key)
                app.settle(0.3)
            for attempt in range(12):
                if app.focus() == "hostPatternsField":
                    break
                x.key("Tab")
                app.settle(0.2)
            if app.focus() != "hostPatternsField":
                raise SystemExit(f"the keys did not reach the host's pattern field (focus: {app.focus()})")
            x.key("End")
            for samples, which in ((first, "first"), (repeat, "repeat")):
                # The edit, timed too: the keystroke's own cost in the form beside the save's.
                typing.append(app.timed_key(x, "z", "hostPatternsField", quiet=0.2))
                time.sleep(self.args.pause)
                app.settle(0.2, ("hostPatternsField",))
                begin = time.time_ns()
                samples.append(app.timed_key(x, "s", "statusMessageLabel", ("Control_L",), quiet=0.5,
                                             blink=("hostPatternsField",)))
                end = begin + int((samples[-1] or 0) * 1e6)
                # A run that began before the save and ended inside it was waited for.
                waited = sum(1 for start, stop in check_runs() if start < begin and (stop is None or stop > begin))
                runs_in_save[which].append(f"{runs_during(begin, end)}+{waited}")
            app.stop()
            with open(os.path.join(home, ".ssh/config")) as saved:
                if "zz\n" not in saved.read():
                    raise SystemExit("the saves did not write the edit")
        print(summary("first Ctrl+S after start, the edit checked", first, "<= 15 beyond the keystroke"))
        print(summary("repeat Ctrl+S, the edit checked", repeat))
        print(summary("the edit's keystroke in the host form", typing))
        print("  ssh -G runs of the check's copy started in the save + still running at Ctrl+S, per start: first " +
              " ".join(runs_in_save["first"]) + ", repeat " + " ".join(runs_in_save["repeat"]) +
              f" (of {len(check_runs())} runs of the copy in all)")

    def run(self):
        if not os.access(self.binary, os.X_OK) and self.args.no_build:
            raise SystemExit(f"no binary at {self.binary}")
        if not self.args.no_build:
            self.tools()
        read_end, write_end = os.pipe()
        # -noreset: the server stays as it is when the last client of one scenario goes.
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                                stderr=open(os.path.join(self.work, "xvfb.log"), "wb"))
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise SystemExit("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        print(f"# display {self.display}, {machine()} at the start (1, 5, 15 min: "
              f"{' '.join(open('/proc/loadavg').read().split()[:3])})")
        try:
            for scenario in self.args.scenarios or ["start", "hosts", "known", "save"]:
                if xvfb.poll() is not None:
                    raise SystemExit(f"Xvfb on {self.display} ended (status {xvfb.returncode})")
                getattr(self, scenario)()
        finally:
            xvfb.terminate()
            xvfb.wait()
            shutil.rmtree(self.work, ignore_errors=True)
        print(f"# load at the end (1, 5, 15 min): {' '.join(open('/proc/loadavg').read().split()[:3])}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build/default"))
    parser.add_argument("--runs", type=int, default=5, help="starts per case (default 5)")
    parser.add_argument("--keys", type=int, default=60, help="timed search keystrokes (default 60)")
    parser.add_argument("--pause", type=float, default=1.5, help="seconds between the edit and Ctrl+S")
    parser.add_argument("--early", action="store_true",
                        help="save: edit while the start's background work may still run")
    parser.add_argument("--no-build", action="store_true", help="use the build as it is")
    parser.add_argument("scenarios", nargs="*", metavar="SCENARIO", help="start, hosts, known, save (default: all)")
    args = parser.parse_args()
    unknown = set(args.scenarios) - {"start", "hosts", "known", "save"}
    if unknown:
        parser.error(f"unknown scenario {', '.join(sorted(unknown))}")
    Bench(args).run()


if __name__ == "__main__":
    main()
