"""What a user sees and does on the calculator's page, read from its DOM.

Controls are found by their names (element ids); message boxes by their
role. Every action waits until the page has settled: a handler that shows a
box has stopped at it, and one that has not has finished.
"""

import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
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


class CalcPage:
    def __init__(self, browser, url):
        self.browser = browser
        self.driver = browser.driver
        self.url = url

    # -- start and settle -------------------------------------------------

    def open(self):
        """A fresh page: the calculator ready for input."""
        self.driver.get(self.url)
        self.wait_for(lambda: self.driver.execute_script(
            "const c = document.getElementById('frmCalc');"
            "return !!c && !!document.getElementById('cmdEq') && c.getClientRects().length > 0"),
            "the calculator window")
        self.settle()
        return self

    def settle(self):
        self.driver.execute_async_script(SETTLE)

    def wait_for(self, condition, what, timeout=10):
        end = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError(f"timed out waiting for {what}")
            time.sleep(0.02)

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    # -- reading ----------------------------------------------------------

    def effects(self):
        return self.driver.execute_script(READ_EFFECTS, list(CHANGING_KEYS))

    def display(self):
        return self.driver.execute_script("return document.getElementById('txt0').value")

    def box(self):
        """The open message box, or None."""
        return self.driver.execute_script(READ_BOX)

    # -- acting -----------------------------------------------------------

    def click(self, name):
        """A real mouse click on the middle of a control."""
        ActionChains(self.driver, duration=0).move_to_element(self.element(name)).click().perform()
        self.settle()

    def tap(self, name):
        """A touch on the middle of a control, through the touch events."""
        self.tap_element(self.element(name))

    def tap_element(self, el):
        r = self.driver.execute_script("const r = arguments[0].getBoundingClientRect();"
                                       "return [r.left + r.width / 2, r.top + r.height / 2];", el)
        for kind in ("touchStart", "touchEnd"):
            points = [{"x": r[0], "y": r[1]}] if kind == "touchStart" else []
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        self.settle()

    def tap_box_button(self, caption):
        for button in self.driver.find_elements(By.CSS_SELECTOR, '[role="alertdialog"] button'):
            if button.is_displayed() and button.text.strip() == caption:
                self.tap_element(button)
                return
        raise AssertionError(f"no box button {caption!r}")

    def choose(self, menu, item, reach):
        """Opens `menu` on the bar and chooses `item`, by mouse or by access key."""
        if reach == "mouse":
            self.click(menu)
            self.wait_for(lambda: self.element(item).is_displayed(), f"{item} shown")
            self.click(item)
            return
        menu_key, item_key = (self.access_key(name) for name in (menu, item))
        self.keys_with(Keys.ALT, menu_key)
        self.wait_for(lambda: self.element(item).is_displayed(), f"{item} shown")
        self.press(item_key)

    def access_key(self, name):
        """The underlined letter of a control's caption, as the user sees it."""
        return self.driver.execute_script(
            "const u = document.getElementById(arguments[0]).querySelector('u'); return u && u.textContent",
            name).lower()

    def check_caption(self, name):
        return self.driver.execute_script(
            "return document.querySelector('label[for=' + arguments[0] + ']').textContent", name)

    def accessible(self, selector):
        """Chromium's own accessibility node for the element: role, name,
        description and states."""
        d = self.driver
        d.execute_cdp_cmd("Accessibility.enable", {})
        root = d.execute_cdp_cmd("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
        node = d.execute_cdp_cmd("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        assert node, f"no element {selector}"
        ax = d.execute_cdp_cmd("Accessibility.getPartialAXTree", {"nodeId": node, "fetchRelatives": False})["nodes"]
        ax = [n for n in ax if not n.get("ignored")]
        assert ax, f"{selector} is not in the accessibility tree"
        ax = ax[0]
        value = lambda field: ax.get(field, {}).get("value")  # noqa: E731
        states = {p["name"]: p["value"].get("value") for p in ax.get("properties", [])}
        return {"role": value("role"), "name": value("name"), "description": value("description"), **states}

    def press(self, *keys):
        ActionChains(self.driver, duration=0).send_keys(*keys).perform()
        self.settle()

    def keys_with(self, *keys):
        """The last key pressed while the others (modifiers) are held."""
        actions = ActionChains(self.driver, duration=0)
        for modifier in keys[:-1]:
            actions.key_down(modifier)
        actions.send_keys(keys[-1])
        for modifier in reversed(keys[:-1]):
            actions.key_up(modifier)
        actions.perform()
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

    def click_box_button(self, caption):
        for button in self.driver.find_elements(By.CSS_SELECTOR, '[role="alertdialog"] button'):
            if button.is_displayed() and button.text.strip() == caption:
                ActionChains(self.driver, duration=0).move_to_element(button).click().perform()
                self.settle()
                return
        raise AssertionError(f"no box button {caption!r}")

    def focused(self):
        return self.driver.execute_script("return document.activeElement && document.activeElement.id")

    def icon_colours(self):
        """How many colours the open box's icon is painted in (0: no icon shown)."""
        r = self.driver.execute_script(
            "const el = document.querySelector('#msgbox [data-icon]'); const r = el && el.getBoundingClientRect();"
            "return r && r.width * r.height > 0 ? [r.left, r.top, r.width, r.height] : null")
        if r is None:
            return 0
        _, _, rows = pixels.painted(self.driver, *r)
        return len({pixel for row in rows for pixel in row})

    def painted_colour(self, name):
        """The colour most of a control's face is painted in."""
        r = self.driver.execute_script("const r = arguments[0].getBoundingClientRect();"
                                       "return [r.left, r.top, r.width, r.height];", self.element(name))
        # The inner part of the face, clear of the border.
        _, _, rows = pixels.painted(self.driver, r[0] + 4, r[1] + 4, max(r[2] - 8, 1), max(r[3] - 8, 1))
        return pixels.commonest(rows)
