#!/usr/bin/python3
"""An ibus input method engine for the session test: each "a" grows a
preedit of "あ", Return commits it. Registers itself with the ibus daemon of
IBUS_ADDRESS and makes itself the global engine.
Usage: compose_engine.py"""
import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, GObject, IBus  # noqa: E402

NAME = "quibo-compose"


class ComposeEngine(IBus.Engine):
    __gtype_name__ = "QuiboComposeEngine"

    def __init__(self):
        super().__init__()
        self.preedit = ""

    def show(self):
        self.update_preedit_text(IBus.Text.new_from_string(self.preedit), len(self.preedit),
                                 bool(self.preedit))

    def do_process_key_event(self, keyval, keycode, state):
        if state & IBus.ModifierType.RELEASE_MASK:
            return False
        if keyval == IBus.KEY_a:
            self.preedit += "あ"
            self.show()
            return True
        if keyval == IBus.KEY_Return and self.preedit:
            self.commit_text(IBus.Text.new_from_string(self.preedit))
            self.preedit = ""
            self.show()
            return True
        return False


def main():
    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        raise SystemExit("compose_engine.py: no ibus daemon")
    factory = IBus.Factory.new(bus.get_connection())
    factory.add_engine(NAME, GObject.type_from_name("QuiboComposeEngine"))
    component = IBus.Component(name="org.quibo.ComposeTest", description=NAME, version="1",
                               license="none", author="quibo", homepage="none",
                               textdomain="none")
    component.add_engine(IBus.EngineDesc(name=NAME, longname=NAME, description=NAME,
                                         language="ja", license="none", author="quibo",
                                         icon="", layout="us"))
    bus.register_component(component)
    loop = GLib.MainLoop()

    # Asynchronous: the daemon asks this process's factory for the engine
    # before it answers.
    def taken(source, result, _data):
        if not source.set_global_engine_async_finish(result):
            loop.quit()
            raise SystemExit("compose_engine.py: the engine was not taken")
        print("ready", flush=True)

    bus.set_global_engine_async(NAME, -1, None, taken, None)
    bus.connect("disconnected", lambda _bus: loop.quit())
    loop.run()

if __name__ == "__main__":
    main()
