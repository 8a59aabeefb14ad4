"""Message boxes, the prank looks, "C" hiding the calculator, the Settings
window and the ending, each as a sequence of clicks on a fresh page compared
with the same sequence on the recording fake where the fake can say."""

import harness
from calc_page import Keys, chord_name

APPLY = "設定を反映します。"
DISCARD = "設定を破棄します。"
# What a screen reader calls each kind of box icon.
ICON_NAMES = {"error": "エラー", "warning": "警告", "question": "問い合わせ"}
# The menu items' shortcuts.
SHORTCUTS = {"MnuCopy": "Ctrl+C", "MnuPaste": "Ctrl+V"}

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
    (["cmd1", "cmd2", "cmdW", "cmd0", "cmdEq"], []),
]


class DialogsTest(harness.PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.menu_of = {c["name"]: c["menu"] for c in harness.table_controls()}
        cls.icons_painted = set()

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
                # The icon is drawn, in more than one colour, and named only where
                # the box has one: looked at once for each kind.
                if box["icon"] not in self.icons_painted:
                    self.assertEqual(self.page.icon_colours() > 1, box["icon"] != "none", box)
                    if box["icon"] != "none" and harness.has(self.browser, "accessibility_tree"):
                        self.assertEqual(self.page.accessible("#msgbox-icon")["name"],
                                         ICON_NAMES[box["icon"]])
                    self.icons_painted.add(box["icon"])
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

    def open_a_box_over_both_windows(self):
        """Settings open beside the calculator, and Copy's box waiting."""
        self.open_settings()
        self.page.click("lblM")
        self.page.choose("MnuEdit", "MnuCopy", "mouse")
        self.assertIsNotNone(self.page.box())

    def test_no_click_reaches_the_windows_while_a_box_is_open(self):
        self.open_a_box_over_both_windows()
        for name in ("cmd9", "MnuEdit", "cmdOK"):
            # The topmost element there must not be the control: the box covers the page.
            self.assertFalse(self.browser.run(
                "const el = document.getElementById(arguments[0]); const r = el.getBoundingClientRect();"
                "const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);"
                "return el.contains(top);", name), name)
        # A screen reader's press is a click() on the element: a key, a menu
        # item, the bar's command and Settings' buttons start no second handler.
        for name in ("cmd9", "cmdP", "CMD1x", "MnuEdit", "MnuCopy", "MnuPaste", "Mnuopt", "cmdOK", "cmdCancel"):
            self.browser.run("document.getElementById(arguments[0]).click()", name)
            self.page.settle()
        # Nor do the shortcuts and access keys.
        self.page.keys_with(Keys.CONTROL, "v")
        self.page.keys_with(Keys.ALT, "v")
        self.assertEqual(len(self.page.answer_boxes()), 1)
        self.assertEqual(self.page.display(), "0")
        self.assertTrue(self.page.effects()["settings_opened"])
        self.assertIsNone(self.page.box())
        # The handlers run again once the box is answered.
        self.page.click("cmd9")
        self.assertEqual(self.page.display(), "9")

    def test_nothing_outside_a_box_takes_the_focus_or_a_click(self):
        self.open_a_box_over_both_windows()
        for name in ("txt0", "cmd9", "MnuEdit", "frmCalc-title", "cmdOK", "txtKeta", "chk1"):
            with self.subTest(control=name):
                self.browser.run("document.getElementById(arguments[0]).focus()", name)
                self.assertEqual(self.page.focused(), "msgbox-ok")
                self.page.click(name)
                self.assertEqual(self.page.focused(), "msgbox-ok")
        self.assertEqual(self.browser.run(
            "return [...document.querySelectorAll('.selected, #chk1:checked')].map((e) => e.id)"), [])
        self.assertEqual(len(self.page.answer_boxes()), 1)
        self.assertEqual(self.page.display(), "0")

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
        run = self.browser.run
        title = self.browser.title()
        controls = ["MnuPaste", "cmdP"]
        for digit in range(1, 10):
            controls.append(f"cmd{digit}")
            if harness.fake_effects(controls, ["yes", "yes"])["ended"]:
                break
        want = harness.fake_effects(controls, ["yes", "yes"])
        self.assertTrue(want["ended"])
        run("window.__key = document.getElementById('cmd5')")
        boxes = self.run_clicks(controls, ["yes", "yes"])
        self.assertEqual(harness.page_effects(self.page, boxes), harness.expected_view(want))
        left = run(
            "return [...document.body.querySelectorAll('*')].filter((e) => [...e.getClientRects()]"
            ".some((r) => r.width * r.height > 0)).map((e) => e.id || e.tagName)")
        self.assertEqual(left, [])
        self.assertEqual(run("return document.body.innerText.trim()"), "")
        self.assertEqual(self.browser.title(), title)
        # A click on a key the page no longer shows, and the shortcuts, run nothing.
        run("window.__key.click()")
        self.page.keys_with(Keys.CONTROL, "v")
        self.page.keys_with(Keys.ALT, "e")
        self.assertIsNone(self.page.box())
        self.assertEqual(run("return document.body.innerText.trim()"), "")
        # A reload starts afresh.
        self.browser.refresh()
        self.page.wait_for(lambda: self.page.effects()["calculator_visible"], "the calculator after a reload")
        self.assertEqual(self.page.display(), "0")

    def test_ending_takes_settings_too(self):
        self.open_settings()
        self.page.click("lblM")  # the calculator in front, its keys clear
        self.run_clicks(["MnuPaste", "cmdP"], ["yes", "yes"])
        for digit in range(1, 10):
            self.run_clicks([f"cmd{digit}"], [])
            if not self.page.effects()["calculator_present"]:
                break
        self.assertFalse(self.page.effects()["calculator_present"])
        self.assertIsNone(self.browser.run("return document.getElementById('frmOpt')"))

    def test_accessibility_tree(self):
        harness.need(self.browser, "accessibility_tree")
        page = self.page
        for name, spoken in harness.accessible_names().items():
            if name == "ln0":
                self.open_settings()
            with self.subTest(control=name):
                self.assertEqual(page.accessible("#" + name)["name"], spoken)
        self.assertEqual(page.accessible('[role="menubar"]')["role"], "menubar")
        menus = {}
        for control in harness.table_controls():
            name, menu = control["name"], control["menu"]
            if menu is None and name != "Mnuopt":
                with self.subTest(control=name):
                    node = page.accessible("#" + name)
                    self.assertEqual((node["role"], node["name"]), ("button", page.text(name)))
            else:
                menus.setdefault(menu or name, []).append(name)
        self.assertEqual(page.accessible("#Mnuopt")["role"], "menuitem")
        for separator in ("MnuKugiri1", "MnuKugiri2"):
            self.assertEqual(self.browser.run(
                "return document.getElementById(arguments[0]).getAttribute('role')", separator), "separator")
        checked = {"MnuHutsu", "MnuKansuu", "MnuKeta"}
        for menu, items in menus.items():
            if menu == "Mnuopt":
                continue
            page.click(menu)
            self.assertEqual(page.accessible("#" + menu)["expanded"], True, menu)
            self.assertEqual(page.accessible(f'[role="menu"][aria-labelledby="{menu}"]')["role"], "menu")
            for item in items:
                node = page.accessible("#" + item)
                with self.subTest(item=item):
                    if item in checked:
                        self.assertEqual((node["role"], node.get("checked")), ("menuitemcheckbox", "true"))
                    else:
                        self.assertEqual(node["role"], "menuitem")
                    self.assertTrue(node["name"], item)
                    # Its shortcut shown beside the caption (the name is read from
                    # what the item shows) as Windows writes it, and on no other item.
                    shown = node["name"]
                    self.assertEqual([k for k in ("Ctrl+C", "Ctrl+V") if k in shown],
                                     [SHORTCUTS[item]] if item in SHORTCUTS else [], shown)
            page.press(Keys.ESCAPE)
            page.press(Keys.ESCAPE)
        page.choose("MnuView", "MnuKeta", "mouse")
        node = page.accessible('[role="alertdialog"]')
        box = page.box()
        self.assertEqual((node["role"], node["name"], node["description"], node.get("modal")),
                         ("alertdialog", box["title"], box["text"], True))
        page.answer_boxes()

    def open_settings(self):
        self.page.click("Mnuopt")
        self.page.wait_for(lambda: self.page.effects()["settings_opened"], "Settings shown")

    def test_settings_ok_writes_the_ticked_statements(self):
        self.page.click("cmd7")
        self.open_settings()
        self.assertEqual(self.page.focused(), "cmdOK")
        captions = [self.page.check_caption(f"chk{n}") for n in (1, 2, 3)]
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
        self.assertIsNone(self.browser.run("return document.getElementById('frmOpt')"))
        # Reopened, it starts afresh.
        self.open_settings()
        self.assertEqual([self.page.checked(f"chk{n}") for n in (1, 2, 3)], [False] * 3)

    def test_settings_cancel_leaves_the_calculator(self):
        for name in ("cmd7", "cmd8"):
            self.page.click(name)
        self.open_settings()
        self.page.click("chk2")
        self.page.click("cmdCancel")
        boxes = self.page.answer_boxes()
        self.assertEqual([(b["title"], b["text"], b["icon"]) for b in boxes], [("電卓", DISCARD, "none")])
        self.assertEqual(self.page.display(), "78")
        self.assertIsNone(self.browser.run("return document.getElementById('frmOpt')"))

    def test_settings_tab_order_both_ways(self):
        order = ["cmdOK", "cmdCancel", "cboF", "txtKeta", "chk1", "chk2", "chk3", "cmdOK"]
        for keys, want in (((Keys.TAB,), order), ((Keys.SHIFT, Keys.TAB), order[::-1])):
            with self.subTest(keys=chord_name(keys)):
                self.page.open()
                self.open_settings()
                walked = [self.page.focused()]
                for _ in order[1:]:
                    self.page.keys_with(*keys)
                    walked.append(self.page.focused())
                self.assertEqual(walked, want)

    def test_after_settings_closes_the_calculator_is_active_with_its_focused_control(self):
        title = "return getComputedStyle(document.getElementById(arguments[0])).backgroundColor"
        for button in ("cmdOK", "cmdCancel"):
            with self.subTest(button=button):
                self.page.open()
                self.page.click("cmd7")
                self.open_settings()
                active, inactive = self.browser.run(title, "frmOpt-title"), self.browser.run(title, "frmCalc-title")
                self.assertNotEqual(active, inactive)
                self.page.click(button)
                self.assertEqual(len(self.page.answer_boxes()), 1)
                self.assertEqual(self.page.focused(), "cmd7")
                self.assertEqual(self.browser.run(title, "frmCalc-title"), active)

    def drag(self, start, to):
        self.browser.drag([start, [(start[0] + to[0]) / 2, (start[1] + to[1]) / 2], to])
        self.page.settle()

    def test_windows_move_by_their_title_bars_and_come_to_the_front_on_a_click(self):
        run = self.browser.run
        self.open_settings()
        rect = ("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                "return [r.left, r.top, r.width, r.height];")
        calc, settings = (run(rect, name) for name in ("frmCalc", "frmOpt"))
        # Settings dragged by its title bar over the calculator's keys.
        grip = [settings[0] + settings[2] / 2, settings[1] + 6]
        move = [calc[0] + 150 - settings[0], calc[1] + 60 - settings[1]]
        self.drag(grip, [grip[0] + move[0], grip[1] + move[1]])
        moved = run(rect, "frmOpt")
        self.assertEqual([round(moved[0] - settings[0]), round(moved[1] - settings[1])], [round(m) for m in move])
        top_at = ("const top = document.elementFromPoint(arguments[0], arguments[1]);"
                  "return ['frmCalc', 'frmOpt'].find((id) => document.getElementById(id).contains(top)) || null;")
        overlap = [calc[0] + 170, calc[1] + 80]
        self.assertEqual(run(top_at, *overlap), "frmOpt")
        # A click on the calculator's title bar, clear of Settings, raises it.
        self.drag([calc[0] + 20, calc[1] + 5], [calc[0] + 20, calc[1] + 5])
        self.assertEqual(run(top_at, *overlap), "frmCalc")
        self.assertEqual(run(rect, "frmCalc"), calc)
        # The calculator dragged moves alone.
        self.drag([calc[0] + 20, calc[1] + 5], [calc[0] + 70, calc[1] + 45])
        self.assertEqual([round(v) for v in run(rect, "frmCalc")[:2]],
                         [round(calc[0] + 50), round(calc[1] + 40)])
        self.assertEqual(run(rect, "frmOpt"), moved)

if __name__ == "__main__":
    harness.main()
