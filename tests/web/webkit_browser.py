#!/usr/bin/python3
"""A bare WebKitGTK browser for WebKitWebDriver (its browserOptions binary).

WebKitWebDriver cannot read the console, so this browser writes every console
message of its pages to QUIBO_WEBKIT_CONSOLE (WebKit's own setting, from the
page's first byte on), and runs browser.py's recorder in every document
before the page's own scripts. The window is QUIBO_WEBKIT_SIZE (WIDTHxHEIGHT)
and takes the keyboard's focus itself: under Xvfb no window manager gives it.
"""

import os

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

log = os.environ.get("QUIBO_WEBKIT_CONSOLE")
if log:
    # The web processes inherit these, and write the console messages there.
    fd = os.open(log, os.O_WRONLY | os.O_CREAT | os.O_APPEND)
    os.dup2(fd, 1)
    os.dup2(fd, 2)
width, height = (int(v) for v in os.environ.get("QUIBO_WEBKIT_SIZE", "1024x768").split("x"))

context = WebKit2.WebContext.get_default()
context.set_automation_allowed(True)
content = WebKit2.UserContentManager()
init = os.environ.get("QUIBO_WEBKIT_INIT_SCRIPT")
if init:
    with open(init, encoding="utf-8") as f:
        content.add_script(WebKit2.UserScript.new(
            f.read(), WebKit2.UserContentInjectedFrames.ALL_FRAMES, WebKit2.UserScriptInjectionTime.START, None, None))
windows = []


def focus(window, _event):
    window.get_window().focus(0)
    return False


def create_web_view(_session):
    settings = WebKit2.Settings(enable_write_console_messages_to_stdout=True, javascript_can_access_clipboard=True,
                                enable_developer_extras=False)
    view = WebKit2.WebView(web_context=context, user_content_manager=content, settings=settings,
                           is_controlled_by_automation=True)
    window = Gtk.Window()
    window.set_default_size(width, height)
    window.add(view)
    view.connect("close", lambda _view: window.destroy())
    # Said in the console log, which the tests read as a problem.
    view.connect("web-process-terminated",
                 lambda _view, reason: print(f"CONSOLE ERROR the web process ended: {reason.value_nick}", flush=True))
    window.connect("map-event", focus)
    window.show_all()
    windows.append(window)
    return view


def automation_started(_context, session):
    info = WebKit2.ApplicationInfo()
    info.set_name("quibo-webkit")
    info.set_version(1, 0, 0)
    session.set_application_info(info)
    session.connect("create-web-view", create_web_view)


context.connect("automation-started", automation_started)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, Gtk.main_quit)
Gtk.main()
