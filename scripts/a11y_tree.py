#!/usr/bin/python3
"""What a screen reader sees of numbrix3's windows, over AT-SPI.

Starts the built program on a private X server (Xvfb) with a private D-Bus session, its own
accessibility bus, a private sound server (scripts/pulse.sh) and a temporary registry and
state folder, then prints the main window's accessible children: role, name, description and
actions. With --check it also presses a command label through its accessible action, types a
calculation and reports the name changes the result label and the total sent; opens each
pop-up menu from the keyboard and checks its items and their focus events; opens every
other window from the keyboard and checks that no focusable object in any window's tree is
nameless and that no decoration is in it; opens the help with F1 and closes it with Escape;
goes into the small window and back by keys alone; and runs the keyboard checks of features still on
their way (PENDING below), which are expected to fail until they are there.

    scripts/a11y_tree.py [--program build/bin/numbrix3] [--check] [--strict] [--dump]

--dump prints every window's whole tree; --strict counts the pending checks too.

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
# Keyboard checks of features other branches bring; a failure is expected (XFAIL) until the
# feature is merged. Delete a line here once its feature is in, and the check counts.
PENDING = {}
# What only decorates, by accessible name, per window: never in a screen reader's tree.
DECORATIONS = {
    "计算器": {"VELTA-v3", "Tamrel", "岚泰", "等于", "总计符号", "提示", "背景面板", "指示框"},
    "“汞”原子钟": {"分隔线"},
    "岚泰计算器辅助工具": {"财务计算选择框底板", "说明框", "关于面板", "程序图标"},
    "单位换算器": {"类别面板"},
    "calendar": {"今天按钮底板"},
}
# Each pop-up menu, from the keyboard: the command label that opens it and its items.
MENUS = [
    ("帮助", ["帮助", "关于"]),
    ("工具", ["数字格式", "公式计算", "财务计算", "方程求解", "单位换算", "", "将结果转换成中文大写金额",
             "将结果转换成英文"]),
]
TAPE_MENU = ["复制", "导出...", "打印..."]
FORMAT_MENU = ["通用数值型（0000000...)(默认)", "科学型 （0.00E+00）", "千位符 (#,##0.00) "]
AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "bin", "numbrix3"))
    parser.add_argument("--check", action="store_true", help="press a label and announce a result too")
    parser.add_argument("--strict", action="store_true", help="count the pending checks too")
    parser.add_argument("--dump", action="store_true", help="print every window's whole tree")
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
        # The clock window's server is this machine's own port, where nothing answers.
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LANG="C.UTF-8",
                   NUMBRIX3_TIME_SERVER="127.0.0.1")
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


def walk(accessible, depth=0, limit=12):
    """The accessible and everything below it, with its depth, parents first."""
    yield accessible, depth
    if depth >= limit:
        return
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1, limit)


def tree_faults(pyatspi, window, decorations):
    """Nameless focusable objects and decorations in a window's tree."""
    faults = []
    for accessible, _ in walk(window):
        state = accessible.getState()
        name = accessible.name or ""
        role = accessible.getRoleName()
        if name in decorations:
            faults.append("decoration %r (%s) is in the tree" % (name, role))
        # A blank cell of a list is content a screen reader reads as blank.
        if state.contains(pyatspi.STATE_FOCUSABLE) and not name.strip() and role != "table cell":
            faults.append("a focusable %s has no name" % role)
        if role in ("table column header", "column header") and name != name.strip():
            faults.append("%s %r is named with blanks around it" % (role, name))
    return faults


def dump(window):
    for accessible, depth in walk(window):
        print("  " * (depth + 1) + describe(accessible))


class Keyboard:
    """Keys as a user presses them, into whichever window has the X keyboard focus."""

    def __init__(self, session):
        self.env = session.env
        self.pid = session.program.pid
        # Made while the main window is the program's only one.
        self.main = self.find_windows()[:1]

    def find_windows(self, title=None):
        args = ["xdotool", "search", "--onlyvisible", "--pid", str(self.pid)]
        if title:
            args += ["--name", title]
        return subprocess.run(args, env=self.env, capture_output=True, text=True, check=False).stdout.split()

    def key(self, *keys, pause=0.25):
        for k in keys:
            subprocess.run(["xdotool", "key", "--delay", "40", k], env=self.env, check=False)
            time.sleep(pause)

    def focus_window(self, title=None):
        """No window manager: give a window of the program (the main one unless `title`
        names another) the X focus directly."""
        found = self.find_windows(title)[-1:] if title else self.main
        for window in found:
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, check=False)
            time.sleep(0.3)
        return bool(found)


def focused_in(pyatspi, window, limit=1):
    """The focused control of a window (a list's current cell says it is focused too)."""
    for accessible, _ in walk(window, limit=limit):
        if accessible.getRoleName() != "table cell" and accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return accessible
    return None


def tab_to(pyatspi, keys, window, name, limit=40):
    """Presses Tab until the object named `name` has the focus; False if it never does."""
    for _ in range(limit):
        now = focused_in(pyatspi, window)
        if now is not None and now.name == name:
            return True
        keys.key("Tab", pause=0.15)
    return False


def app_windows(pyatspi):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "numbrix3":
            return [w for w in app if w is not None]
    return []


def focus_events(pyatspi, action, timeout=4.0):
    """Runs `action` and collects what took the focus meanwhile: (role, name, accessible).
    A pop-up menu is no child of the application: screen readers meet it through these."""
    from gi.repository import GLib
    seen = []
    loop = GLib.MainLoop()

    def on_focus(event):
        if event.detail1 != 1:
            return
        try:
            seen.append((event.source.getRoleName(), event.source.name, event.source))
        except Exception:  # an object gone since
            pass

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(300, lambda: (action(), False)[1])
    GLib.timeout_add(int(timeout * 1000), lambda: (loop.quit(), False)[1])
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    return seen


def opened_menu(pyatspi, keys, presses):
    """Presses keys that open a menu, then Down twice: what the focus met, and the menu."""
    events = focus_events(pyatspi, lambda: keys.key(*presses, "Down", "Down", pause=0.4))
    items = [(role, name, source) for role, name, source in events if role in ("menu item", "menu")]
    menu = None
    if items:
        try:
            menu = items[0][2].parent
        except Exception:
            menu = None
    return [(role, name) for role, name, _ in items], menu


def menu_items(menu):
    children = [menu.getChildAtIndex(i) for i in range(menu.childCount)] if menu is not None else []
    return [c.name for c in children if c is not None], [c.getRoleName() for c in children if c is not None]


def check_menu(pyatspi, keys, window, label, items):
    """Opens a command label's menu with Space, moves through it, reads its items."""
    failures = []
    keys.focus_window()
    if not tab_to(pyatspi, keys, window, label):
        return ["Tab never reached %r" % label]
    focused, menu = opened_menu(pyatspi, keys, ["space"])
    print("menu %r: Space, Down, Down: the focus met %s" % (label, focused))
    wanted = [n for n in items if n][:2]
    if [n for _, n in focused][:2] != wanted:
        failures.append("moving through menu %r announced %s, not %s" % (label, focused, wanted))
    names, roles = menu_items(menu)
    print("menu %r (%s): %s" % (label, menu.getRoleName() if menu is not None else "not found", list(zip(roles, names))))
    if names != items:
        failures.append("menu %r reads %s, not %s" % (label, names, items))
    if any(r not in ("menu item", "menu", "separator") for r in roles):
        failures.append("menu %r has items in roles %s" % (label, roles))
    keys.key("Escape", pause=0.5)
    if menu is not None and menu.getState().contains(pyatspi.STATE_SHOWING):
        failures.append("Escape left menu %r open" % label)
        keys.key("Escape", pause=0.5)
    return failures


def check_submenu(pyatspi, keys, window):
    """The number formats, a submenu of 工具: Right opens it, its items are read."""
    keys.focus_window()
    if not tab_to(pyatspi, keys, window, "工具"):
        return ["Tab never reached '工具'"]
    focused, _ = opened_menu(pyatspi, keys, ["space", "Down", "Right"])
    inner = [(role, name) for role, name in focused if name in FORMAT_MENU]
    print("工具, 数字格式, Right, Down, Down: the focus met %s" % focused)
    keys.key("Escape", "Escape", pause=0.4)
    if [n for _, n in inner][:2] != FORMAT_MENU[:2]:
        return ["the submenu 数字格式 announced %s, not %s" % (inner, FORMAT_MENU[:2])]
    return []


def check_tape_menu(pyatspi, keys, window):
    """The tape's menu from the keyboard: the Menu key, then Shift+F10, on the tape."""
    failures = []
    for combo in ("Menu", "shift+F10"):
        keys.focus_window()
        if not tab_to(pyatspi, keys, window, "纪录带"):
            return ["Tab never reached the tape"]
        focused, menu = opened_menu(pyatspi, keys, [combo])
        names, _ = menu_items(menu)
        print("%s on the tape: the focus met %s; menu %s" % (combo, focused, names))
        if names != TAPE_MENU:
            failures.append("%s on the tape opened %s, not the tape's menu" % (combo, names or "nothing"))
        if menu is not None:
            keys.key("Escape", pause=0.5)
    return failures


def open_window(pyatspi, keys, window, steps, find, timeout=6.0):
    """Opens another window by keys (`steps`: a label to Tab to, then keys) and finds it."""
    keys.focus_window()
    label, presses = steps
    if not tab_to(pyatspi, keys, window, label):
        return None
    keys.key(*presses, pause=0.4)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for w in app_windows(pyatspi):
            if w != window and find(w):
                return w
        time.sleep(0.2)
    return None


# The other windows, opened by keys from the main window: (title shown, Tab target, keys, finder).
OTHER_WINDOWS = [
    ("“汞”原子钟", ("校准时间", ["space"]), lambda w: w.name == "“汞”原子钟"),
    ("calendar", ("查看日历", ["space"]), lambda w: any(c.name == "今天" for c, _ in walk(w, limit=3))),
    ("汇总报告", ("列表", ["space"]), lambda w: any(c.name == "汇总报告列表" for c, _ in walk(w, limit=4))),
    ("岚泰计算器辅助工具", ("工具", ["space", "Down", "Down", "Return"]), lambda w: w.name == "岚泰计算器辅助工具"),
    ("单位换算器", ("工具", ["space", "Down", "Down", "Down", "Down", "Down", "Return"]),
     lambda w: w.name == "单位换算器"),
]


def dismiss_alerts(pyatspi, keys):
    """A window may greet its user with a message (the tools window's first formula): OK."""
    time.sleep(0.5)
    for alert in [w for w in app_windows(pyatspi) if w.getRoleName() == "alert"]:
        print("message %r: %s" % (alert.name, [c.name for c, _ in walk(alert, limit=3) if c.name]))
        if keys.focus_window(alert.name):
            keys.key("Return", pause=0.5)


def check_windows(pyatspi, keys, window, dump_trees, strict):
    failures = []
    for title, steps, find in OTHER_WINDOWS:
        other = open_window(pyatspi, keys, window, steps, find)
        if other is None:
            seen = [(w.getRoleName(), w.name, [c.name for c, _ in walk(w, limit=3)]) for w in app_windows(pyatspi)
                    if w.getRoleName() == "alert"]
            failures.append("the keys %s never opened the window %s (windows: %s)" % (steps, title, seen))
            continue
        dismiss_alerts(pyatspi, keys)
        faults = tree_faults(pyatspi, other, DECORATIONS.get(title, set()))
        print("window %s (%s): %d objects, %s" % (title, other.name or "no name",
                                                 sum(1 for _ in walk(other)), faults or "no faults"))
        if dump_trees:
            dump(other)
        if title == "calendar" and "calendar-keys" in PENDING and not strict:
            # Its day cells are read by their numbers, blank ones too, until the calendar
            # names them by their dates (pending with its keys).
            faults = [f for f in faults if "has no name" not in f]
        failures += ["%s: %s" % (title, f) for f in faults]
    return failures


def check_calendar_keys(pyatspi, keys, window):
    """The calendar by keys alone: its name, the day's full date, arrows, Escape."""
    calendar = open_window(pyatspi, keys, window, ("查看日历", ["space"]),
                           lambda w: any(c.name == "今天" for c, _ in walk(w, limit=3)))
    if calendar is None:
        return ["the calendar did not open"]
    failures = []
    if calendar.name != "日历":
        failures.append("the calendar window is named %r" % calendar.name)
    keys.focus_window(calendar.name or None)
    day = focused_in(pyatspi, calendar, limit=4)
    print("calendar: focus on %s" % (describe(day) if day else "nothing"))
    if day is None or "星期" not in (day.name or ""):
        failures.append("the calendar's focus is not on a day named by its date")
    moved = [(role, name) for role, name, _ in focus_events(pyatspi, lambda: keys.key("Right", pause=0.4))]
    print("  Right: focus went to %s" % moved)
    if not any("星期" in n for _, n in moved):
        failures.append("Right moved the focus to no day named by its date")
    return failures + escape_closes(pyatspi, keys, calendar, "the calendar")


def escape_closes(pyatspi, keys, window, what):
    """Escape, pressed in `window`: [] when it closed, else the failure."""
    keys.key("Escape", pause=0.6)
    return ["Escape left %s open" % what] if window.getState().contains(pyatspi.STATE_SHOWING) else []


def check_help_window(pyatspi, keys, window, dump_trees):
    """F1 opens the help as a window named by its title; Escape closes it."""
    keys.focus_window()
    keys.key("F1", pause=1.0)
    found = [w for w in app_windows(pyatspi) if w.name == "numbrix3 帮助"]
    if not found:
        return ["F1 opened no window named 'numbrix3 帮助' (windows: %s)" %
                [(w.getRoleName(), w.name) for w in app_windows(pyatspi)]]
    help_window = found[0]
    faults = tree_faults(pyatspi, help_window, set())
    print("help window %r (%s): %s" % (help_window.name, help_window.getRoleName(), faults or "no faults"))
    if dump_trees:
        dump(help_window)
    failures = ["help: %s" % f for f in faults]
    if help_window.getRoleName() != "frame":
        failures.append("the help is a %s, not a window" % help_window.getRoleName())
    keys.focus_window("numbrix3 帮助")
    return failures + escape_closes(pyatspi, keys, help_window, "the help")


def check_small_window(pyatspi, keys, window, dump_trees):
    """The small window by keys: in by 小窗口, Tab meets only 算式 and 恢复窗口, Enter goes back."""
    keys.focus_window()
    if not tab_to(pyatspi, keys, window, "小窗口"):
        return ["Tab never reached '小窗口'"]
    wide = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    keys.key("space", pause=0.6)
    small = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print("small window: %dx%d from %dx%d" % (small.width, small.height, wide.width, wide.height))
    if dump_trees:
        dump(window)
    met = []
    for _ in range(4):
        now = focused_in(pyatspi, window)
        met.append(now.name if now is not None else None)
        keys.key("Tab", pause=0.2)
    print("  Tab meets %s" % met)
    failures = []
    if small.height >= wide.height:
        failures.append("Space on 小窗口 left the window %dx%d" % (small.width, small.height))
    if set(met) != {"算式", "恢复窗口"}:
        failures.append("Tab in the small window meets %s, not only 算式 and 恢复窗口" % met)
    if not tab_to(pyatspi, keys, window, "恢复窗口", limit=3):
        return failures + ["Tab never reached '恢复窗口'"]
    keys.key("Return", pause=0.6)
    back = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    now = focused_in(pyatspi, window)
    print("  Return on 恢复窗口: %dx%d, focus on %s" % (back.width, back.height, now.name if now else None))
    if (back.width, back.height) != (wide.width, wide.height):
        failures.append("Return on 恢复窗口 left the window %dx%d" % (back.width, back.height))
    if now is None or now.name != "小窗口":
        failures.append("after the way back the focus is on %s, not 小窗口" % (now.name if now else None))
    return failures


def run_pending(name, checker, strict):
    """A pending check: its failures count only with --strict; reports XFAIL or XPASS."""
    failures = checker()
    if name not in PENDING or strict:
        return failures
    if failures:
        print("XFAIL %s (pending: %s): %s" % (name, PENDING[name], failures))
    else:
        print("XPASS %s: remove it from PENDING in scripts/a11y_tree.py so that it counts" % name)
    return []


def check(pyatspi, session, window):
    failures = []
    others = [w.name for w in window.parent if w is not None and w != window]
    if others:
        # A message box (no sound library, no sound device) would take the keys.
        return ["other windows are open: %s" % others]
    # The background panel only decorates and is not in the tree: the record-window toggle
    # shows a press through its width.
    toggle = child_named(window, "打开/关闭纪录窗")
    widths = [window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width]
    for _ in range(2):
        toggle.queryAction().doAction(0)
        time.sleep(0.4)
        widths.append(window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width)
    print("press \"打开/关闭纪录窗\" twice through AT-SPI: widths %s" % widths)
    if not (widths[1] < widths[0] and widths[2] == widths[0]):
        failures.append("the press action did not toggle the record window")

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


def check_keyboard(pyatspi, session, window, args):
    keys = Keyboard(session)
    failures = ["main window: %s" % f for f in tree_faults(pyatspi, window, DECORATIONS["计算器"])]
    for label, items in MENUS:
        failures += check_menu(pyatspi, keys, window, label, items)
    failures += run_pending("tape-menu-keys", lambda: check_tape_menu(pyatspi, keys, window), args.strict)
    failures += check_submenu(pyatspi, keys, window)
    failures += check_windows(pyatspi, keys, window, args.dump, args.strict)
    failures += run_pending("calendar-keys", lambda: check_calendar_keys(pyatspi, keys, window), args.strict)
    failures += check_help_window(pyatspi, keys, window, args.dump)
    failures += check_small_window(pyatspi, keys, window, args.dump)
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
        if args.dump:
            dump(window)
        failures = check(pyatspi, session, window) if args.check else []
        if args.check and not failures:
            failures = check_keyboard(pyatspi, session, window, args)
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
