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
session, = call("/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast", "CreateSession",
                GLib.Variant("(a{sv})", ({},)), "(o)")
stream, = call(session, "org.gnome.Mutter.ScreenCast.Session", "RecordMonitor",
               GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})), "(o)")
node = []
loop = GLib.MainLoop()
def added(conn, sender, path, iface, signal, params):
    node.append(params.unpack()[0]); loop.quit()
bus.signal_subscribe(None, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", stream, None, 0, added)
call(session, "org.gnome.Mutter.ScreenCast.Session", "Start", None, None)
GLib.timeout_add_seconds(10, loop.quit)
loop.run()
if not node: sys.exit("no stream")
rc = subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", "path=%d" % node[0], "num-buffers=1", "!",
                     "videoconvert", "!", "pngenc", "!", "filesink", "location=" + sys.argv[1]], timeout=30).returncode
call(session, "org.gnome.Mutter.ScreenCast.Session", "Stop", None, None)
sys.exit(rc)
