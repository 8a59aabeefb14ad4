"""The page by keyboard alone, the menu shortcuts against the display, and a
display text far longer than any number."""

import time

import harness
from calc_page import Keys, chord_name


class KeyboardTest(harness.PageTest):
    def tab_to(self, name, limit=40):
        for _ in range(limit):
            if self.page.focused() == name:
                return
            self.page.press(Keys.TAB)
        self.fail(f"Tab never reached {name}")

    def answer_by_keyboard(self, answers):
        """Enter on OK boxes; Y or N, the buttons' access keys, on Yes/No ones."""
        answers, boxes = list(answers), []
        while (box := self.page.box()) is not None:
            boxes.append(box)
            if len(box["buttons"]) == 2:
                self.page.press("y" if (answers.pop(0) if answers else "no") == "yes" else "n")
            else:
                self.page.press(Keys.ENTER)
        return boxes

    def test_tab_walks_the_tables_order_and_shift_tab_walks_it_back(self):
        controls = [c["name"] for c in harness.table_controls() if c["menu"] is None and c["name"] != "Mnuopt"]
        for keys, want in (((Keys.TAB,), controls + ["txt0"]),
                           ((Keys.SHIFT, Keys.TAB), controls[::-1] + ["txt0"])):
            with self.subTest(keys=chord_name(keys)):
                self.page.open()
                self.assertEqual(self.page.focused(), "txt0")
                walked = []
                for _ in range(len(controls) + 1):
                    self.page.keys_with(*keys)
                    walked.append(self.page.focused())
                self.assertEqual(walked, want)

    def open_box(self, buttons):
        """A fresh page with a box of that kind open and its handler waiting:
        the first press of 1x tells off (OK), the second asks whether to end
        (Yes/No)."""
        self.page.open()
        self.page.click("CMD1x")
        if buttons == "yes_no":
            self.page.answer_boxes()
            self.page.click("CMD1x")
        box = self.page.box()
        self.assertEqual(box["buttons"], harness.BUTTONS[buttons])
        return box

    def test_box_keys_answer_as_in_every_front_end(self):
        # What the Yes/No box's answer leads to: the next box's text.
        after = {answer: harness.fake_effects(["CMD1x", "CMD1x"], [answer])["boxes"][2]["text"]
                 for answer in ("yes", "no")}
        for row in harness.box_key_rows():
            with self.subTest(row=row["name"]):
                asked = self.open_box(row["buttons"])
                for key in row["keys"]:
                    self.page.press_rule_key(key)
                now = self.page.box()
                if row["answer"] is None:
                    self.assertEqual(now and now["text"], asked["text"])
                elif row["buttons"] == "ok":
                    self.assertIsNone(now)
                else:
                    self.assertEqual(now and now["text"], after[row["answer"]])

    def test_no_key_combination_throws(self):
        chords = [(Keys.ALT, chr(c)) for c in range(0x20, 0x7F)]
        chords += [(Keys.CONTROL, chr(c)) for c in range(ord("a"), ord("z") + 1)]
        # A text box of each window: a key pressed on a button presses it.
        for focus in ("txt0", "txtKeta"):
            with self.subTest(focused=focus):
                self.page.open()
                if focus == "txtKeta":
                    self.page.click("Mnuopt")
                    self.page.wait_for(lambda: self.page.effects()["settings_opened"], "Settings shown")
                thrown = {}
                for chord in chords:
                    # Each chord from the same start: no menu selected, the control focused.
                    while self.browser.run("return !!document.querySelector('.menubar .selected')"):
                        self.page.press(Keys.ESCAPE)
                    self.browser.run("document.getElementById(arguments[0]).focus()", focus)
                    self.page.keys_with(*chord)
                    self.page.answer_boxes()
                    if problems := self.browser.problems():
                        thrown[chord_name(chord)] = problems
                self.assertEqual(thrown, {})

    def test_shortcuts_are_exactly_ctrl_and_the_letter(self):
        for keys, control in (
            ((Keys.CONTROL, "v"), "MnuPaste"),
            ((Keys.CONTROL, "c"), "MnuCopy"),
            ((Keys.CONTROL, Keys.SHIFT, "v"), None),
            ((Keys.CONTROL, Keys.ALT, "v"), None),
            ((Keys.CONTROL, Keys.META, "v"), None),
            ((Keys.CONTROL, Keys.SHIFT, "c"), None),
            ((Keys.CONTROL, Keys.ALT, "c"), None),
            ((Keys.CONTROL, Keys.META, "c"), None),
            ((Keys.META, "v"), None),
        ):
            with self.subTest(keys=chord_name(keys)):
                self.page.open()
                self.page.keys_with(*keys)
                boxes = self.page.answer_boxes()
                want = harness.fake_effects([control])["boxes"] if control else []
                self.assertEqual(harness.seen_boxes(boxes), harness.seen_boxes(want))

    def test_f10_alone_selects_the_menu_bar(self):
        # As on Windows: F10 selects the bar and Escape gives the focus back;
        # with Shift (the context menu's key) or Ctrl it selects nothing.
        for modifier, name in ((Keys.SHIFT, "Shift"), (Keys.CONTROL, "Ctrl")):
            with self.subTest(modifier=name):
                self.page.keys_with(modifier, Keys.F10)
                self.assertEqual(self.page.focused(), "txt0")
        self.page.press(Keys.F10)
        self.assertEqual(self.page.focused(), "MnuEdit")
        self.page.press(Keys.ESCAPE)
        self.assertEqual(self.page.focused(), "txt0")
        self.assertEqual(self.browser.problems(), [])

    def test_a_calculation_by_keyboard(self):
        # Space on some keys, Enter on the others.
        keys = ["cmd1", "cmd2", "cmdT", "cmd3", "cmd4", "cmdEq"]
        for n, name in enumerate(keys):
            self.tab_to(name)
            self.page.press(Keys.SPACE if n % 2 else Keys.ENTER)
        want = harness.fake_effects(keys)
        self.assertEqual(self.page.display(), want["display"])
        self.assertIsNone(self.page.box())

    def test_a_menu_item_and_its_boxes_by_keyboard(self):
        for answer in ("yes", "no"):
            with self.subTest(answer=answer):
                self.page.open()
                self.page.choose("MnuView", "MnuKeta", "access_key")
                boxes = self.answer_by_keyboard([])
                self.tab_to("cmdC")
                self.page.press(Keys.SPACE)
                boxes += self.answer_by_keyboard([answer])
                want = harness.expected_view(harness.fake_effects(["MnuKeta", "cmdC"], [answer]))
                self.assertEqual(harness.page_effects(self.page, boxes), want)

    def test_the_bars_own_command_has_no_access_key(self):
        self.page.keys_with(Keys.ALT, "o")
        self.page.press(Keys.ESCAPE)
        self.page.press(Keys.ESCAPE)
        self.assertFalse(self.page.effects()["settings_opened"])
        self.assertIsNone(self.page.box())

    def test_box_buttons_take_enter_on_the_default_and_tab_between_them(self):
        self.page.choose("MnuEdit", "MnuPaste", "mouse")
        boxes = self.answer_by_keyboard([])
        self.page.click("cmdP")
        box = self.page.box()
        self.assertEqual(box["buttons"], harness.BUTTONS["yes_no"])
        self.assertEqual(box["focused"], box["buttons"][0])
        for focused in (1, 0):
            self.page.press(Keys.TAB)
            self.assertEqual(self.page.box()["focused"], box["buttons"][focused])
        # Enter on Yes, then N on the second question.
        self.page.press(Keys.ENTER)
        boxes += [box] + self.answer_by_keyboard(["no"])
        want = harness.expected_view(harness.fake_effects(["MnuPaste", "cmdP"], ["yes", "no"]))
        self.assertEqual(harness.page_effects(self.page, boxes), want)

    def test_shortcuts_beat_the_display_and_leave_the_clipboard(self):
        run_async = self.browser.run_async
        self.browser.allow_clipboard(self.server.url.rstrip("/"))
        for name in ("cmd7", "cmd8"):
            self.page.click(name)
        run_async("navigator.clipboard.writeText('4321').then(arguments[0], arguments[0])")
        for key, control in (("v", "MnuPaste"), ("c", "MnuCopy")):
            with self.subTest(shortcut=key):
                # The display focused, its text selected: what the browser would replace or copy.
                self.page.click("txt0")
                self.page.keys_with(Keys.CONTROL, "a")
                self.assertEqual(self.page.focused(), "txt0")
                self.page.keys_with(Keys.CONTROL, key)
                boxes = self.page.answer_boxes()
                want = harness.fake_effects(["cmd7", "cmd8", control])
                self.assertEqual(harness.seen_boxes(boxes), harness.seen_boxes(want["boxes"]))
                self.assertEqual(self.page.display(), "78")
                clipboard = run_async(
                    "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('failed: ' + e))")
                self.assertEqual(clipboard, "4321")

    def test_a_display_text_of_200000_characters(self):
        text = "1234567890" * 20000
        self.page.click("cmd7")
        self.page.click("txt0")
        self.page.keys_with(Keys.CONTROL, "a")
        # As an input method commits text: one real insertion, not a script's assignment.
        self.browser.insert_text(text)
        self.page.press(Keys.END, "x", "y")
        self.assertEqual(self.page.display(), text + "xy")
        self.assertEqual(self.browser.run("return document.getElementById('txt0').maxLength"), -1)
        # Key 1 with no operator pending reads the display and leaves it; in good time.
        start = time.monotonic()
        self.page.click("cmd1")
        self.assertLess(time.monotonic() - start, 2)
        self.assertEqual(self.page.display(), text + "xy")
        self.assertIsNone(self.page.box())
        # Back writes the number being typed over it.
        self.page.click("cmdBk")
        self.assertEqual(self.page.display(), harness.fake_effects(["cmd7", "cmd1", "cmdBk"])["display"])

if __name__ == "__main__":
    harness.main()
