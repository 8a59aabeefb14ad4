#!/usr/bin/python3
"""The calculator as users run it, in an X session of its own: a GNOME-like
desktop whose GTK platform theme it must not load, typing into the display
through ibus and fcitx5 selected by QT_IM_MODULE (with ibus also through an
engine that composes: preedit, then commit), the AT-SPI accessibility bridge,
and HiDPI through QT_SCALE_FACTOR and through Xft.dpi.
Usage: desktop_session_test.py QUIBO"""
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

QUIBO = None
CLIENT_WIDTH, CLIENT_HEIGHT = 294, 193  # the client area in pixels at 96 dpi
DISPLAY_BOX = (8, 0, 278, 21)  # the display inside it: left, top, width, height
XVFB_SH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "xvfb.sh")
QT_PLUGINS = "/usr/lib/x86_64-linux-gnu/qt6/plugins"
session = {}


def wait_for(condition, what, seconds=30):
    """The condition's first true result; a loaded machine may be slow to
    start a daemon, so the wait is long and only a failure pays for it."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def start(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs):
    process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=stdout,
                               stderr=stderr, **kwargs)
    session.setdefault("processes", []).append(process)
    return process


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read_fd_line(path):
    try:
        with open(path) as f:
            return f.readline().strip()
    except FileNotFoundError:
        return ""


def start_x():
    """A display of our own from the project's Xvfb starter, which retries a
    display number that a server started at the same moment took."""
    started = subprocess.run(["sh", XVFB_SH, "start", "1024x768x24"], stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=120)
    if started.returncode != 0:
        raise AssertionError("no display of our own: " + started.stderr)
    display, pid = started.stdout.split()
    session["xvfb"] = int(pid)
    return display


def stop_x(pid):
    """Ends the server. It is not our child, so /proc tells when it has ended
    (a zombie has)."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return

    def ended():
        try:
            with open(f"/proc/{pid}/stat") as f:
                return f.read().split(") ")[-1].startswith("Z")
        except FileNotFoundError:
            return True

    wait_for(ended, "the X server's end")


def setUpModule():
    work = tempfile.mkdtemp(prefix="quibo-session-")
    session["work"] = work
    for name in ("home", "runtime"):
        os.mkdir(os.path.join(work, name), 0o700)
    os.environ.update(HOME=os.path.join(work, "home"), XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
                      LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for var in ("QT_QPA_PLATFORM", "QT_IM_MODULE", "QT_SCALE_FACTOR", "XDG_CURRENT_DESKTOP",
                "QT_QPA_PLATFORMTHEME", "WAYLAND_DISPLAY", "IBUS_ADDRESS"):
        os.environ.pop(var, None)
    bus_file = os.path.join(work, "bus")
    with open(bus_file, "w") as out:
        start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=out)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = wait_for(lambda: read_fd_line(bus_file), "the bus")
    os.environ["DISPLAY"] = start_x()
    # The accessibility bus of a desktop session, switched on as a screen
    # reader would.
    start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    wait_for(lambda: b"true" in subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
        capture_output=True).stdout, "the accessibility bus")
    status = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus"]

    def enabled():
        subprocess.run(status + ["org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                                 "string:IsEnabled", "variant:boolean:true"], capture_output=True)
        return b"true" in subprocess.run(
            status + ["org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status",
                      "string:IsEnabled"], capture_output=True).stdout

    wait_for(enabled, "accessibility switched on")


def tearDownModule():
    for process in reversed(session.get("processes", [])):
        stop(process)
    if "xvfb" in session:
        stop_x(session["xvfb"])
    shutil.rmtree(session["work"], ignore_errors=True)


class Calculator:
    """The program running with extra environment variables, and its window."""

    def __init__(self, **env):
        self.process = start([QUIBO], env={**os.environ, **env})
        self.window = wait_for(self._find_window, "the calculator window")

    def _find_window(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                              str(self.process.pid)], capture_output=True, text=True).stdout
        return out.split()[0] if out.split() else None

    def maps(self):
        with open(f"/proc/{self.process.pid}/maps") as f:
            return f.read()

    def width(self):
        out = subprocess.run(["xwininfo", "-id", self.window], capture_output=True,
                             text=True, check=True).stdout
        return int(next(line for line in out.splitlines() if "Width:" in line).split()[-1])

    def display_ink(self):
        """How dark the display is on average, 0 to 1 (the menu bar lies above it)."""
        out = subprocess.run(["xwininfo", "-id", self.window], capture_output=True,
                             text=True, check=True).stdout
        height = int(next(line for line in out.splitlines() if "Height:" in line).split()[-1])
        top = height - CLIENT_HEIGHT
        mean = subprocess.run(["import", "-window", self.window, "-crop",
                               f"{DISPLAY_BOX[2]}x{DISPLAY_BOX[3]}+{DISPLAY_BOX[0]}+"
                               f"{top + DISPLAY_BOX[1]}", "+repage", "-colorspace", "gray",
                               "-format", "%[fx:mean]", "info:"],
                              capture_output=True, text=True, check=True).stdout
        return 1 - float(mean)

    def focus(self):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)

    def close(self):
        stop(self.process)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def find_node(node, matches):
    """The first node of an accessibility tree, depth first, that matches."""
    if matches(node):
        return node
    for k in range(node.childCount):
        found = find_node(node.getChildAtIndex(k), matches)
        if found:
            return found
    return None


def accessible_display(pid):
    """The display's text as the accessibility bus shows it."""
    import pyatspi  # reads DBUS_SESSION_BUS_ADDRESS when imported

    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        app = desktop.getChildAtIndex(k)
        if app is not None and app.get_process_id() == pid:
            return app, find_node(app, lambda n: n.getRole() == pyatspi.ROLE_TEXT)
    return None, None


class DesktopSessionTest(unittest.TestCase):
    def test_gnome_desktop_theme_plugin_is_not_loaded(self):
        theme = os.path.join(QT_PLUGINS, "platformthemes", "libqgtk3.so")
        self.assertTrue(os.path.exists(theme), "the GTK platform theme must be installed")
        with Calculator(XDG_CURRENT_DESKTOP="GNOME", XDG_SESSION_TYPE="x11") as calc:
            self.assertNotIn("libqgtk3", calc.maps())

    def test_accessibility_bridge_shows_and_presses_the_keys(self):
        import pyatspi
        with Calculator() as calc:
            app, display = wait_for(lambda: accessible_display(calc.process.pid)[1] and
                                    accessible_display(calc.process.pid), "the display on AT-SPI")
            self.assertEqual(display.queryText().getText(0, -1), "0")
            seven = find_node(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                              n.name == "7")
            self.assertIsNotNone(seven)
            seven.queryAction().doAction(0)
            wait_for(lambda: display.queryText().getText(0, -1) == "7", "7 in the display")

    def check_typing(self, plugin, calc, focused):
        self.assertIn(plugin, calc.maps())
        calc.focus()
        wait_for(focused, "the input method's focus")
        calc.type("12")
        _, display = wait_for(lambda: accessible_display(calc.process.pid), "the display")
        wait_for(lambda: display.queryText().getText(0, -1) == "012", "typed text in the display")

    def start_ibus(self, attempt):
        """An ibus daemon, its address and its own input context, the one
        current while no client has the focus; None if the daemon does not
        answer for that context."""
        log_path = os.path.join(session["work"], f"ibus-daemon-{attempt}.log")
        with open(log_path, "w") as log:
            daemon = start(["ibus-daemon", "--single", "--replace", "--panel=disable",
                            "--emoji-extension=disable", "--config=disable"], stderr=log)
        address_file = wait_for(lambda: glob.glob(os.path.join(
            os.environ["HOME"], ".config/ibus/bus/*")), "the ibus address")[0]

        def read_address():
            with open(address_file) as f:
                return next((line.strip().split("=", 1)[1] for line in f
                             if line.startswith("IBUS_ADDRESS=")), None)

        address = wait_for(read_address, "the ibus address")
        last_answer = {}

        def current_context():
            answer = subprocess.run(
                ["gdbus", "call", "--address", address, "--dest", "org.freedesktop.IBus",
                 "--object-path", "/org/freedesktop/IBus", "--method",
                 "org.freedesktop.DBus.Properties.Get", "org.freedesktop.IBus",
                 "CurrentInputContext"], capture_output=True, text=True)
            last_answer.update(out=answer.stdout, err=answer.stderr)
            return answer.stdout

        try:
            own = wait_for(lambda: "InputContext_" in (current := current_context()) and current,
                           "the daemon's own input context", seconds=20)
        except AssertionError as timeout:
            with open(log_path) as log:
                said = log.read()[-2000:]
            print(f"{timeout}; daemon exit status {daemon.poll()}, last answer {last_answer}, "
                  f"daemon said: {said!r}", file=sys.stderr)
            stop(daemon)
            os.remove(address_file)
            return None
        return daemon, address, current_context, own

    def test_typing_through_ibus(self):
        # A daemon that never answers for its own context is the machine's
        # trouble, not the calculator's: a second one is started once, and the
        # first one's answers are on stderr.
        started = self.start_ibus(1) or self.start_ibus(2)
        self.assertIsNotNone(started, "no ibus daemon answered for its own input context")
        daemon, address, current_context, own = started
        try:
            def ours_focused():
                current = current_context()
                return "InputContext_" in current and current != own

            with Calculator(QT_IM_MODULE="ibus") as calc:
                self.check_typing("libibusplatforminputcontextplugin", calc, ours_focused)
                self.check_preedit(calc, address)
        finally:
            stop(daemon)

    def check_preedit(self, calc, address):
        """An engine that composes: its preedit shows in the display without
        entering the text; Return commits it."""
        engine = start([sys.executable, os.path.join(os.path.dirname(__file__),
                                                     "compose_engine.py")],
                       stdout=subprocess.PIPE, env={**os.environ, "IBUS_ADDRESS": address})
        self.assertEqual(engine.stdout.readline().strip(), b"ready")
        _, display = accessible_display(calc.process.pid)

        def text():
            return display.queryText().getText(0, -1)

        before = calc.display_ink()
        subprocess.run(["xdotool", "key", "--delay", "30", "a", "a"], check=True)
        wait_for(lambda: calc.display_ink() > before + 0.01, "the preedit in the display")
        self.assertEqual(text(), "012")
        subprocess.run(["xdotool", "key", "Return"], check=True)
        wait_for(lambda: text() == "012ああ", "the committed text in the display")
        stop(engine)

    def test_typing_through_fcitx5(self):
        daemon = start(["fcitx5", "--disable=all", "--enable=dbus,dbusfrontend,keyboard"])
        try:
            def state():
                return subprocess.run(["fcitx5-remote"], capture_output=True,
                                      text=True).stdout.strip()

            # 0: no input context has the focus.
            self.assertEqual(wait_for(lambda: state() in ("0", "1", "2") and state(), "fcitx5"),
                             "0")
            with Calculator(QT_IM_MODULE="fcitx") as calc:
                self.check_typing("libfcitx5platforminputcontextplugin", calc,
                                  lambda: state() in ("1", "2"))
        finally:
            stop(daemon)

    def test_scale_factor_doubles_the_window(self):
        with Calculator() as calc:
            self.assertEqual(calc.width(), CLIENT_WIDTH)
        with Calculator(QT_SCALE_FACTOR="2") as calc:
            self.assertEqual(calc.width(), 2 * CLIENT_WIDTH)

    def test_xft_dpi_doubles_the_window(self):
        subprocess.run(["xrdb", "-merge"], input=b"Xft.dpi: 192\n", check=True)
        try:
            with Calculator() as calc:
                self.assertEqual(calc.width(), 2 * CLIENT_WIDTH)
        finally:
            subprocess.run(["xrdb", "-remove"], check=True)


if __name__ == "__main__":
    QUIBO = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
