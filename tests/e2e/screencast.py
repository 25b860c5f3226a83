#!/usr/bin/python3
# Records GNOME's screen as a screen-cast client does: asks mutter, over the session bus, for a
# cast of its primary monitor without the pointer, prints the PipeWire node that carries it, and
# keeps the cast open until it is ended (mutter ends a cast whose client has left the bus). Pictures are then taken from that node with GStreamer's pipewiresrc.
#   screencast.py      prints "node N" once the cast runs
import sys

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.ScreenCast"
CURSOR_HIDDEN = 0


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(path, interface, method, args, reply):
        return bus.call_sync(BUS_NAME, path, interface, method, args, GLib.VariantType(reply),
                             Gio.DBusCallFlags.NONE, 10000).unpack()

    (session,) = call("/org/gnome/Mutter/ScreenCast", BUS_NAME, "CreateSession",
                      GLib.Variant("(a{sv})", ({},)), "(o)")
    # An empty connector names the primary monitor.
    (stream,) = call(session, BUS_NAME + ".Session", "RecordMonitor",
                     GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", CURSOR_HIDDEN)})), "(o)")
    loop = GLib.MainLoop()

    def on_stream(_bus, _sender, _path, _interface, _signal, params):
        print("node", params.unpack()[0], flush=True)

    bus.signal_subscribe(BUS_NAME, BUS_NAME + ".Stream", "PipeWireStreamAdded", stream, None,
                         Gio.DBusSignalFlags.NONE, on_stream)
    bus.signal_subscribe(BUS_NAME, BUS_NAME + ".Session", "Closed", session, None,
                         Gio.DBusSignalFlags.NONE, lambda *_: loop.quit())
    call(session, BUS_NAME + ".Session", "Start", None, "()")
    loop.run()
    return 0


if __name__ == "__main__":
    sys.exit(main())
