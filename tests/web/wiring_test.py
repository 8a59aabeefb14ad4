"""Every key and menu command of the page, reached by mouse and menu items
also by access key, on a fresh page with "78" typed, has exactly the effects
of the handler its table names, run on the recording fake from the same
state."""

import harness

TYPED = ["cmd7", "cmd8"]


class WiringTest(harness.PageTest):
    def reach(self, control, reach):
        for key in TYPED:
            self.page.click(key)
        if control["menu"] is None:
            self.page.click(control["name"])
        else:
            self.page.choose(control["menu"], control["name"], reach)

    def test_each_control_runs_its_own_handler(self):
        controls = harness.table_controls()
        self.assertEqual(len(controls), 27 + 8 + 1)  # keys, menu items, 設定(O)
        for control in controls:
            # Keys take no access key, nor does the bar's own 設定(O).
            reaches = ["mouse", "access_key"] if control["menu"] else ["mouse"]
            for reach in reaches:
                with self.subTest(control=control["name"], reach=reach):
                    self.page.open()
                    self.reach(control, reach)
                    boxes = self.page.answer_boxes()
                    want = harness.expected_view(harness.fake_effects(TYPED + [control["name"]]))
                    self.assertEqual(harness.page_effects(self.page, boxes), want)
                    self.assertEqual(self.browser.problems(), [])


if __name__ == "__main__":
    harness.main()
