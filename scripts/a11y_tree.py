#!/usr/bin/python3
"""What a screen reader sees of numbrix3's main window, over AT-SPI.

Starts the built program on a private X server (Xvfb) with a private D-Bus session, its own
accessibility bus, a private sound server (scripts/pulse.sh) and a temporary registry and
state folder, then prints the main window's accessible children: role, name, description and
actions. With --check it also presses a command label through its accessible action, types a
calculation and reports the name changes the result label and the total sent.

    scripts/a11y_tree.py [--program build/bin/numbrix3] [--check]

Needs Debian's python3-pyatspi and at-spi2-core, xvfb, dbus and xdotool (scripts/setup.sh
installs them); it runs Debian's own Python, where pyatspi lives. Exits 0 when the tree was
read (and, with --check, the checks held), 1 when they failed, 77 when AT-SPI is unavailable.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SKIP = 77
INNER = "NUMBRIX3_A11Y_TREE_INNER"
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "bin", "numbrix3"))
    parser.add_argument("--check", action="store_true", help="press a label and announce a result too")
    parser.add_argument("--timeout", type=float, default=20.0, help="seconds to wait for the program")
    return parser.parse_args()


def missing_tools():
    tools = ["Xvfb", "dbus-run-session", "dbus-send", "xdotool"]
    missing = [t for t in tools if not shutil.which(t)]
    if not os.access(AT_SPI_BUS_LAUNCHER, os.X_OK):
        missing.append("at-spi2-core")
    try:
        import pyatspi  # noqa: F401  (only whether it is there)
    except ImportError:
        missing.append("python3-pyatspi")
    return missing


def bus_name_owned(name):
    reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
                           capture_output=True, text=True, check=False).stdout
    return "boolean true" in reply


class Session:
    """The private X server, sound server, accessibility bus and program; stopped in reverse."""

    def __init__(self, program):
        self.program_path = program
        self.program = None
        self.pulse_pid = None
        self.log = None
        self.temp = tempfile.mkdtemp(prefix="numbrix3-a11y-")
        self.processes = []
        self.env = dict(os.environ)
        self.env.update(
            XDG_RUNTIME_DIR=self.temp,
            XDG_STATE_HOME=os.path.join(self.temp, "state"),
            NUMBRIX3_REGISTRY=os.path.join(self.temp, "registry.ini"),
            HOME=os.path.join(self.temp, "home"),
        )
        os.makedirs(self.env["HOME"])
        os.chmod(self.temp, 0o700)

    def start_x(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as displayfd:
            number = displayfd.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def start_sound(self):
        script = ('source "$1"; start_pipe_sink "$2"; '
                  'echo "${PULSE_SERVER:-}"; echo "${PULSE_COOKIE:-}"; echo "${PULSE_DAEMON_PID:-}"')
        out = subprocess.run(["bash", "-c", script, "pulse", os.path.join(HERE, "pulse.sh"), self.temp],
                             env=self.env, capture_output=True, text=True, check=False).stdout.splitlines()
        server, cookie, pid = (out + ["", "", ""])[:3]
        if server:
            self.env.update(PULSE_SERVER=server, PULSE_COOKIE=cookie)
        self.pulse_pid = int(pid) if pid.isdigit() else None

    def start_bus(self):
        launcher = subprocess.Popen([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(launcher)
        # Until the launcher owns its name, asking for the bus would start a second one.
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and not bus_name_owned("org.a11y.Bus"):
            time.sleep(0.05)

    def start_program(self):
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")
        self.log = open(os.path.join(self.temp, "numbrix3.log"), "w")
        self.program = subprocess.Popen([self.program_path], env=env, cwd=self.temp, stdout=self.log,
                                        stderr=self.log)
        self.processes.append(self.program)
        return self.program

    def program_log(self):
        try:
            with open(os.path.join(self.temp, "numbrix3.log"), errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.log:
            self.log.close()
        if self.pulse_pid:
            try:
                os.kill(self.pulse_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.temp, ignore_errors=True)


def find_main_window(pyatspi, program, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise RuntimeError("numbrix3 ended with %s" % program.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name != "numbrix3":
                continue
            for window in app:
                # The main window is the one with the entry line and the tape in it.
                if window is not None and window.name == "计算器" and window.childCount > 20:
                    return window
        time.sleep(0.2)
    raise RuntimeError("numbrix3's main window did not appear on the accessibility bus")


def describe(accessible):
    try:
        action = accessible.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions = []
    showing = accessible.getState().contains(__import__("pyatspi").STATE_SHOWING)
    return "%-12s %-18s %-28s %s%s" % (accessible.getRoleName(), accessible.name, accessible.description,
                                       ",".join(actions), "" if showing else "  (hidden)")


def child_named(window, name):
    for child in window:
        if child is not None and child.name == name:
            return child
    raise RuntimeError("no child named %r" % name)


def child_named_prefix(window, prefix):
    for child in window:
        if child is not None and child.name.startswith(prefix):
            return child
    raise RuntimeError("no child named %r..." % prefix)


def name_changes(pyatspi, action, until, timeout=15.0, settle=0.5):
    """Runs `action`, then collects the accessible names the program announces until `until`
    holds for them (and `settle` seconds more, to catch repeats) or `timeout` passes."""
    from gi.repository import GLib
    seen = []
    loop = GLib.MainLoop()

    def on_change(event):
        try:
            seen.append(event.source.name)
        except Exception:  # an object gone since: nothing to read
            return
        if until(seen):
            GLib.timeout_add(int(settle * 1000), lambda: (loop.quit(), False)[1])

    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-name")
    # Qt sends events once it has seen the listener; give it a moment.
    GLib.timeout_add(300, lambda: (action(), False)[1])
    GLib.timeout_add(int(timeout * 1000), lambda: (loop.quit(), False)[1])
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_change, "object:property-change:accessible-name")
    return seen


def check(pyatspi, session, window):
    failures = []
    others = [w.name for w in window.parent if w is not None and w != window]
    if others:
        # A message box (no sound library, no sound device) would take the keys.
        return ["other windows are open: %s" % others]
    background = child_named(window, "背景")
    panel = child_named(window, "背景面板")
    background.queryAction().doAction(0)
    time.sleep(0.3)
    shown = panel.getState().contains(pyatspi.STATE_SHOWING)
    print("press \"背景\" through AT-SPI: 背景面板 %s" % ("shown" if shown else "still hidden"))
    if not shown:
        failures.append("the press action did not switch the background")

    def type_calculation():
        env = session.env
        # No window manager: give the main window the keyboard focus directly.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(session.program.pid)],
                               env=env, capture_output=True, text=True, check=False).stdout.split()
        if found:
            subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], env=env, check=False)
        subprocess.run(["xdotool", "type", "--delay", "30", "12*3"], env=env, check=False)
        subprocess.run(["xdotool", "key", "Return"], env=env, check=False)

    def total_after_result(names):
        results = [i for i, n in enumerate(names) if n.startswith("结果")]
        return bool(results) and any(n.startswith("总计") for n in names[results[0]:])

    changes = name_changes(pyatspi, type_calculation, total_after_result)
    print("name changes after typing 12*3 and Enter: %s" % changes)
    print("now: %s, %s" % (child_named_prefix(window, "结果").name, child_named_prefix(window, "总计 ").name))
    results = [c for c in changes if c.startswith("结果")]
    totals = [c for c in changes if c.startswith("总计")]
    if results != ["结果 36.00"]:
        failures.append("the result was announced %d times: %s" % (len(results), results))
    if totals != ["总计 36.00"]:
        failures.append("the total was announced as %s" % totals)
    return failures


def inner(args):
    session = Session(os.path.abspath(args.program))
    try:
        session.start_x()
        session.start_sound()
        session.start_bus()
        import pyatspi  # connects to the accessibility bus at once
        # pyatspi finds the accessibility bus through the session bus we run in.
        program = session.start_program()
        window = find_main_window(pyatspi, program, args.timeout)
        print("numbrix3 main window \"%s\" (%s), %d children:" % (window.name, window.getRoleName(),
                                                                window.childCount))
        for child in window:
            if child is not None:
                print("  " + describe(child))
        failures = check(pyatspi, session, window) if args.check else []
        for failure in failures:
            print("FAIL: " + failure)
        if failures:
            print(session.program_log(), file=sys.stderr)
        return 1 if failures else 0
    except RuntimeError as error:
        print("FAIL: %s" % error)
        print(session.program_log(), file=sys.stderr)
        return 1
    finally:
        session.stop()


def main():
    args = parse_args()
    if os.environ.get(INNER):
        return inner(args)
    missing = missing_tools()
    if missing:
        print("a11y_tree: AT-SPI unavailable, missing: %s" % " ".join(missing), file=sys.stderr)
        return SKIP
    if not os.access(args.program, os.X_OK):
        print("a11y_tree: no program at %s (build it first)" % args.program, file=sys.stderr)
        return 1
    # A private session bus, ended with this script, so no daemon outlives the run.
    env = dict(os.environ, **{INNER: "1"})
    return subprocess.call(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__)] + sys.argv[1:],
                           env=env)


if __name__ == "__main__":
    sys.exit(main())
