"""The page's browser, in one of three engines: QUIBO_BROWSER=chromium (the
default), firefox or webkit.

StaticServer serves build/web on 127.0.0.1 at a free port and records what
was asked for; Browser(...) starts the chosen engine from Debian's packages
with a fresh profile, and drives it with real input through its driver:
Chromium through chromedriver, Firefox ESR over WebDriver BiDi
(firefox_driver.mjs, puppeteer-core), WebKitGTK through WebKitWebDriver under
Xvfb (webkit_browser.py). Every engine answers the same few calls; a case
asks `features` for what only some engines can do. problems() collects console
errors and Content Security Policy violations of everything the browser has
loaded so far.
"""

import base64
import http.server
import json
import os
import random
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

ENGINE = os.environ.get("QUIBO_BROWSER", "chromium")
ENGINES = ("chromium", "firefox", "webkit")
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WEBKITDRIVER = "/usr/bin/WebKitWebDriver"

# Chromium's own services would reach for the network; a test talks to
# 127.0.0.1 only.
QUIET_FLAGS = [
    "--headless",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-default-apps",
    "--disable-extensions",
    "--hide-scrollbars",
    "--force-device-scale-factor=1",
    "--lang=ja",
]

# Recorded in every document before its own scripts run, so that a
# violation is seen even when the console drops it.
VIOLATION_RECORDER = """
window.__policyViolations = [];
document.addEventListener('securitypolicyviolation', (e) => {
    window.__policyViolations.push(e.violatedDirective + ' ' + e.blockedURI);
});
"""
READ_VIOLATIONS = "const v = window.__policyViolations || []; window.__policyViolations = []; return v"



class StaticServer:
    """The folder on http://127.0.0.1:PORT/, with the types a web app needs."""

    def __init__(self, folder):
        # Both may change while it serves: another release at the same
        # address, a file the server fails to send.
        self.folder = folder
        self.refused = set()
        self.requests = []
        self.refuse = False
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {
                **http.server.SimpleHTTPRequestHandler.extensions_map,
                ".wasm": "application/wasm",
                ".js": "text/javascript",
                ".webmanifest": "application/manifest+json",
                ".json": "application/json",
                ".svg": "image/svg+xml",
                ".png": "image/png",
            }

            def translate_path(self, path):
                # Read for each request: a kept-alive connection outlives a
                # change of folder.
                self.directory = server.folder
                return super().translate_path(path)

            def do_GET(self):
                server.requests.append(self.path)
                if server.refuse or self.path.split("?")[0].lstrip("/") in server.refused:
                    self.send_error(503)
                    return
                super().do_GET()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()



class Engine:
    """What every engine answers. Coordinates are the page's CSS pixels in
    the viewport; scripts are selenium-style bodies (`arguments`, `return`;
    the last argument of an asynchronous one is its callback)."""

    name = ""
    # What only some engines can do, by name, for the cases to ask.
    features = frozenset()
    # A new browser for each case of a module, not one for them all.
    browser_per_case = False
    used = False

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def problems(self):
        """Console errors and warnings since the last call, and the policy
        violations of the current document."""
        found = self.console_problems()
        found += [f"policy violation: {v}" for v in self.run(READ_VIOLATIONS)]
        return found

    def screenshot(self):
        """The whole viewport as painted, a PNG."""
        return self.png(0, 0, *self.run("return [innerWidth, innerHeight]"))

    def requested_urls(self):
        """The addresses the current document loaded (where the engine can,
        every request since the last call)."""
        return self.run("return performance.getEntries().map((e) => e.name)"
                        ".filter((n) => /^[a-z]+:/.test(n))")

    def set_offline(self, offline):
        """Where the engine can emulate it; the tests also stop the server."""

    def insert_text(self, text):
        """Text inserted at the caret of the focused field as one editing
        command, as an input method commits it."""
        self.run("document.execCommand('insertText', false, arguments[0])", text)

    def allow_clipboard(self, origin):
        """The asynchronous clipboard without a prompt (set at start-up where
        the engine takes it as a preference)."""


class SeleniumEngine(Engine):
    """Chromium and WebKit: a W3C WebDriver session."""

    driver = None

    def get(self, url):
        self.driver.get(url)

    def refresh(self):
        self.driver.refresh()

    def title(self):
        return self.driver.title

    def run(self, body, *args):
        return self.driver.execute_script(body, *args)

    def run_async(self, body, *args):
        return self.driver.execute_async_script(body, *args)

    def pointer(self, steps):
        actions = ActionChains(self.driver, duration=0)
        pointer = actions.w3c_actions.pointer_action
        for kind, *at in steps:
            if kind == "move":
                pointer.move_to_location(round(at[0]), round(at[1]))
            elif kind == "down":
                pointer.pointer_down()
            else:
                pointer.pointer_up()
        actions.perform()

    def click_at(self, x, y):
        self.pointer([("move", x, y), ("down",), ("up",)])

    def drag(self, points):
        self.pointer([("move", *points[0]), ("down",)] + [("move", *p) for p in points[1:]] + [("up",)])

    def press(self, *keys):
        ActionChains(self.driver, duration=0).send_keys(*keys).perform()

    def keys_with(self, *keys):
        """The last key pressed while the others (modifiers) are held."""
        actions = ActionChains(self.driver, duration=0)
        for modifier in keys[:-1]:
            actions.key_down(modifier)
        actions.send_keys(keys[-1])
        for modifier in reversed(keys[:-1]):
            actions.key_up(modifier)
        actions.perform()

    def png(self, x, y, width, height):
        """The viewport's rectangle as painted, a PNG at one pixel a CSS pixel."""
        raise NotImplementedError


class Chromium(SeleniumEngine):
    """Debian's Chromium through its chromedriver."""

    name = "chromium"
    features = frozenset({"accessibility_tree", "platform_fonts", "installability", "touch", "network_log"})

    def __init__(self, width=1024, height=768, phone=False, pixel_ratio=3, log_performance=False, init_scripts=()):
        self.profile = tempfile.mkdtemp(prefix="quibo-chromium-")
        self.phone, self.pixel_ratio = phone, pixel_ratio
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in QUIET_FLAGS:
            options.add_argument(flag)
        options.add_argument(f"--user-data-dir={self.profile}")
        options.add_argument(f"--window-size={width},{height}")
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        if phone:
            options.add_experimental_option(
                "mobileEmulation",
                {
                    "deviceMetrics": {"width": width, "height": height, "pixelRatio": pixel_ratio, "touch": True, "mobile": True},
                    "userAgent": "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 "
                    "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36",
                },
            )
        logging = {"browser": "ALL"}
        if log_performance:
            logging["performance"] = "ALL"
        options.set_capability("goog:loggingPrefs", logging)
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.driver.set_script_timeout(30)
        self.cdp("Page.enable")
        for script in (VIOLATION_RECORDER, *init_scripts):
            self.cdp("Page.addScriptToEvaluateOnNewDocument", source=script)

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def console_problems(self):
        return [f"console {e['level']}: {e['message']}" for e in self.driver.get_log("browser")
                if e["level"] in ("SEVERE", "WARNING")]

    def requested_urls(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                # Chromium's own pages (the first tab's) are no request of ours.
                if not url.startswith(("chrome:", "chrome-untrusted:", "about:")):
                    urls.append(url)
        return urls

    def set_offline(self, offline):
        self.cdp("Network.enable")
        self.cdp("Network.emulateNetworkConditions", offline=offline, latency=0, downloadThroughput=-1,
                 uploadThroughput=-1)

    def insert_text(self, text):
        self.cdp("Input.insertText", text=text)

    def allow_clipboard(self, origin):
        self.cdp("Browser.grantPermissions", origin=origin,
                 permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

    def touch(self, points):
        """A finger down at the first point, along the others, lifted."""
        self.cdp("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": points[0][0], "y": points[0][1]}])
        for x, y in points[1:]:
            self.cdp("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x, "y": y}])
        self.cdp("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def resize(self, width, height):
        if self.phone:
            landscape = width > height
            self.cdp("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=self.pixel_ratio, mobile=True,
                     screenOrientation={"type": "landscapePrimary" if landscape else "portraitPrimary",
                                        "angle": 90 if landscape else 0})
        else:
            self.driver.set_window_size(width, height)

    def png(self, x, y, width, height):
        shot = self.cdp("Page.captureScreenshot", format="png",
                        clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})
        return base64.b64decode(shot["data"])

    def accessible(self, selector):
        """Chromium's own accessibility node for the element: role, name,
        description and states."""
        self.cdp("Accessibility.enable")
        root = self.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        node = self.cdp("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]
        assert node, f"no element {selector}"
        ax = self.cdp("Accessibility.getPartialAXTree", nodeId=node, fetchRelatives=False)["nodes"]
        ax = [n for n in ax if not n.get("ignored")]
        assert ax, f"{selector} is not in the accessibility tree"
        ax = ax[0]
        value = lambda field: ax.get(field, {}).get("value")  # noqa: E731
        states = {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}
        return {"role": value("role"), "name": value("name"), "description": value("description"), **states}

    def platform_fonts(self, selector):
        """The families of the fonts that really drew the element's text."""
        self.cdp("DOM.enable")
        self.cdp("CSS.enable")
        root = self.cdp("DOM.getDocument", depth=0)["root"]["nodeId"]
        node = self.cdp("DOM.querySelector", nodeId=root, selector=selector)["nodeId"]
        return {f["familyName"] for f in self.cdp("CSS.getPlatformFontsForNode", nodeId=node)["fonts"]}

    def installability_errors(self):
        return self.cdp("Page.getInstallabilityErrors")["installabilityErrors"]


def own_display(size, log, tries=20):
    """A new Xvfb: its display and process. Xvfb keeps no lock files here,
    and a server starting on a display number already taken removes that
    display's socket before it gives up; servers that pick the first free
    number probe every number below it. So the display is a random high
    number, and taken once it answers at its socket."""
    for _ in range(tries):
        number = random.randrange(2000, 30000)
        path = f"/tmp/.X11-unix/X{number}"
        if os.path.exists(path):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", f"{size}x{size}x24", "-nolisten", "tcp",
                                   "-noreset"], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                  start_new_session=True)
        for _ in range(200):
            if server.poll() is not None:
                break
            try:
                with socket.socket(socket.AF_UNIX) as probe:
                    probe.connect(path)
                return f":{number}", server
            except OSError:
                time.sleep(0.05)
        server.terminate()
        server.wait()
    raise RuntimeError("Xvfb did not start")


class WebKit(SeleniumEngine):
    """Debian's WebKitGTK through WebKitWebDriver, in webkit_browser.py on a
    display of its own."""

    name = "webkit"
    features = frozenset()
    # WebKitGTK 2.50's web process was reported crashed (its display and
    # memory fine) some 30 s into the dialogue module, after ten cases' worth
    # of loads, never in a browser of its own for the case: each case gets one.
    browser_per_case = True

    def __init__(self, width=1024, height=768, phone=False, pixel_ratio=1, log_performance=False, init_scripts=()):
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service as WebKitService

        self.folder = tempfile.mkdtemp(prefix="quibo-webkit-")
        self.console = os.path.join(self.folder, "console.log")
        self.read = 0
        init = os.path.join(self.folder, "init.js")
        with open(init, "w", encoding="utf-8") as f:
            f.write("\n;\n".join((VIOLATION_RECORDER, *init_scripts)))
        self.xvfb_log = open(os.path.join(self.folder, "xvfb.log"), "wb")
        display, self.xvfb = own_display(max(width, height), self.xvfb_log)
        env = dict(os.environ, DISPLAY=display, QUIBO_WEBKIT_CONSOLE=self.console, QUIBO_WEBKIT_INIT_SCRIPT=init,
                   QUIBO_WEBKIT_SIZE=f"{width}x{height}", XDG_CACHE_HOME=self.folder, XDG_DATA_HOME=self.folder,
                   HOME=self.folder, GTK_A11Y="none", NO_AT_BRIDGE="1")
        options = Options()
        options.binary_location = os.path.join(HERE, "webkit_browser.py")
        options.add_argument("--automation")
        options.set_capability("browserName", "quibo-webkit")
        self.service = WebKitService(WEBKITDRIVER, env=env)
        self.service.start()
        try:
            self.driver = webdriver.Remote(self.service.service_url, options=options)
            # The window takes its size once it is shown: input before would
            # miss the page.
            end = time.monotonic() + 10
            while self.run("return [innerWidth, innerHeight]") != [width, height]:
                if time.monotonic() > end:
                    raise RuntimeError(f"WebKit's window never became {width}x{height}")
                time.sleep(0.05)
        except Exception:
            self.close()
            raise
        self.driver.set_script_timeout(30)

    def close(self):
        try:
            if self.driver is not None:
                try:
                    self.driver.quit()
                except Exception:  # the window is gone with its session
                    pass
            self.service.stop()
        finally:
            if self.xvfb.poll() is not None:
                print(f"WebKit's Xvfb had ended: {self.xvfb.returncode}", file=sys.stderr)
            # What WebKit and its display said before a web process ended, for the test's output.
            logs = {}
            for name in ("console.log", "xvfb.log"):
                with open(os.path.join(self.folder, name), "rb") as f:
                    logs[name] = f.read().decode("utf-8", "replace")
            if "web process ended" in logs["console.log"]:
                for name, text in logs.items():
                    print(f"== WebKit's {name}\n{text[-3000:]}", file=sys.stderr)
            self.xvfb.terminate()
            self.xvfb.wait()
            self.xvfb_log.close()
            shutil.rmtree(self.folder, ignore_errors=True)

    def console_problems(self):
        try:
            with open(self.console, "rb") as f:
                f.seek(self.read)
                text = f.read()
        except FileNotFoundError:
            return []
        self.read += len(text)
        lines = text.decode("utf-8", "replace").splitlines()
        return [f"console: {line}" for line in lines
                if "CONSOLE" in line and any(level in line.split("CONSOLE", 1)[1] for level in ("ERROR", "WARN"))]

    def resize(self, width, height):
        self.driver.set_window_size(width, height)

    def png(self, x, y, width, height):
        import pixels  # the whole viewport, cut here

        w, h, rows = pixels.decode_png(self.driver.get_screenshot_as_png())
        return pixels.encode_png([row[round(x):round(x + width)] for row in rows[round(y):round(y + height)]])


# Firefox's keys by name, for selenium's key codes.
FIREFOX_KEYS = {Keys.SPACE: " ", Keys.ENTER: "Enter", Keys.TAB: "Tab", Keys.ESCAPE: "Escape", Keys.END: "End",
                Keys.ALT: "Alt", Keys.CONTROL: "Control", Keys.SHIFT: "Shift", Keys.META: "Meta",
                Keys.BACKSPACE: "Backspace"}


class Firefox(Engine):
    """Debian's Firefox ESR over WebDriver BiDi, through firefox_driver.mjs."""

    name = "firefox"
    features = frozenset({"touch"})

    def __init__(self, width=1024, height=768, phone=False, pixel_ratio=1, log_performance=False, init_scripts=()):
        self.profile = tempfile.mkdtemp(prefix="quibo-firefox-")
        options = {"width": width, "height": height, "phone": phone,
                   "init_scripts": [VIOLATION_RECORDER, *init_scripts]}
        self.process = subprocess.Popen(
            [os.environ.get("QUIBO_NODE", "node"), os.path.join(HERE, "firefox_driver.mjs"), json.dumps(options)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, cwd=HERE,
            env=dict(os.environ, TMPDIR=self.profile, PUPPETEER_SKIP_DOWNLOAD="1"))
        self.call("problems")

    def call(self, op, **request):
        self.process.stdin.write(json.dumps({"op": op, **request}) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError(f"Firefox's driver ended (exit {self.process.wait()})")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"Firefox: {op}: {answer['error']}")
        return answer["value"]

    def close(self):
        try:
            self.call("close")
        except (RuntimeError, BrokenPipeError, OSError):
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def get(self, url):
        self.call("get", url=url)

    def refresh(self):
        self.call("reload")

    def title(self):
        return self.call("title")

    def run(self, body, *args):
        return self.call("run", body=body, args=list(args))

    def run_async(self, body, *args):
        return self.call("run_async", body=body, args=list(args))

    def console_problems(self):
        return self.call("problems")

    def click_at(self, x, y):
        self.call("mouse", steps=[{"type": "move", "x": x, "y": y}, {"type": "down"}, {"type": "up"}])

    def drag(self, points):
        steps = [{"type": "move", "x": points[0][0], "y": points[0][1]}, {"type": "down"}]
        steps += [{"type": "move", "x": x, "y": y} for x, y in points[1:]] + [{"type": "up"}]
        self.call("mouse", steps=steps)

    def touch(self, points):
        steps = [{"type": "start", "x": points[0][0], "y": points[0][1]}]
        steps += [{"type": "move", "x": x, "y": y} for x, y in points[1:]] + [{"type": "end"}]
        self.call("touch", steps=steps)

    def press(self, *keys):
        steps = []
        for key in keys:
            for k in ([key] if key in FIREFOX_KEYS else list(key)):
                steps.append({"type": "press", "key": FIREFOX_KEYS.get(k, k)})
        self.call("keys", steps=steps)

    def keys_with(self, *keys):
        held = [FIREFOX_KEYS[k] for k in keys[:-1]]
        self.call("keys", steps=[{"type": "down", "key": k} for k in held]
                  + [{"type": "press", "key": FIREFOX_KEYS.get(keys[-1], keys[-1])}]
                  + [{"type": "up", "key": k} for k in reversed(held)])

    def resize(self, width, height):
        self.call("viewport", width=width, height=height)

    def png(self, x, y, width, height):
        return base64.b64decode(self.call("screenshot", clip={"x": x, "y": y, "width": width, "height": height}))


def Browser(engine=None, **options):
    """A fresh browser of the engine named, else of the chosen one (QUIBO_BROWSER)."""
    kind = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}.get(engine or ENGINE)
    if kind is None:
        raise RuntimeError(f"QUIBO_BROWSER={engine or ENGINE!r}: the engines are {', '.join(ENGINES)}")
    return kind(**options)
