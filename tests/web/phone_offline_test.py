"""The page on a phone, offline from the service worker, installable, and
talking to its own origin only."""

import json
import unittest
import urllib.request

import browser
import calc_page
import harness


class PhoneTest(harness.PageTest):
    browser_options = {"width": 390, "height": 844, "phone": True}

    def test_the_whole_calculator_fits_and_a_tap_presses_a_key(self):
        harness.need(self.browser, "touch")
        run = self.browser.run
        self.assertTrue(run("return matchMedia('(pointer: coarse)').matches"))
        # Nothing to pan to: the layout is no wider than the screen, so the
        # browser neither scrolls sideways nor zooms the page out.
        self.assertEqual(run(
            "return [innerWidth, document.documentElement.scrollWidth, document.documentElement.scrollHeight <= 844]"),
            [390, 390, True])
        boxes = run(
            "return ['frmCalc', 'txt0', 'cmdMC', 'cmdMT', 'cmdSQRT', 'cmdEq', 'lblM']"
            ".map((id) => { const r = document.getElementById(id).getBoundingClientRect();"
            " return [id, r.left, r.top, r.right, r.bottom]; })")
        for name, left, top, right, bottom in boxes:
            self.assertTrue(0 <= left and right <= 390 and 0 <= top and bottom <= 844, (name, left, top, right, bottom))
        # Scaled up to fill most of the width, not merely shrunk out of the way.
        window = boxes[0]
        self.assertGreater(window[3] - window[1], 390 * 0.9)
        self.page.tap("cmd7")
        self.page.tap("cmd8")
        self.assertEqual(self.page.display(), "78")
        self.page.tap("cmdMR")
        boxes = []
        while (box := self.page.box()) is not None:
            boxes.append(box)
            self.page.tap_box_button(box["buttons"][0])
        want = harness.expected_view(harness.fake_effects(["cmd7", "cmd8", "cmdMR"]))
        self.assertEqual(harness.page_effects(self.page, boxes), want)


# Phones' screens in CSS pixels, portrait.
PHONES = [(320, 568), (360, 640), (390, 844), (430, 932)]

# Where each window lies, and whether the page can pan or is zoomed.
READ_FIT = """
const place = (id) => { const el = document.getElementById(id); if (!el) return null;
    const r = el.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
return {
    screen: [innerWidth, innerHeight],
    page_width: document.documentElement.scrollWidth,
    scroll: [scrollX, scrollY],
    zoom: visualViewport ? visualViewport.scale : 1,
    windows: {frmCalc: place('frmCalc'), frmOpt: place('frmOpt')},
};
"""


class PhoneFitTest(harness.PageTest):
    """A finger's drag on a title bar, in portrait and in landscape."""

    browser_options = {"width": 390, "height": 844, "phone": True}

    def fits(self, width, height, when):
        fit = self.browser.run(READ_FIT)
        where = f"{width}x{height} {when}: {fit}"
        self.assertEqual(fit["screen"][0], width, where)
        self.assertLessEqual(fit["page_width"], width, where)
        self.assertEqual(fit["scroll"][0], 0, where)
        self.assertAlmostEqual(fit["zoom"], 1, delta=0.001, msg=where)
        for name, (left, top, right, bottom) in fit["windows"].items():
            self.assertTrue(left >= 0 and right <= width and top >= 0, f"{name} outside the screen: {where}")

    def test_both_windows_fit_every_phone_width_and_a_turn(self):
        for width, height in PHONES:
            with self.subTest(phone=f"{width}x{height}"):
                # Sized after the load: chromedriver's phone emulation sets its own size on each.
                self.page.open()
                self.browser.resize(width, height)
                self.page.settle()
                self.page.click("Mnuopt")
                self.page.wait_for(lambda: self.page.effects()["settings_opened"], "Settings shown")
                self.fits(width, height, "portrait")
                self.browser.resize(height, width)
                self.page.settle()
                self.browser.resize(width, height)
                self.page.settle()
                self.fits(width, height, "after a turn to landscape and back")
        self.assertEqual(self.browser.problems(), [])

    def test_a_title_bar_takes_a_finger_anywhere_on_it(self):
        harness.need(self.browser, "touch")
        for width, height in [(390, 844), (844, 390)]:
            # Sized after the load: chromedriver's phone emulation sets its own size on each.
            self.page.open()
            self.browser.resize(width, height)
            self.page.settle()
            self.assertEqual(self.browser.run("return [innerWidth, innerHeight]"), [width, height])
            bar = self.browser.run(
                "const r = document.querySelector('#frmCalc > .title').getBoundingClientRect();"
                "return [r.left, r.top, r.width, r.height];")
            for part, down in (("top", 1.5), ("middle", bar[3] / 2), ("bottom", bar[3] - 1.5)):
                with self.subTest(screen=f"{width}x{height}", part=part):
                    before = self.page.rect("frmCalc")
                    x, y = bar[0] + bar[2] * 0.4, bar[1] + down
                    self.browser.touch([(x, y), (x + 10, y + 15), (x + 20, y + 30)])
                    self.page.settle()
                    after = self.page.rect("frmCalc")
                    self.assertEqual([round(after[0] - before[0]), round(after[1] - before[1])], [20, 30])
                    # Nor did the touch reach the menu bar below the title.
                    self.assertFalse(self.browser.run("return !!document.querySelector('.popup:not([hidden])')"))
                    self.assertFalse(self.page.effects()["settings_opened"])
                    self.assertIsNone(self.page.box())
                    bar = [bar[0] + 20, bar[1] + 30, bar[2], bar[3]]
        self.assertEqual(self.browser.problems(), [])


class OfflineTest(unittest.TestCase):
    """A visit, then a reload with the server gone, in one fresh profile."""

    def setUp(self):
        self.server = browser.StaticServer(harness.WEB_DIR)
        self.browser = browser.Browser(log_performance=True)

    def tearDown(self):
        self.browser.close()
        self.server.close()

    def visit_then_reload_offline(self, check_answered):
        """check_answered runs on the reloaded page, before a shared link is
        opened."""
        page = calc_page.CalcPage(self.browser, self.server.url).open()
        self.browser.run_async(
            "const done = arguments[0]; navigator.serviceWorker.ready.then(() => done(true), () => done(false));")
        # The worker keeps every file the page loaded.
        self.assertEqual(self.browser.problems(), [])
        self.server.close()
        self.browser.set_offline(True)
        page.open()
        page.click("cmd7")
        self.assertEqual(page.display(), "7")
        check_answered()
        # An address with a query (a shared link) starts offline too.
        shared = calc_page.CalcPage(self.browser, self.server.url + "?from=link").open()
        shared.click("cmd7")
        self.assertEqual(shared.display(), "7")
        self.assertEqual(self.browser.problems(), [])

    def test_second_visit_starts_without_network(self):
        # Answered by the worker's fetch handler from its release's cache.
        # Firefox and WebKit time no worker for a navigation: there the worker
        # controlling the page, and the shared link no cache but the worker's
        # could answer, say it.
        self.visit_then_reload_offline(lambda: self.assertTrue(self.browser.run(
            "const nav = performance.getEntriesByType('navigation')[0];"
            "return !!navigator.serviceWorker.controller && (!('workerFinalSourceType' in nav)"
            " || nav.workerStart > 0)")))

    def test_second_visit_comes_through_the_workers_handler(self):
        # Where the browser tells which answered (Chromium's source types), the
        # page and its module came through the fetch handler, not a route (the
        # script and the style sheet may come from the memory cache instead).
        def through_the_handler():
            if not self.browser.run(
                    "return 'workerFinalSourceType' in performance.getEntriesByType('navigation')[0]"):
                self.skipTest(f"{self.browser.name} does not tell which part of the worker answered")
            handled = self.browser.run(
                "return performance.getEntriesByType('navigation')"
                ".concat(performance.getEntriesByType('resource'))"
                ".filter((e) => e.entryType === 'navigation' || e.name.endsWith('/quibo.wasm'))"
                ".map((e) => e.workerStart > 0 && e.workerFinalSourceType === '')")
            self.assertEqual(handled, [True, True])

        self.visit_then_reload_offline(through_the_handler)

    def test_own_origin_only_no_storage_no_eval(self):
        run = self.browser.run
        self.browser.requested_urls()
        page = calc_page.CalcPage(self.browser, self.server.url).open()
        self.browser.run_async("navigator.serviceWorker.ready.then(() => arguments[0]())")
        page.click("cmd7")
        page.choose("MnuHelp", "MnuVeasion", "mouse")
        page.answer_boxes()
        # Where the engine logs no requests, what the document loaded; a load
        # the policy blocked is a violation in problems() below.
        for url in self.browser.requested_urls():
            self.assertTrue(url.startswith(self.server.url) or url.startswith(("data:", "blob:")), url)
        self.assertEqual(run("return document.cookie"), "")
        self.assertEqual(run("return [localStorage.length, sessionStorage.length]"), [0, 0])
        policy = run(
            "const m = document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]');"
            "return m ? m.content : null")
        if policy is None:
            with urllib.request.urlopen(self.server.url) as response:
                policy = response.headers.get("Content-Security-Policy")
        self.assertIsNotNone(policy, "no Content Security Policy")
        self.assertIn("'wasm-unsafe-eval'", policy)
        self.assertNotIn("'unsafe-eval'", policy)
        self.assertNotIn("'unsafe-inline'", policy.split("style-src")[0])
        self.assertNotIn("*", policy)
        self.assertEqual(self.browser.problems(), [])

    def test_installable(self):
        run = self.browser.run
        calc_page.CalcPage(self.browser, self.server.url).open()
        manifest_url = run("const l = document.querySelector('link[rel=manifest]'); return l && l.href")
        self.assertTrue(manifest_url, "no manifest link")
        with urllib.request.urlopen(manifest_url) as response:
            manifest = json.load(response)
        self.assertEqual(manifest.get("name"), self.browser.title())
        self.assertIn(manifest.get("display"), ("standalone", "minimal-ui", "fullscreen"))
        for icon in manifest["icons"]:
            url = urllib.request.urljoin(manifest_url, icon["src"])
            with urllib.request.urlopen(url) as response:
                self.assertEqual((response.status, response.headers.get_content_type()), (200, icon["type"]), url)
        if harness.has(self.browser, "installability"):
            # Chromium's own verdict on installability.
            self.assertEqual(self.browser.installability_errors(), [])
        self.assertEqual(self.browser.problems(), [])


if __name__ == "__main__":
    harness.main()
