"""What every browser test module shares: the built page served locally, one
browser of the chosen engine for the module (browser.py), a fresh page for each case, the recording fake's
expectations, and the check that a case left no console error and no policy
violation behind.

Environment: QUIBO_WEB_DIR, the folder tools/build-web.sh writes;
QUIBO_HANDLER_EFFECTS, the command that runs the recording fake (for
instance "node build/.../handler_effects.js").
"""

import json
import os
import shlex
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser  # noqa: E402
import calc_page  # noqa: E402

WEB_DIR = os.environ.get("QUIBO_WEB_DIR", "")
FAKE = shlex.split(os.environ.get("QUIBO_HANDLER_EFFECTS", ""))

# The box buttons, as the page captions them.
BUTTONS = {"ok": ["OK"], "yes_no": ["はい(Y)", "いいえ(N)"]}


def fake_effects(controls, answers=()):
    """What the handlers of `controls`, run in turn on the recording fake from
    a fresh state, leave for a user to see."""
    command = FAKE + ([f"--answers={','.join(answers)}"] if answers else []) + list(controls)
    result = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    for box in result["boxes"]:
        box["buttons"] = BUTTONS[box["buttons"]]
    return result


def table_controls():
    return json.loads(subprocess.run(FAKE + ["--controls"], check=True, capture_output=True, text=True).stdout)


def table_layout():
    return json.loads(subprocess.run(FAKE + ["--layout"], check=True, capture_output=True, text=True).stdout)


def box_key_rows():
    """Keys pressed in a fresh box, each as [KeyName, character, modifier bits],
    and the button they answer ("ok", "yes", "no"; None: the box stays open):
    the rows every front end's tests press."""
    return json.loads(subprocess.run(FAKE + ["--box-keys"], check=True, capture_output=True, text=True).stdout)


def accessible_names():
    return json.loads(subprocess.run(FAKE + ["--names"], check=True, capture_output=True, text=True).stdout)


def seen_boxes(boxes):
    """The parts of a box the recording fake knows of."""
    keep = ("title", "text", "icon", "buttons", "calculator_visible")
    return [{k: b[k] for k in keep} for b in boxes]


def page_effects(page, boxes):
    """The page's effects in the recording fake's terms."""
    now = page.effects()
    return {
        "boxes": seen_boxes(boxes),
        "display": now["display"],
        "memory_label": now["memory_label"],
        "keys": now["keys"],
        "calculator_visible": now["calculator_visible"],
        "settings_opened": now["settings_opened"],
        "ended": not now["calculator_present"],
    }


def expected_view(fake):
    """The recording fake's result with only what the page can show: after
    the ending the page has no window left to read."""
    want = {k: fake[k] for k in ("display", "memory_label", "keys", "calculator_visible", "settings_opened", "ended")}
    want["boxes"] = seen_boxes(fake["boxes"])
    if fake["ended"]:
        want.update(display=None, memory_label=None, keys={k: None for k in fake["keys"]},
                    calculator_visible=False, settings_opened=False)
    return want


# Why a case or a check cannot run in an engine that lacks a feature.
MISSING = {
    "accessibility_tree": "reads the accessibility tree (roles, names, states), which only Chromium's "
                          "DevTools protocol exposes; WebDriver BiDi and WebKitWebDriver have none",
    "platform_fonts": "asks which installed font drew a node, which only Chromium's DevTools protocol tells",
    "installability": "asks the engine's verdict on installability, which only Chromium's DevTools protocol gives",
    "touch": "needs touch input and a coarse pointer: WebKitGTK under Xvfb has no touch device, and "
             "WebKitWebDriver no touch actions",
    "network_log": "reads every request of the browser, which only Chromium's DevTools protocol logs",
}


def has(browser_, feature):
    return feature in browser_.features


def need(browser_, feature):
    """Skips the case in an engine without the feature, naming it."""
    if feature not in browser_.features:
        raise unittest.SkipTest(f"{browser_.name}: the case {MISSING[feature]}")


class PageTest(unittest.TestCase):
    """One browser for the class (for each case where the engine asks for
    it); self.page is a fresh page for each case."""

    browser_options = {}

    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(os.path.join(WEB_DIR, "index.html")) or not FAKE:
            raise RuntimeError(f"no built page in {WEB_DIR!r} or no recording fake: see harness.py")
        cls.server = browser.StaticServer(WEB_DIR)
        cls.browser = browser.Browser(**cls.browser_options)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def setUp(self):
        if self.browser.browser_per_case and self.browser.used:
            type(self).browser.close()
            type(self).browser = browser.Browser(**self.browser_options)
        self.browser.used = True
        self.browser.problems()
        self.page = calc_page.CalcPage(self.browser, self.server.url).open()

    def tearDown(self):
        self.assertEqual(self.browser.problems(), [], "console errors or policy violations")


def main():
    unittest.main(verbosity=2)
