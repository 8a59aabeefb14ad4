"""Headless Chromium on a page served from a local folder.

StaticServer serves build/web on 127.0.0.1 at a free port and records what
was asked for; chromium() starts Debian's Chromium through its chromedriver
with a fresh profile; problems() collects console errors and Content
Security Policy violations of everything the browser has loaded so far.
"""

import http.server
import os
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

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


class StaticServer:
    """The folder on http://127.0.0.1:PORT/, with the types a web app needs."""

    def __init__(self, folder):
        self.folder = folder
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

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def do_GET(self):
                server.requests.append(self.path)
                if server.refuse:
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


class Browser:
    """One Chromium with a fresh profile, closed with its profile on exit."""

    def __init__(self, width=1024, height=768, phone=False, pixel_ratio=3, log_performance=False):
        self.profile = tempfile.mkdtemp(prefix="quibo-chromium-")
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
        self.driver.execute_cdp_cmd("Page.enable", {})
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": VIOLATION_RECORDER})

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def problems(self):
        """Console errors and warnings since the last call, and the policy
        violations of the current document."""
        found = [
            f"console {e['level']}: {e['message']}"
            for e in self.driver.get_log("browser")
            if e["level"] in ("SEVERE", "WARNING")
        ]
        violations = self.driver.execute_script(
            "const v = window.__policyViolations || []; window.__policyViolations = []; return v")
        found += [f"policy violation: {v}" for v in violations]
        return found

    def set_offline(self, offline):
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd(
            "Network.emulateNetworkConditions",
            {"offline": offline, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1},
        )
