"""What a user sees and does on the calculator's page, read from its DOM.

Controls are found by their names (element ids); message boxes by their
role. Input is real, through the engine's driver (browser.py), at the middle
of what it is for. Every action waits until the page has settled: a handler that shows a
box has stopped at it, and one that has not has finished.
"""

import time

from selenium.webdriver.common.keys import Keys

import pixels

# KeyName and the modifier bits of ui/key_press.h, as the browser types them.
KEY_NAMES = {1: Keys.ENTER, 2: Keys.ESCAPE, 3: Keys.TAB, 4: Keys.SPACE,
             5: Keys.ARROW_LEFT, 6: Keys.ARROW_RIGHT, 7: Keys.ARROW_UP, 8: Keys.ARROW_DOWN}
KEY_CHARACTER = 9
MODIFIER_BITS = ((1, Keys.SHIFT), (2, Keys.CONTROL), (4, Keys.ALT), (8, Keys.META))

KEY_LABELS = {Keys.SHIFT: "Shift", Keys.CONTROL: "Ctrl", Keys.ALT: "Alt", Keys.META: "Meta", Keys.TAB: "Tab"}


def chord_name(keys):
    """Keys pressed together as a reader would write them: "Ctrl+Shift+v"."""
    return "+".join(KEY_LABELS.get(k, k) for k in keys)


# The three keys whose caption and colour change at run time.
CHANGING_KEYS = ("CMD1x", "cmdC", "cmdP")

# A handler resumed after a box answers in a promise callback: two turns of
# the event loop and a frame are enough for it to reach its next box or end.
SETTLE = """
const done = arguments[arguments.length - 1];
setTimeout(() => setTimeout(() => requestAnimationFrame(() => setTimeout(done, 0)), 0), 0);
"""

# Everything the comparison with the recording fake needs, in one round trip.
READ_EFFECTS = """
const shown = (el) => !!el && el.isConnected && getComputedStyle(el).display !== 'none'
    && getComputedStyle(el).visibility !== 'hidden' && el.getClientRects().length > 0;
const rgb = (c) => '#' + c.match(/\\d+/g).slice(0, 3).map((v) => (+v).toString(16).padStart(2, '0')).join('');
const keys = {};
for (const name of arguments[0]) {
    const key = document.getElementById(name);
    keys[name] = key ? {caption: key.textContent.trim(), colour: rgb(getComputedStyle(key).backgroundColor),
                        ink: rgb(getComputedStyle(key).color)} : null;
}
const display = document.getElementById('txt0');
const label = document.getElementById('lblM');
return {
    display: display ? display.value : null,
    memory_label: label ? label.textContent : null,
    keys,
    calculator_visible: shown(document.getElementById('frmCalc')),
    settings_opened: shown(document.getElementById('frmOpt')),
    calculator_present: !!document.getElementById('frmCalc'),
    title: document.title,
};
"""

READ_BOX = """
const shown = (el) => getComputedStyle(el).display !== 'none' && el.getClientRects().length > 0;
const boxes = [...document.querySelectorAll('[role="alertdialog"]')].filter(shown);
if (boxes.length === 0) return null;
const box = boxes[boxes.length - 1];
const byRef = (attr) => (box.getAttribute(attr) || '').split(/\\s+/).filter(Boolean)
    .map((id) => document.getElementById(id)).filter(Boolean);
const title = byRef('aria-labelledby').map((el) => el.textContent).join('');
const text = byRef('aria-describedby').map((el) => el.innerText).join('');
const icon = box.dataset.icon || (box.querySelector('[data-icon]') || {dataset: {}}).dataset.icon || 'none';
const buttons = [...box.querySelectorAll('button')].filter(shown).map((b) => b.textContent.trim());
const focused = document.activeElement && box.contains(document.activeElement)
    ? document.activeElement.textContent.trim() : null;
const r = box.getBoundingClientRect();
const calc = document.getElementById('frmCalc');
const calcShown = !!calc && getComputedStyle(calc).display !== 'none' && getComputedStyle(calc).visibility !== 'hidden'
    && calc.getClientRects().length > 0;
return {title, text, icon, buttons, focused, calculator_visible: calcShown,
        centre: [r.left + r.width / 2, r.top + r.height / 2],
        viewport: [innerWidth, innerHeight], modal: box.getAttribute('aria-modal')};
"""


CENTRE = """
const r = document.getElementById(arguments[0]).getBoundingClientRect();
return [r.left + r.width / 2, r.top + r.height / 2];
"""

# The middle of the open box's button with this caption, or null.
BOX_BUTTON = """
const shown = (el) => getComputedStyle(el).display !== 'none' && el.getClientRects().length > 0;
const button = [...document.querySelectorAll('[role="alertdialog"] button')]
    .find((b) => shown(b) && b.textContent.trim() === arguments[0]);
if (!button) return null;
const r = button.getBoundingClientRect();
return [r.left + r.width / 2, r.top + r.height / 2];
"""

SHOWN = """
const el = document.getElementById(arguments[0]);
return !!el && getComputedStyle(el).display !== 'none' && getComputedStyle(el).visibility !== 'hidden'
    && el.getClientRects().length > 0;
"""


# Resolves once the current page's worker is active, at once where the page
# has none to install, and after 5 s at most.
WORKER_SETTLED = """
const done = arguments[arguments.length - 1];
if (!('serviceWorker' in navigator) || location.protocol !== 'http:' || document.readyState !== 'complete') {
    done();
} else {
    const timer = setTimeout(done, 5000);
    navigator.serviceWorker.ready.then(() => { clearTimeout(timer); done(); });
}
"""


class CalcPage:
    def __init__(self, browser, url):
        self.browser = browser
        self.url = url

    def run(self, body, *args):
        return self.browser.run(body, *args)

    # -- start and settle -------------------------------------------------

    def open(self):
        """A fresh page: the calculator ready for input (the program has taken
        the window over and focused its display)."""
        # A page being left first finishes installing its worker: WebKit logs
        # a worker script load cut off by the next page as a console error.
        self.browser.run_async(WORKER_SETTLED)
        self.browser.get(self.url)
        self.wait_for(lambda: self.run(
            "const c = document.getElementById('frmCalc');"
            "return !!c && !!document.getElementById('cmdEq') && c.getClientRects().length > 0"
            " && document.activeElement === document.getElementById('txt0')"),
            "the calculator window")
        self.settle()
        return self

    def settle(self):
        self.browser.run_async(SETTLE)

    def wait_for(self, condition, what, timeout=10):
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError(f"timed out waiting for {what}")
            time.sleep(0.02)

    # -- reading ----------------------------------------------------------

    def effects(self):
        return self.run(READ_EFFECTS, list(CHANGING_KEYS))

    def display(self):
        return self.run("return document.getElementById('txt0').value")

    def box(self):
        """The open message box, or None."""
        return self.run(READ_BOX)

    def shown(self, name):
        return self.run(SHOWN, name)

    def checked(self, name):
        return self.run("return document.getElementById(arguments[0]).checked", name)

    def text(self, name):
        return self.run("return document.getElementById(arguments[0]).innerText.trim()", name)

    def rect(self, name):
        return self.run("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                        "return [r.left, r.top, r.width, r.height];", name)

    # -- acting -----------------------------------------------------------

    def click(self, name):
        """A real mouse click on the middle of a control."""
        self.browser.click_at(*self.run(CENTRE, name))
        self.settle()

    def tap(self, name):
        """A finger's touch on the middle of a control."""
        self.browser.touch([self.run(CENTRE, name)])
        self.settle()

    def box_button(self, caption):
        at = self.run(BOX_BUTTON, caption)
        if at is None:
            raise AssertionError(f"no box button {caption!r}")
        return at

    def tap_box_button(self, caption):
        self.browser.touch([self.box_button(caption)])
        self.settle()

    def click_box_button(self, caption):
        self.browser.click_at(*self.box_button(caption))
        self.settle()

    def choose(self, menu, item, reach):
        """Opens `menu` on the bar and chooses `item`, by mouse or by access key."""
        if reach == "mouse":
            self.click(menu)
            self.wait_for(lambda: self.shown(item), f"{item} shown")
            self.click(item)
            return
        menu_key, item_key = (self.access_key(name) for name in (menu, item))
        self.keys_with(Keys.ALT, menu_key)
        self.wait_for(lambda: self.shown(item), f"{item} shown")
        self.press(item_key)

    def access_key(self, name):
        """The underlined letter of a control's caption, as the user sees it."""
        return self.run(
            "const u = document.getElementById(arguments[0]).querySelector('u'); return u && u.textContent",
            name).lower()

    def check_caption(self, name):
        return self.run("return document.querySelector('label[for=' + arguments[0] + ']').textContent", name)

    def accessible(self, selector):
        """The engine's own accessibility node for the element: role, name,
        description and states."""
        return self.browser.accessible(selector)

    def press(self, *keys):
        self.browser.press(*keys)
        self.settle()

    def keys_with(self, *keys):
        """The last key pressed while the others (modifiers) are held."""
        self.browser.keys_with(*keys)
        self.settle()

    def press_rule_key(self, key):
        """A key press as the rules in ui/ write it: [KeyName, character, modifier bits]."""
        name, character, modifiers = key
        held = [k for bit, k in MODIFIER_BITS if modifiers & bit]
        self.keys_with(*held, chr(character) if name == KEY_CHARACTER else KEY_NAMES[name])

    def answer_boxes(self, answers=(), limit=20):
        """Answers every box as it opens, Yes/No ones from `answers` then No,
        by clicking; returns what each box held."""
        answers = list(answers)
        seen = []
        for _ in range(limit):
            box = self.box()
            if box is None:
                return seen
            seen.append(box)
            if len(box["buttons"]) == 1:
                wanted = box["buttons"][0]
            else:
                yes = answers.pop(0) == "yes" if answers else False
                wanted = box["buttons"][0 if yes else 1]
            self.click_box_button(wanted)
        raise AssertionError(f"more than {limit} boxes: {seen}")

    def focused(self):
        return self.run("return document.activeElement && document.activeElement.id")

    def icon_colours(self):
        """How many colours the open box's icon is painted in (0: no icon shown)."""
        r = self.run(
            "const el = document.querySelector('#msgbox [data-icon]'); const r = el && el.getBoundingClientRect();"
            "return r && r.width * r.height > 0 ? [r.left, r.top, r.width, r.height] : null")
        if r is None:
            return 0
        _, _, rows = pixels.painted(self.browser, *r)
        return len({pixel[:3] for row in rows for pixel in row})

    def painted_colour(self, name):
        """The colour most of a control's face is painted in."""
        r = self.rect(name)
        # The inner part of the face, clear of the border.
        _, _, rows = pixels.painted(self.browser, r[0] + 4, r[1] + 4, max(r[2] - 8, 1), max(r[3] - 8, 1))
        return pixels.commonest(rows)
