"""The calculator written into the page's markup: after start-up the page is
the one the program builds without it, a click before the module is ready is
answered, and a page that cannot start still shows the calculator and says
why."""

import os
import re
import shutil
import tempfile
import threading
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

import browser
import calc_page
import harness

# The whole document as a tree: each element's tag, attributes (sorted) and
# what the markup does not show: a box's text, caret and tick, whether it is
# hidden, and which element has the focus.
READ_DOM = """
const walk = (node) => {
    if (node.nodeType === Node.TEXT_NODE) return node.data;
    if (node.nodeType !== Node.ELEMENT_NODE) return null;
    const out = {tag: node.tagName, attrs: [...node.attributes].map((a) => [a.name, a.value]).sort()};
    if (node instanceof HTMLInputElement)
        Object.assign(out, {value: node.value, checked: node.checked,
                            caret: node.type === 'text' ? [node.selectionStart, node.selectionEnd] : null});
    out.hidden = node.hidden;
    out.children = [...node.childNodes].map(walk).filter((c) => c !== null);
    return out;
};
return {dom: walk(document.documentElement), focus: document.activeElement && document.activeElement.id};
"""

# Where each control of the calculator lies.
READ_PLACES = """
return [...document.querySelectorAll('#frmCalc, #frmCalc [id]')].filter((el) => el.getClientRects().length > 0).map((el) => {
    const r = el.getBoundingClientRect();
    return [el.id, r.left, r.top, r.width, r.height];
});
"""


# The calculator's place in the first frames in which it is laid out with the
# page's styles and drawn, read in each frame's callback, so as painted.
FRAME_PLACES = """
self.__places = [];
const look = () => {
    const calc = document.getElementById('frmCalc');
    const style = calc && getComputedStyle(calc);
    if (calc && calc.getClientRects().length > 0 && style.position === 'absolute' && style.visibility === 'visible') {
        const r = calc.getBoundingClientRect();
        // With whether the program had run, and whether the display took typing.
        self.__places.push([r.left, r.top, r.width, r.height, typeof Module, document.getElementById('txt0').readOnly]);
    }
    if (self.__places.length < 2) requestAnimationFrame(look);
};
requestAnimationFrame(look);
"""


def without_windows(folder):
    """A copy of the page whose markup holds no calculator: the program builds
    it, as it did before the markup had it."""
    copy = tempfile.mkdtemp(prefix="quibo-built-")
    page = os.path.join(copy, "page")
    shutil.copytree(folder, page)
    index = os.path.join(page, "index.html")
    with open(index, encoding="utf-8") as f:
        html = f.read()
    stripped, count = re.subn(r'<section id="frmCalc".*?</section>', "", html, flags=re.S)
    assert count == 1, "no calculator in the page's markup"
    with open(index, "w", encoding="utf-8") as f:
        f.write(stripped)
    return copy, page


class HeldServer(browser.StaticServer):
    """The page's folder, with the module (and the files named in held) held
    back until released."""

    def __init__(self, folder, held=(".wasm",)):
        super().__init__(folder)
        self.release = threading.Event()
        handler = self.httpd.RequestHandlerClass
        gate = self.release

        class Held(handler):
            def do_GET(self):
                if self.path.split("?")[0].endswith(held):
                    gate.wait(20)
                super().do_GET()

        self.httpd.RequestHandlerClass = Held


class PrerenderTest(harness.PageTest):
    def started(self, url):
        """The page at url after start-up: its tree and its picture."""
        page = calc_page.CalcPage(self.browser, url).open()
        self.browser.driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
        page.settle()
        tree = self.browser.driver.execute_script(READ_DOM)
        shot = self.browser.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        return tree, shot

    def test_after_start_up_the_page_is_the_one_the_program_builds(self):
        copy, folder = without_windows(harness.WEB_DIR)
        self.addCleanup(shutil.rmtree, copy)
        built = browser.StaticServer(folder)
        self.addCleanup(built.close)
        # Addresses not visited before: a visit to the same one again would
        # get its boxes' state back from the browser.
        written_tree, written_shot = self.started(self.server.url + "?written")
        built_tree, built_shot = self.started(built.url + "?built")
        self.assertEqual(written_tree["focus"], "txt0")
        # The caret after the display's text, where typing goes, as ever.
        self.assertEqual(self.browser.driver.execute_script(
            "const d = document.getElementById('txt0'); return [d.value, d.selectionStart, d.selectionEnd]"),
            ["0", 1, 1])
        self.assertEqual(written_tree, built_tree)
        self.assertTrue(written_shot == built_shot, "the pictures after start-up differ")

    def test_clicks_before_the_module_is_ready_are_answered_after(self):
        server = HeldServer(harness.WEB_DIR)
        self.addCleanup(server.close)
        self.addCleanup(server.release.set)
        driver = self.browser.driver
        driver.get(server.url)
        driver.execute_async_script(
            "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done))")
        for name in ("cmd7", "cmd8", "MnuEdit"):
            ActionChains(driver, duration=0).move_to_element(driver.find_element(By.ID, name)).click().perform()
        page = calc_page.CalcPage(self.browser, server.url)
        self.assertEqual(page.display(), "0")
        server.release.set()
        page.wait_for(lambda: driver.execute_script("return !document.getElementById('MnuEdit-menu').hidden"),
                      "the held clicks")
        page.settle()
        self.assertEqual(page.display(), "78")
        self.assertEqual(driver.execute_script("return document.activeElement.id"), "MnuEdit")
        # From then on as ever: a click elsewhere closes the menu, a key answers.
        page.click("cmd9")
        self.assertEqual(page.display(), "789")
        self.assertTrue(driver.execute_script("return document.getElementById('MnuEdit-menu').hidden"))
        self.assertEqual(self.browser.problems(), [])

    def test_a_module_sent_with_another_type_is_compiled_from_its_bytes(self):
        # A host that sends the module as plain bytes: compiling it as it
        # streams in fails, and the page compiles it whole, with no error.
        server = browser.StaticServer(harness.WEB_DIR)
        self.addCleanup(server.close)
        handler = server.httpd.RequestHandlerClass
        handler.extensions_map = {**handler.extensions_map, ".wasm": "application/octet-stream"}
        page = calc_page.CalcPage(self.browser, server.url).open()
        page.click("cmd7")
        self.assertEqual(page.display(), "7")
        self.assertEqual(self.browser.problems(), [])


class PhoneTest(harness.PageTest):
    """On a phone the picture from the markup is drawn as the program fits it."""

    browser_options = {"width": 390, "height": 844, "phone": True}

    def test_on_a_phone_the_first_frame_shows_the_calculator_where_the_program_fits_it(self):
        # The script held back too, as on a slow line: the picture is the markup's alone.
        server = HeldServer(harness.WEB_DIR, held=(".wasm", "/quibo.js"))
        self.addCleanup(server.close)
        self.addCleanup(server.release.set)
        driver = self.browser.driver
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_PLACES})
        self.addCleanup(driver.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": script["identifier"]})
        page = calc_page.CalcPage(self.browser, server.url + "?phone")
        # WebDriver waits for the page's load, which waits for the script:
        # it comes two seconds after the page.
        threading.Timer(2, server.release.set).start()
        driver.get(page.url)
        *first, script, read_only = page.wait_for(lambda: driver.execute_script("return self.__places[0]"),
                                                  "the first frame")
        self.assertEqual(script, "undefined", "the script came before the first frame")
        # Typing into the display before the program has it would be lost.
        self.assertTrue(read_only)
        # Started: the program has focused its display.
        page.wait_for(lambda: driver.execute_script(
            "return document.activeElement === document.getElementById('txt0')"), "the program")
        page.settle()
        fitted = driver.execute_script(
            "const r = document.getElementById('frmCalc').getBoundingClientRect(); return [r.left, r.top, r.width, r.height]")
        # As wide as the screen, not at its own size.
        self.assertAlmostEqual(fitted[2], 390, delta=1)
        self.assertNotEqual(driver.execute_script("return document.getElementById('frmCalc').offsetWidth"), 390)
        for got, want in zip(first, fitted):
            self.assertAlmostEqual(got, want, delta=0.01)


class CannotStartTest(unittest.TestCase):
    """Without JavaScript, without WebAssembly, from a file: address: the
    calculator where it stands after start-up, and the line saying why."""

    @classmethod
    def setUpClass(cls):
        cls.server = browser.StaticServer(harness.WEB_DIR)
        cls.browser = browser.Browser()
        page = calc_page.CalcPage(cls.browser, cls.server.url).open()
        cls.browser.driver.execute_async_script("document.fonts.ready.then(() => arguments[0]())")
        page.settle()
        cls.places = cls.browser.driver.execute_script(READ_PLACES)
        # As a page that has not started shows it: nothing focused.
        cls.browser.driver.execute_script("document.activeElement.blur()")
        page.settle()
        cls.picture = cls.window_picture()

    @classmethod
    def window_picture(cls):
        return cls.browser.driver.execute_cdp_cmd("Page.captureScreenshot", {
            "format": "png", "clip": {"x": 0, "y": 0, "width": 320, "height": 260, "scale": 1}})["data"]

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def check_shown(self, url, line):
        driver = self.browser.driver
        driver.get(url)
        driver.execute_async_script(
            "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(done))")
        shown = driver.find_element(By.CSS_SELECTOR, line)
        self.assertTrue(shown.is_displayed())
        self.check_line(shown.text)
        self.assertEqual(driver.execute_script(READ_PLACES), self.places)
        self.assertTrue(self.window_picture() == self.picture, "the calculator looks otherwise")

    def check_line(self, text):
        for word in ("QUIBO電卓", "JavaScript", "WebAssembly", "HTTP"):
            self.assertIn(word, text)

    def box(self, selector):
        """Where an element lies, read through the browser's DOM agent: no
        script runs on a page without JavaScript, WebDriver's neither."""
        cdp = self.browser.driver.execute_cdp_cmd
        root = cdp("DOM.getDocument", {})["root"]["nodeId"]
        node = cdp("DOM.querySelector", {"nodeId": root, "selector": selector})["nodeId"]
        quad = cdp("DOM.getBoxModel", {"nodeId": node})["model"]["border"]
        return node, [quad[0], quad[1], quad[4] - quad[0], quad[5] - quad[1]]

    def test_without_javascript(self):
        driver = self.browser.driver
        cdp = driver.execute_cdp_cmd
        cdp("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            driver.get(self.server.url + "?no-script")
            calc_page.CalcPage(self.browser, "").wait_for(
                lambda: cdp("DOM.getDocument", {}) and self.box("noscript > p.needs"), "the line")
            node, place = self.box("noscript > p.needs")
            self.assertGreater(place[2] * place[3], 0)
            self.check_line(cdp("DOM.getOuterHTML", {"nodeId": node})["outerHTML"])
            self.assertEqual([[name, *self.box("#" + name)[1]] for name, *_ in self.places], self.places)
            self.assertTrue(self.window_picture() == self.picture, "the calculator looks otherwise")
        finally:
            cdp("Emulation.setScriptExecutionDisabled", {"value": False})

    def test_without_webassembly(self):
        driver = self.browser.driver
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete self.WebAssembly;"})
        try:
            self.check_shown(self.server.url + "?no-wasm", "#needs")
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": script["identifier"]})

    def test_from_a_file_address(self):
        self.check_shown("file://" + os.path.abspath(os.path.join(harness.WEB_DIR, "index.html")), "#needs")


if __name__ == "__main__":
    harness.main()
