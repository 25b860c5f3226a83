#!/usr/bin/python3
# One frame of mutter's primary monitor, as its framebuffer holds it (device pixels), through
# mutter's screencast: a session on the D-Bus interface org.gnome.Mutter.ScreenCast records the
# monitor into a PipeWire stream, and GStreamer takes one frame of it into a PNG file. The
# pointer is left out.
#   screencast.py OUT.png     (on the session bus of the mutter to read)
import subprocess, sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(path, iface, method, args, rtype):
    return bus.call_sync("org.gnome.Mutter.ScreenCast", path, iface, method, args,
                         GLib.VariantType(rtype) if rtype else None, 0, 10000, None).unpack()


def record_one_frame(out):
    session, = call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast", "CreateSession",
                    GLib.Variant("(a{sv})", ({},)), "(o)")
    stream, = call(session, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
                   GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})), "(o)")
    node = []
    loop = GLib.MainLoop()

    def added(conn, sender, path, iface, signal, params):
        node.append(params.unpack()[0])
        loop.quit()

    bus.signal_subscribe(None, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", stream, None, 0, added)
    call(session, "org.gnome.Mutter.ScreenCast.Session", "Start", None, None)
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    try:
        if not node:
            return False
        return subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % node[0], "num-buffers=1", "!",
                               "videoconvert", "!", "pngenc", "!", "filesink", "location=" + out],
                              timeout=20).returncode == 0
    except subprocess.TimeoutExpired:
        return False
    finally:
        call(session, "org.gnome.Mutter.ScreenCast.Session", "Stop", None, None)


# mutter sends frames when the screen changes, and one as the stream starts. On a busy machine
# GStreamer now and then waits for that first frame in vain, and a still screen sends no other;
# a new session sends one anew.
for attempt in range(3):
    if record_one_frame(sys.argv[1]):
        sys.exit(0)
    print("screencast: no frame, trying again", file=sys.stderr)
sys.exit(1)
