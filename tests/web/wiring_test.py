"""The page follows the windows' tables: every key and menu command, reached
by mouse, keys also by Space and menu items by access key, on a fresh page with "78" typed,
has exactly the effects of the handler its table names, run on the recording
fake from the same state; every control lies at its place (15 twips to a CSS
pixel), in its face and font."""

import harness
import pixels
from calc_page import Keys

TYPED = ["cmd7", "cmd8"]


class WiringTest(harness.PageTest):
    def reach(self, control, reach):
        for key in TYPED:
            self.page.click(key)
        if reach == "space":
            # Focused as Tab leaves it (the Tab walk has a test of its own), then Space.
            self.browser.run("document.getElementById(arguments[0]).focus()", control["name"])
            self.page.press(Keys.SPACE)
        elif control["menu"] is None:
            self.page.click(control["name"])
        else:
            self.page.choose(control["menu"], control["name"], reach)

    def test_each_control_runs_its_own_handler(self):
        controls = harness.table_controls()
        self.keys = set(harness.table_layout()["frmCalc"]["controls"]) - {"txt0", "lblM"}
        self.assertEqual(len(controls), 27 + 8 + 1)  # keys, menu items, 設定(O)
        for control in controls:
            # Keys take no access key but Space when focused; the bar's own
            # 設定(O) has no access key.
            reaches = ["mouse", "access_key"] if control["menu"] else ["mouse"]
            if control["name"] in self.keys:
                reaches.append("space")
            for reach in reaches:
                with self.subTest(control=control["name"], reach=reach):
                    self.page.open()
                    self.reach(control, reach)
                    boxes = self.page.answer_boxes()
                    want = harness.expected_view(harness.fake_effects(TYPED + [control["name"]]))
                    self.assertEqual(harness.page_effects(self.page, boxes), want)
                    self.assertEqual(self.browser.problems(), [])


    def test_places_fonts_and_faces_follow_the_tables(self):
        run = self.browser.run
        self.page.click("Mnuopt")
        self.page.wait_for(lambda: self.page.effects()["settings_opened"], "Settings shown")
        rect = "const r = document.getElementById(arguments[0]).getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"
        style = ("const s = getComputedStyle(document.getElementById(arguments[0]));"
                 "return [s.fontFamily.split(',').map((f) => f.trim().replace(/\"/g, '')), s.fontSize, s.fontWeight];")
        # The face really drawn where the designed one is missing: Debian's IPA Gothic.
        if harness.has(self.browser, "platform_fonts"):
            for selector in ("#frmCalc-title", "#cmdC", "#MnuEdit"):
                self.assertEqual(self.browser.platform_fonts(selector), {"IPAGothic"}, selector)
        layout = harness.table_layout()
        # The calculator's client area at its stored place; Settings' wherever the page puts it.
        calc_client = run(rect, "frmCalc-client")
        self.assertEqual(calc_client, [t / 15 for t in layout["frmCalc"]["client"]])
        for window, design in layout.items():
            # A title bar with the caption alone: no icon, no buttons.
            self.assertEqual(run(
                "const t = document.getElementById(arguments[0]).querySelector('.title');"
                "return [t.textContent, t.querySelectorAll('*').length, "
                "document.getElementById(arguments[0]).querySelectorAll('.title button, .title img, .title svg').length]",
                window), [design["caption"], 0, 0])
            client = run(rect, f"{window}-client")
            self.assertEqual(client[2:], [t / 15 for t in design["client"][2:]], window)
            _, _, shot = pixels.painted(self.browser, *client)
            for name, control in design["controls"].items():
                with self.subTest(control=name):
                    left, top, width, height = (t / 15 for t in control["place"])
                    got = run(rect, name)
                    if name.startswith("chk"):
                        # The box itself at the left, centred in the control's height.
                        self.assertEqual(got[0] - client[0], left)
                        self.assertAlmostEqual(got[1] + got[3] / 2 - client[1], top + height / 2, delta=1)
                    else:
                        self.assertEqual([got[0] - client[0], got[1] - client[1], got[2], got[3]],
                                         [left, top, width, height])
                    if "face" in control:
                        # Painted in its face: the commonest colour inside its border.
                        inner = [row[int(left) + 4:int(left + width) - 4] for row in shot[int(top) + 4:int(top + height) - 4]]
                        self.assertEqual(pixels.commonest(inner), control["face"])
                    family, size, weight = run(style, name)
                    self.assertEqual(family[:3], ["ＭＳ ゴシック", "MS Gothic", "IPAGothic"])
                    bold = name in ("cmdOK", "cmdCancel")
                    points = 8.25 if name == "lblM" else 12 if bold else 9
                    self.assertEqual((size, weight), (f"{points * 96 / 72:g}px", "700" if bold else "400"))


if __name__ == "__main__":
    harness.main()
