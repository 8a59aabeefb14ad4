"""Message boxes, the prank looks, "C" hiding the calculator, the Settings
window and the ending, each as a sequence of clicks on a fresh page compared
with the same sequence on the recording fake where the fake can say."""

import harness

APPLY = "設定を反映します。"
DISCARD = "設定を破棄します。"

# Clicks, and the answers to their Yes/No boxes in order.
DIALOGUES = [
    (["CMD1x", "CMD1x"], ["yes"]),
    (["CMD1x", "CMD1x"], ["no"]),
    (["MnuKeta", "cmdC"], ["yes"]),
    (["MnuKeta", "cmdC"], ["no"]),
    (["MnuPaste", "cmdP"], ["yes", "yes"]),
    (["MnuPaste", "cmdP"], ["yes", "no"]),
    (["MnuPaste", "cmdP"], ["no"]),
    (["MnuPaste", "cmdP", "cmdC", "cmdP"], ["yes", "no", "yes"]),
    (["cmd1", "cmd2", "cmdT", "cmd3", "cmdEq", "cmdW", "cmd0", "cmdEq"], []),
]


class DialogsTest(harness.PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.menu_of = {c["name"]: c["menu"] for c in harness.table_controls()}

    def run_clicks(self, controls, answers):
        """Clicks each control (menu items through their menus), answering
        boxes as they open; returns every box seen."""
        answers, boxes = list(answers), []
        for name in controls:
            if self.menu_of.get(name):
                self.page.choose(self.menu_of[name], name, "mouse")
            else:
                self.page.click(name)
            asked = []
            while True:
                box = self.page.box()
                if box is None:
                    break
                boxes.append(box)
                if len(box["buttons"]) == 2:
                    asked.append(answers.pop(0) if answers else "no")
                    self.page.click_box_button(box["buttons"][0 if asked[-1] == "yes" else 1])
                else:
                    self.page.click_box_button(box["buttons"][0])
        return boxes

    def test_dialogues_match_the_handlers(self):
        for controls, answers in DIALOGUES:
            with self.subTest(controls=controls, answers=answers):
                self.page.open()
                boxes = self.run_clicks(controls, answers)
                want = harness.expected_view(harness.fake_effects(controls, answers))
                self.assertEqual(harness.page_effects(self.page, boxes), want)
                for box in boxes:
                    # Modal for the page, centred on it, the first button default.
                    self.assertEqual(box["modal"], "true")
                    self.assertEqual(box["focused"], box["buttons"][0])
                    for got, size in zip(box["centre"], box["viewport"]):
                        self.assertAlmostEqual(got, size / 2, delta=2)

    def test_no_click_reaches_the_calculator_while_a_box_is_open(self):
        self.page.choose("MnuEdit", "MnuCopy", "mouse")
        self.assertIsNotNone(self.page.box())
        for name in ("cmd9", "MnuEdit"):
            # The topmost element there must not be the control: the box covers the page.
            self.assertFalse(self.browser.driver.execute_script(
                "const el = document.getElementById(arguments[0]); const r = el.getBoundingClientRect();"
                "const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);"
                "return el.contains(top);", name), name)
            self.browser.driver.execute_script("document.getElementById(arguments[0]).click()", name)
            self.page.settle()
        self.assertEqual(len(self.page.answer_boxes()), 1)
        self.assertEqual(self.page.display(), "0")
        self.assertIsNone(self.page.box())

    def test_prank_looks_as_painted(self):
        for controls, answers in ([], []), (["CMD1x"], []), (["MnuKeta"], []), (["MnuPaste"], []):
            with self.subTest(controls=controls):
                self.page.open()
                self.run_clicks(controls, answers)
                want = harness.fake_effects(controls, answers)["keys"]
                for key, look in want.items():
                    self.assertEqual(self.page.painted_colour(key), look["colour"], key)
                    self.assertEqual(self.page.effects()["keys"][key]["caption"], look["caption"], key)

    def test_ending_leaves_an_empty_page_and_runs_nothing_after(self):
        title = self.browser.driver.title
        controls = ["MnuPaste", "cmdP"]
        for digit in range(1, 10):
            controls.append(f"cmd{digit}")
            if harness.fake_effects(controls, ["yes", "yes"])["ended"]:
                break
        want = harness.fake_effects(controls, ["yes", "yes"])
        self.assertTrue(want["ended"])
        key = self.page.element("cmd5")
        boxes = self.run_clicks(controls, ["yes", "yes"])
        self.assertEqual(harness.page_effects(self.page, boxes), harness.expected_view(want))
        driver = self.browser.driver
        left = driver.execute_script(
            "return [...document.querySelectorAll('[id]')].filter((e) => e.getClientRects().length > 0)"
            ".map((e) => e.id)")
        self.assertEqual(left, [])
        self.assertEqual(driver.execute_script("return document.body.innerText.trim()"), "")
        self.assertEqual(driver.title, title)
        # A click on a key the page no longer shows, and the shortcuts, run nothing.
        driver.execute_script("arguments[0].click()", key)
        self.page.keys_with(harness.calc_page.Keys.CONTROL, "v")
        self.page.keys_with(harness.calc_page.Keys.ALT, "e")
        self.assertIsNone(self.page.box())
        self.assertEqual(driver.execute_script("return document.body.innerText.trim()"), "")

    def test_ending_takes_settings_too(self):
        self.open_settings()
        self.page.click("lblM")  # the calculator in front, its keys clear
        self.run_clicks(["MnuPaste", "cmdP"], ["yes", "yes"])
        for digit in range(1, 10):
            self.run_clicks([f"cmd{digit}"], [])
            if not self.page.effects()["calculator_present"]:
                break
        self.assertFalse(self.page.effects()["calculator_present"])
        self.assertIsNone(self.browser.driver.execute_script("return document.getElementById('frmOpt')"))

    def open_settings(self):
        self.page.click("Mnuopt")
        self.page.wait_for(lambda: self.page.effects()["settings_opened"], "Settings shown")

    def test_settings_ok_writes_the_ticked_statements(self):
        self.page.click("cmd7")
        self.open_settings()
        self.assertEqual(self.page.focused(), "cmdOK")
        captions = [self.page.element(f"chk{n}").text for n in (1, 2, 3)]
        self.assertTrue(all(captions), captions)
        # The calculator stays usable while Settings is open.
        self.page.click("cmd8")
        self.assertEqual(self.page.display(), "78")
        self.page.click("chk1")
        self.page.click("chk3")
        self.page.click("cmdOK")
        boxes = self.page.answer_boxes()
        self.assertEqual([(b["title"], b["text"], b["icon"]) for b in boxes], [("電卓", APPLY, "none")])
        self.assertEqual(self.page.display(), captions[0] + "," + captions[2] + ",")
        self.assertIsNone(self.browser.driver.execute_script("return document.getElementById('frmOpt')"))
        # Reopened, it starts afresh.
        self.open_settings()
        self.assertEqual([self.page.element(f"chk{n}").is_selected() for n in (1, 2, 3)], [False] * 3)

    def test_settings_cancel_leaves_the_calculator(self):
        for name in ("cmd7", "cmd8"):
            self.page.click(name)
        self.open_settings()
        self.page.click("chk2")
        self.page.click("cmdCancel")
        boxes = self.page.answer_boxes()
        self.assertEqual([(b["title"], b["text"], b["icon"]) for b in boxes], [("電卓", DISCARD, "none")])
        self.assertEqual(self.page.display(), "78")
        self.assertIsNone(self.browser.driver.execute_script("return document.getElementById('frmOpt')"))

    def test_settings_tab_order(self):
        self.open_settings()
        order = ["cmdOK", "cmdCancel", "cboF", "txtKeta", "chk1", "chk2", "chk3", "cmdOK"]
        walked = [self.page.focused()]
        for _ in order[1:]:
            self.page.press(harness.calc_page.Keys.TAB)
            walked.append(self.page.focused())
        self.assertEqual(walked, order)

    def test_windows_come_to_the_front_and_move_by_their_title_bars(self):
        driver = self.browser.driver
        self.open_settings()
        top_at = ("const r = document.getElementById('frmOpt').getBoundingClientRect();"
                  "const c = document.getElementById('frmCalc').getBoundingClientRect();"
                  "const x = Math.max(r.left, c.left) + 5, y = Math.max(r.top, c.top) + 5;"
                  "const top = document.elementFromPoint(x, y);"
                  "return document.getElementById('frmOpt').contains(top) ? 'frmOpt'"
                  " : document.getElementById('frmCalc').contains(top) ? 'frmCalc' : null;")
        self.assertEqual(driver.execute_script(top_at), "frmOpt")
        self.page.click("lblM")
        self.assertEqual(driver.execute_script(top_at), "frmCalc")
        rect = "const r = document.getElementById(arguments[0]).getBoundingClientRect(); return [r.left, r.top];"
        before = driver.execute_script(rect, "frmOpt")
        bar = driver.execute_script(
            "const w = document.getElementById('frmOpt'); const r = w.getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + 6];")
        actions = harness.calc_page.ActionChains(driver)
        actions.w3c_actions.pointer_action.move_to_location(int(bar[0]), int(bar[1])).pointer_down()
        actions.w3c_actions.pointer_action.move_to_location(int(bar[0]) + 60, int(bar[1]) + 40).pointer_up()
        actions.perform()
        after = driver.execute_script(rect, "frmOpt")
        self.assertEqual([round(after[0] - before[0]), round(after[1] - before[1])], [60, 40])


if __name__ == "__main__":
    harness.main()
