"""Drives the calculator as a screen reader does, through AT-SPI: reads the
tree, presses keys and menu items through the Action interface and reads
what the windows and boxes say. Run inside dbus-run-session on an X display.
Usage: screen_reader_check.py PROGRAM"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

# A reader gives up on a call after a while; a call blocked by a box would fail here.
Atspi.set_timeout(5000, 20000)

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)
    return condition


def nodes(root):
    yield root
    for k in range(root.childCount):
        child = root.getChildAtIndex(k)
        if child is not None:
            yield from nodes(child)


def wait_for(look, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = look()
        except GLib.GError:
            found = None  # a window closed while it was being read
        if found:
            return found
        time.sleep(0.1)
    return None


def find(root, role, name):
    return next((n for n in nodes(root) if n.getRole() == role and n.name == name), None)


def press(node):
    """The Action interface's press; returns how long the call took."""
    action = node.queryAction()
    names = [action.getName(k) for k in range(action.nActions)]
    start = time.monotonic()
    try:
        action.doAction(names.index("Press"))
    except GLib.GError as error:
        check(False, f"pressing {node.name}: {error.message}")
    return time.monotonic() - start


def unnamed(root):
    """Controls a reader would announce without a name: not fillers, menu
    separators or hidden pictures (a box without an icon)."""
    def announced(n):
        if n.getRole() in (pyatspi.ROLE_FILLER, pyatspi.ROLE_APPLICATION):
            return False
        if n.getRole() == pyatspi.ROLE_SEPARATOR and n.parent.getRole() == pyatspi.ROLE_POPUP_MENU:
            return False
        return n.getRole() != pyatspi.ROLE_LABEL or n.getState().contains(pyatspi.STATE_VISIBLE)
    return [f"{n.getRoleName()} under {n.parent.name!r}" for n in nodes(root) if announced(n) and not n.name]


def alerts(app):
    windows = (app.getChildAtIndex(k) for k in range(app.childCount))
    return [w for w in windows if w is not None and w.getRole() == pyatspi.ROLE_ALERT]


def alert(app, text):
    def look():
        return next((box for box in alerts(app) if any(
            n.getRole() == pyatspi.ROLE_LABEL and n.name == text for n in nodes(box))), None)
    return wait_for(look)


def close_box(app, box):
    press(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    check(wait_for(lambda: not alerts(app)), "the box closes when its OK is pressed")


def menu_item_press_returns_before_its_box(app, calculator, item, text):
    took = press(find(calculator, pyatspi.ROLE_MENU_ITEM, item))
    check(took < 2, f"pressing {item} returns at once ({took:.2f} s)")
    box = alert(app, text)
    if check(box is not None, f"{item} opens a box saying {text}"):
        states = box.getState()
        check(states.contains(pyatspi.STATE_MODAL), f"the box of {item} is modal")
        check(not unnamed(box), f"every control of the box is named {unnamed(box)}")
        close_box(app, box)


def nothing_starts_while_a_box_is_open(app, calculator, display):
    """One handler at a time: presses a reader makes while a box waits for its
    answer are dropped; after the answer they work."""
    before = display.queryText().getText(0, -1)
    press(find(calculator, pyatspi.ROLE_MENU_ITEM, "コピー(C)"))
    box = alert(app, "コピーしてどうするの？\nこのくらい転記しろ！")
    if not check(box is not None, "コピー(C) opens its box"):
        return
    seven = find(calculator, pyatspi.ROLE_PUSH_BUTTON, "7")
    press(seven)
    press(find(calculator, pyatspi.ROLE_MENU_ITEM, "バージョン情報(A)"))
    press(find(calculator, pyatspi.ROLE_MENU_ITEM, "設定(O)"))
    # Nothing to wait for when all goes well: give the presses the time a
    # started handler would need to show itself.
    started = wait_for(lambda: len(alerts(app)) > 1 or display.queryText().getText(0, -1) != before
                       or find(app, pyatspi.ROLE_FRAME, "設定"), 2)
    check(not started, "presses while a box is open start nothing "
          f"({len(alerts(app))} boxes, display {display.queryText().getText(0, -1)!r})")
    while len(alerts(app)) > 1:  # a box started inside the first closes first
        press(find(alerts(app)[-1], pyatspi.ROLE_PUSH_BUTTON, "OK"))
        time.sleep(0.5)
    close_box(app, box)
    press(seven)
    shown = wait_for(lambda: display.queryText().getText(0, -1) == "7", 5)
    check(shown, f"after the answer 7 pressed by the reader shows 7 "
          f"({display.queryText().getText(0, -1)!r})")


def run(app):
    calculator = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, "QUIBO電卓"))
    if not check(calculator is not None, "the calculator is a frame called QUIBO電卓"):
        return
    check(not unnamed(calculator), f"every control of the calculator is named {unnamed(calculator)}")
    display = find(calculator, pyatspi.ROLE_TEXT, "表示")
    check(display is not None, "the display is a text called 表示")
    check(find(calculator, pyatspi.ROLE_LABEL, "メモリー") is not None, "the memory label is called メモリー")

    for caption in ["1", "2", "+", "3", "4", "="]:
        press(find(calculator, pyatspi.ROLE_PUSH_BUTTON, caption))
        time.sleep(0.3)
    shown = wait_for(lambda: display.queryText().getText(0, -1) == " 46" and " 46")
    check(shown == " 46", f"1 2 + 3 4 = pressed by the reader shows ' 46' "
          f"({display.queryText().getText(0, -1)!r})")

    menu_item_press_returns_before_its_box(app, calculator, "バージョン情報(A)",
                                           "バージョン２になっちゃった！")
    nothing_starts_while_a_box_is_open(app, calculator, display)

    took = press(find(calculator, pyatspi.ROLE_MENU_ITEM, "設定(O)"))
    check(took < 2, f"pressing 設定(O) returns at once ({took:.2f} s)")
    settings = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, "設定"))
    if check(settings is not None, "Settings is a frame called 設定"):
        check(not unnamed(settings), f"every control of Settings is named {unnamed(settings)}")
        for role, name in [(pyatspi.ROLE_COMBO_BOX, "フォント"), (pyatspi.ROLE_TEXT, "最大桁数"),
                           (pyatspi.ROLE_SEPARATOR, "区切り線")]:
            check(find(settings, role, name) is not None, f"Settings has a {name}")
        took = press(find(settings, pyatspi.ROLE_PUSH_BUTTON, "Cancel"))
        check(took < 2, f"pressing Cancel returns at once ({took:.2f} s)")
        box = alert(app, "設定を破棄します。")
        if check(box is not None, "Cancel opens its box"):
            close_box(app, box)


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for(lambda: next((a for a in (desktop.getChildAtIndex(k)
                                                 for k in range(desktop.childCount))
                                     if a is not None and a.name == "quibo"), None), 30)
        if check(app is not None, "the program shows on the accessibility bus"):
            run(app)
    finally:
        program.terminate()
        program.wait(10)
    sys.exit(1 if failures else 0)


main()
