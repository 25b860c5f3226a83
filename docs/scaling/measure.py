#!/usr/bin/python3
# Crops the window out of capture.sh's screens and measures how sharp its client area is.
#   measure.py REFERENCE OUTDIR CAPTURE...
#     REFERENCE  a capture at scale 1 on XWayland: the window as drawn at 100%
#     CAPTURE    capture.sh's folders, at any scale and on either platform; each gives
#                OUTDIR/<folder's name>.png (the window, with its title bar)
# It prints a table, one row a capture:
#   steep   the share of the client area's light-to-dark variation, between neighbouring
#           pixels, that lies in steps of at least STEEP of 255 (a hard edge within one
#           pixel). Enlarging an image smoothly keeps its total variation along a row but
#           spreads each step over more pixels, so an enlarged window scores lower than the
#           same window drawn at the size.
#   vs_enlarged  the mean difference, of 255, between the client area and the 100% client
#           area enlarged to the same size with bilinear filtering: near 0 when the compositor
#           enlarged the 100% window, larger when the program drew more detail itself.
# The same measures of the 100% client area enlarged with bilinear filtering (a known blurred
# image) and with nearest-neighbour (known blocky, no blur) are printed as the yardstick.
import os
import sys
from PIL import Image, ImageChops, ImageStat

STEEP = 64


def luminance(im):
    return im.convert("RGB").convert("L")


def steep_share(im):
    """The share of the variation between neighbours that lies in steps of STEEP or more."""
    g = luminance(im)
    w, h = g.size
    hist = [0] * 256
    for a, b in ((g.crop((1, 0, w, h)), g.crop((0, 0, w - 1, h))),
                 (g.crop((0, 1, w, h)), g.crop((0, 0, w, h - 1)))):
        for d, n in enumerate(ImageChops.difference(a, b).histogram()):
            hist[d] += n
    total = sum(d * n for d, n in enumerate(hist))
    return sum(d * n for d, n in enumerate(hist) if d >= STEEP) / total


def mean_difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a.convert("RGB"), b.convert("RGB"))).mean) / 3


def read_geometry(folder):
    g = {}
    with open(os.path.join(folder, "geometry.txt")) as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition(" ")
            if key in ("client", "frame", "xroot"):
                g[key] = [int(v) for v in value.split()]
            else:
                g.setdefault(key, value)
    return g


def changed_box(screen, empty):
    """Where the screen differs from the empty desktop: the window, whatever drew its frame."""
    mask = luminance(ImageChops.difference(screen.convert("RGB"), empty.convert("RGB"))).point(
        lambda v: 255 if v > 12 else 0)
    return mask.getbbox()


def best_match(screen, template, box):
    """The top-left corner, within box, where template differs least from the screen."""
    w, h = template.size
    best = None
    for y in range(box[1], max(box[1], box[3] - h) + 1):
        for x in range(box[0], max(box[0], box[2] - w) + 1):
            d = mean_difference(screen.crop((x, y, x + w, y + h)), template)
            if best is None or d < best[0]:
                best = (d, x, y)
    return best[1], best[2]


def main():
    reference, outdir, captures = sys.argv[1], sys.argv[2], sys.argv[3:]
    ref_geometry = read_geometry(reference)
    x, y, w, h = ref_geometry["client"]
    ref = Image.open(os.path.join(reference, "screen.png")).convert("RGB").crop((x, y, x + w, y + h))
    print(f"{'window':<20} {'client area':<12} {'steep':>6} {'vs_enlarged':>12}  notes")
    print(f"{'100% (drawn)':<20} {'%dx%d' % ref.size:<12} {steep_share(ref):>6.3f} {0:>12.2f}  the reference")
    seen_scales = set()
    for folder in captures:
        g = read_geometry(folder)
        scale = float(g["scale"])
        screen = Image.open(os.path.join(folder, "screen.png")).convert("RGB")
        size = (round(w * scale), round(h * scale))
        enlarged = ref.resize(size, Image.BILINEAR)
        if scale != 1 and scale not in seen_scales:
            seen_scales.add(scale)
            blocky = ref.resize(size, Image.NEAREST)
            print(f"{'bilinear %d%%' % round(scale * 100):<20} {'%dx%d' % size:<12} "
                  f"{steep_share(enlarged):>6.3f} {0:>12.2f}  known blurred")
            print(f"{'nearest %d%%' % round(scale * 100):<20} {'%dx%d' % size:<12} "
                  f"{steep_share(blocky):>6.3f} {mean_difference(blocky, enlarged):>12.2f}  known blocky")
        if "client" in g:
            # An X window: XWayland's coordinates are logical ones, and the framebuffer's
            # device pixels those times the scale, unless XWayland scales natively and its
            # screen is the framebuffer's size.
            f = screen.size[0] / g["xroot"][0]
            cx, cy, cw, ch = g["client"]
            left, right, top, bottom = g.get("frame", [0, 0, 0, 0])
            client_box = (round(cx * f), round(cy * f), round((cx + cw) * f), round((cy + ch) * f))
            window_box = (round((cx - left) * f), round((cy - top) * f),
                          round((cx + cw + right) * f), round((cy + ch + bottom) * f))
            notes = f"X window {cw}x{ch} on an X screen of {g['xroot'][0]}x{g['xroot'][1]}"
            if g.get("xresources"):
                notes += ", " + g["xresources"].replace("\\t", " ")
        else:
            # A Wayland window with its own title bar: found where it matches the 100% window
            # enlarged, within what changed on the screen.
            window_box = changed_box(screen, Image.open(os.path.join(folder, "empty.png")))
            mx, my = best_match(screen, enlarged, window_box)
            client_box = (mx, my, mx + size[0], my + size[1])
            notes = f"wl_output scale {g.get('wl_output_scale') or '-'}"
            if g.get("fractional_scale"):
                notes += f", fractional scale {int(g['fractional_scale']) / 120:g}"
            if g.get("buffer_scale"):
                notes += f", buffer scale {g['buffer_scale']}"
            notes += f", buffer {g.get('buffer') or '?'}"
            if g.get("viewport"):
                notes += f" shown as {g['viewport']}"
        client = screen.crop(client_box)
        name = os.path.basename(os.path.normpath(folder))
        screen.crop(window_box).save(os.path.join(outdir, name + ".png"))
        print(f"{name:<20} {'%dx%d' % client.size:<12} {steep_share(client):>6.3f} "
              f"{mean_difference(client.resize(size), enlarged):>12.2f}  {notes}")


if __name__ == "__main__":
    main()
