#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the window's pictures into this folder.

Run with Debian's python3 (python3-pil):  /usr/bin/python3 resources/draw_pictures.py
The output is deterministic: the same Pillow and FreeType give the same bytes.

  skin.gif           300x603 GIF89a, 256-colour global palette, index 7 (#048284) transparent
  frame_bottom.gif   300x7 GIF89a, 256-colour global palette, opaque
  radio_cover.bmp    205x16, 24 bits per pixel: the radix radio buttons, greyed
  tray_icon.png      16x16 RGBA: the notification-area icon
  icon_N.png         NxN RGBA, N = 16, 22, 24, 32, 48, 64, 128, 256: the theme icons,
                     sharp pixels up to 48, smooth and anti-aliased from 64
  icon.svg           the smooth design, scalable

and, drawn anew at twice the size for screens scaled above 100% (the window
loads them there in place of the pictures above):

  skin@2x.gif, frame_bottom@2x.gif, radio_cover@2x.bmp, tray_icon@2x.png
"""

import os
import struct

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))

WIDTH = 300
SKIN_HEIGHT = 603
BOTTOM_HEIGHT = 7
TITLE_HEIGHT = 33          # rows 0..32; the tape starts at row 39
FRAME = 6                  # side frame width; controls start at x=12

TRANSPARENT_INDEX = 7
TRANSPARENT_RGB = (0x04, 0x82, 0x84)

WINDOW_BG = (0xE7, 0xDF, 0xAD)
TITLE_BUTTON = (0x5A, 0x86, 0xEF)
TITLE_TOP = (0x86, 0xA8, 0xF6)
TITLE_BOTTOM = (0x2F, 0x5C, 0xCF)
FRAME_DARK = (0x1A, 0x2E, 0x6E)
FRAME_MID = (0x3F, 0x6A, 0xD8)
FRAME_LIGHT = (0x9C, 0xB8, 0xF8)
NAVY = (0x00, 0x00, 0x80)
WHITE = (0xFF, 0xFF, 0xFF)
RED = (0xFF, 0x00, 0x00)
ORANGE = (0xFF, 0x82, 0x00)

FONT_DIR = "/usr/share/fonts/truetype/dejavu"


def load_font(name, size):
    try:
        return ImageFont.truetype(os.path.join(FONT_DIR, name), size)
    except OSError:
        return ImageFont.load_default()


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


# ---- skin ------------------------------------------------------------------

# The program's icon: a small calculator (beige body, navy outline, a display
# and a 3x3 key grid) as rectangles on a 16-unit grid, (left, top, right,
# bottom) inclusive, painted in order. The small sizes come from it.
CALCULATOR = [
    (2, 0, 13, 15, NAVY),
    (3, 1, 12, 14, (0xDF, 0xBF, 0x73)),
    (4, 2, 11, 4, (0xFF, 0xFF, 0x00)),
    (4, 2, 11, 2, (0xC8, 0xC8, 0x50)),
] + [
    (4 + col * 3, 6 + row * 3, 5 + col * 3, 7 + row * 3,
     ORANGE if (row, col) == (2, 2) else NAVY)
    for row in range(3) for col in range(3)
]

# Sizes of the theme icons; 16 and 32 are also the window and program icons.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

# The same calculator drawn smooth for the large sizes and the SVG: the
# shapes above on the same 16-unit grid, as rounded rectangles (left, top,
# right, bottom exclusive, corner radius, colour) painted in order, with a
# thinner outline and shading on the body, display and keys that only show
# when a unit is several pixels wide.
BODY_LIGHT = (0xEE, 0xD6, 0x9A)
BODY_SHADE = (0xC4, 0xA2, 0x58)
KEY_LIGHT = (0x2E, 0x2E, 0xA8)
ORANGE_LIGHT = (0xFF, 0xAE, 0x52)


def smooth_key(x, y, orange):
    """A 2x2-unit key: its lighter top edge, then the key over the rest."""
    base, light = (ORANGE, ORANGE_LIGHT) if orange else (NAVY, KEY_LIGHT)
    return [(x, y, x + 2, y + 2, 0.4, light), (x, y + 0.25, x + 2, y + 2, 0.4, base)]


SMOOTH_CALCULATOR = [
    (2, 0, 14, 16, 1.5, NAVY),
    (2.75, 0.75, 13.25, 15.25, 0.75, BODY_SHADE),
    (2.75, 0.75, 13.25, 14.75, 0.75, BODY_LIGHT),
    (3, 1, 13.25, 14.75, 0.5, (0xDF, 0xBF, 0x73)),
    (4, 2, 12, 5, 0.5, (0xC8, 0xC8, 0x50)),
    (4.25, 2.75, 11.75, 4.75, 0.25, (0xFF, 0xFF, 0x00)),
] + [
    shape
    for row in range(3) for col in range(3)
    for shape in smooth_key(4 + col * 3, 6 + row * 3, (row, col) == (2, 2))
]

# From this size up (four pixels a unit) the icon is drawn smooth; below it
# the pixel design stays sharper.
SMOOTH_FROM = 64


def draw_calculator(draw, x, y, size=16):
    """Paints the icon design as a size x size square at (x, y). Unit edges
    fall on whole pixels, so multiples of 16 scale exactly and sizes between
    (22, 24) stay sharp."""
    def edge(unit):
        return int(unit * size / 16 + 0.5)

    for x0, y0, x1, y1, fill in CALCULATOR:
        draw.rectangle([x + edge(x0), y + edge(y0), x + edge(x1 + 1) - 1, y + edge(y1 + 1) - 1], fill=fill)


def draw_smooth_calculator(size, oversample=8):
    """The smooth design as a size x size RGBA picture: drawn `oversample`
    times as large and averaged down, so every edge is anti-aliased."""
    big = size * oversample
    unit = big / 16
    img = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for x0, y0, x1, y1, radius, fill in SMOOTH_CALCULATOR:
        d.rounded_rectangle([round(x0 * unit), round(y0 * unit), round(x1 * unit) - 1, round(y1 * unit) - 1],
                            radius=round(radius * unit), fill=fill + (255,))
    return img.resize((size, size), Image.Resampling.BOX)


def calculator_svg():
    """The smooth design as a scalable picture."""
    def number(v):
        return ("%.3f" % v).rstrip("0").rstrip(".")

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 16 16">']
    for x0, y0, x1, y1, radius, fill in SMOOTH_CALCULATOR:
        lines.append('  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#%02x%02x%02x"/>'
                     % (number(x0), number(y0), number(x1 - x0), number(y1 - y0), number(radius), *fill))
    lines.append('</svg>')
    return "\n".join(lines) + "\n"


def draw_stack(draw, x, y, scale=1):
    """Tray picture, 16x16 (times scale): a blue rounded tile with the four stack levels."""
    s = scale
    draw.rounded_rectangle([x, y, x + 16 * s - 1, y + 16 * s - 1], radius=3 * s, fill=TITLE_BOTTOM,
                           outline=FRAME_DARK, width=s)
    widths = (6, 8, 10, 12)
    for level, w in enumerate(widths):
        top = 3 + level * 3
        left = 8 - w // 2
        colour = (0xFF, 0xFF, 0x00) if level == 3 else WHITE
        draw.rectangle([x + left * s, y + top * s, x + (left + w) * s - 1, y + (top + 2) * s - 1], fill=colour)


def side_frame_colour(x, right):
    """Colour of frame column x (0 outermost) on the left or right side."""
    if x == 0 or x == FRAME - 1:
        return FRAME_DARK
    if right:
        return mix(FRAME_MID, FRAME_LIGHT, 0.25)
    if x == 1:
        return FRAME_LIGHT
    return mix(FRAME_LIGHT, FRAME_MID, (x - 1) / (FRAME - 3))


class Scaled:
    """Draws in window pixels onto a picture `scale` times as large: a
    rectangle of window pixels covers exactly its scale x scale blocks, so
    edges stay sharp at every scale and scale 1 is plain drawing."""

    def __init__(self, img, scale):
        self.d = ImageDraw.Draw(img)
        self.s = scale

    def box(self, x0, y0, x1, y1):
        s = self.s
        return [x0 * s, y0 * s, (x1 + 1) * s - 1, (y1 + 1) * s - 1]

    def fill(self, x0, y0, x1, y1, colour):
        self.d.rectangle(self.box(x0, y0, x1, y1), fill=colour)

    def rows(self, y0, y1, x0, x1, colour_at):
        """A vertical gradient from window row y0 to y1: colour_at(t) for each
        device row, t running as the window rows do (smoother when scaled)."""
        s = self.s
        for row in range(y0 * s, (y1 + 1) * s):
            self.d.line([(x0 * s, row), ((x1 + 1) * s - 1, row)], fill=colour_at(row / s))


def draw_skin_rgb(scale=1):
    img = Image.new("RGB", (WIDTH * scale, SKIN_HEIGHT * scale), TRANSPARENT_RGB)
    p = Scaled(img, scale)
    d = p.d

    # side frame: dark outer line, a light-to-mid band, dark inner line
    for x in range(FRAME):
        p.fill(x, 0, x, SKIN_HEIGHT - 1, side_frame_colour(x, right=False))
        p.fill(WIDTH - 1 - x, 0, WIDTH - 1 - x, SKIN_HEIGHT - 1, side_frame_colour(x, right=True))

    # title bar: vertical gradient between two dark lines
    p.rows(1, TITLE_HEIGHT - 2, 1, WIDTH - 2, lambda y: mix(TITLE_TOP, TITLE_BOTTOM, (y - 1) / (TITLE_HEIGHT - 3)))
    p.fill(0, 0, WIDTH - 1, 0, FRAME_DARK)
    p.fill(FRAME - 1, TITLE_HEIGHT - 1, WIDTH - FRAME, TITLE_HEIGHT - 1, FRAME_DARK)
    p.fill(1, 1, WIDTH - 2, 1, mix(TITLE_TOP, WHITE, 0.5))

    # icon and title at the left
    d.rectangle(p.box(7, 7, 26, 26), fill=FRAME_DARK)
    p.fill(8, 8, 25, 25, mix(TITLE_TOP, WHITE, 0.6))
    draw_calculator(d, 9 * scale, 9 * scale, 16 * scale)
    font = load_font("DejaVuSans-Bold.ttf", 15 * scale)
    d.text((35 * scale, 17 * scale), "Ovalith", font=font, fill=FRAME_DARK, anchor="lm")
    d.text((34 * scale, 16 * scale), "Ovalith", font=font, fill=WHITE, anchor="lm")

    # a darker well behind the four title-bar buttons
    d.rounded_rectangle(p.box(196, 3, 296, 29), radius=3 * scale, fill=mix(TITLE_BOTTOM, FRAME_DARK, 0.35),
                        outline=FRAME_DARK, width=scale)

    # the close box under ButtonX (272,6, 22x21); the button paints over it
    d.rectangle(p.box(272, 6, 293, 26), fill=WHITE)
    p.fill(273, 7, 292, 25, RED)
    for start, end in (((278, 11), (287, 20)), ((278, 20), (287, 11))):
        d.line([(start[0] * scale + scale // 2, start[1] * scale + scale // 2),
                (end[0] * scale + scale // 2, end[1] * scale + scale // 2)], fill=WHITE, width=2 * scale)

    return img


def to_palette_gif_image(rgb, transparent_mask=None):
    """Maps an RGB picture onto a fixed 256-entry palette. Index 7 is always
    #048284 and holds exactly the pixels of transparent_mask (if any)."""
    opaque = rgb.copy()
    if transparent_mask is not None:
        # fill the see-through area with a colour the picture already has, so it
        # takes no palette slot of its own
        opaque.paste(FRAME_DARK, (0, 0), transparent_mask)
    q = opaque.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    used = q.getpalette()[:255 * 3]
    colours = [tuple(used[i:i + 3]) for i in range(0, len(used), 3)]
    while len(colours) < 255:
        colours.append((0, 0, 0))
    palette = colours[:TRANSPARENT_INDEX] + [TRANSPARENT_RGB] + colours[TRANSPARENT_INDEX:]
    assert len(palette) == 256

    shift = bytes(i if i < TRANSPARENT_INDEX else min(i + 1, 255) for i in range(256))
    out = Image.frombytes("P", q.size, q.tobytes().translate(shift))
    out.putpalette([c for rgb_ in palette for c in rgb_])
    if transparent_mask is not None:
        out.paste(TRANSPARENT_INDEX, (0, 0), transparent_mask)
    return out


def save_gif(img, name, transparent):
    path = os.path.join(HERE, name)
    # Pillow writes GIF87a unless asked, when the picture needs no extension
    img.info["version"] = b"89a"
    kwargs = {"optimize": False}
    if transparent:
        kwargs["transparency"] = TRANSPARENT_INDEX
    img.save(path, "GIF", **kwargs)
    check_gif(path, img.size, transparent)


def check_gif(path, size, transparent):
    """Pillow decides some layout details itself; make sure the file is what the window needs."""
    data = open(path, "rb").read()
    assert data[:6] == b"GIF89a", path
    assert struct.unpack("<HH", data[6:10]) == size, path
    assert data[10] & 0x80 and data[10] & 0x07 == 7, path + ": palette is not 256 entries"
    entry = 13 + 3 * TRANSPARENT_INDEX
    assert tuple(data[entry:entry + 3]) == TRANSPARENT_RGB, path
    has_gce_transparency = (data[13 + 768] == 0x21 and data[13 + 769] == 0xF9
                            and data[13 + 771] & 1 and data[13 + 774] == TRANSPARENT_INDEX)
    assert bool(has_gce_transparency) == transparent, path


def transparent_mask(rgb):
    mask = Image.new("L", rgb.size, 0)
    px = rgb.load()
    mp = mask.load()
    for y in range(rgb.size[1]):
        for x in range(rgb.size[0]):
            if px[x, y] == TRANSPARENT_RGB:
                mp[x, y] = 255
    return mask


def draw_skin(scale=1, name="skin.gif"):
    rgb = draw_skin_rgb(scale)
    save_gif(to_palette_gif_image(rgb, transparent_mask(rgb)), name, transparent=True)


def draw_frame_bottom(scale=1, name="frame_bottom.gif"):
    img = Image.new("RGB", (WIDTH * scale, BOTTOM_HEIGHT * scale), FRAME_MID)
    p = Scaled(img, scale)
    # same colours as the side frame, so the corners join it
    for x in range(FRAME):
        p.fill(x, 0, x, BOTTOM_HEIGHT - 1, side_frame_colour(x, right=False))
        p.fill(WIDTH - 1 - x, 0, WIDTH - 1 - x, BOTTOM_HEIGHT - 1, side_frame_colour(x, right=True))
    p.rows(1, BOTTOM_HEIGHT - 2, FRAME, WIDTH - 1 - FRAME,
           lambda y: mix(FRAME_LIGHT, FRAME_MID, min((y - 1) / (BOTTOM_HEIGHT - 3), 1.0)))
    p.fill(FRAME - 1, 0, WIDTH - FRAME, 0, FRAME_DARK)
    p.fill(0, BOTTOM_HEIGHT - 1, WIDTH - 1, BOTTOM_HEIGHT - 1, FRAME_DARK)
    save_gif(to_palette_gif_image(img), name, transparent=False)


# ---- radio cover -------------------------------------------------------------

# Radio buttons relative to the picture's left edge (window x 47).
RADIOS = ((0, "Hex"), (56, "Dec"), (112, "Bin"), (167, "Oct"))


def draw_radio_cover(scale=1, name="radio_cover.bmp"):
    img = Image.new("RGB", (205 * scale, 16 * scale), WINDOW_BG)
    d = ImageDraw.Draw(img)
    font = load_font("DejaVuSans.ttf", 11 * scale)
    shadow = (0x9C, 0x95, 0x74)
    highlight = WHITE
    for left, caption in RADIOS:
        # an empty, flat circle: nothing can be chosen
        d.ellipse([(left + 1) * scale, 2 * scale, (left + 13) * scale - 1, 14 * scale - 1], fill=(0xEE, 0xE9, 0xCC),
                  outline=shadow, width=scale)
        # embossed caption, the usual look of a disabled control
        d.text(((left + 18) * scale, 8 * scale), caption, font=font, fill=highlight, anchor="lm")
        d.text(((left + 17) * scale, 7 * scale), caption, font=font, fill=shadow, anchor="lm")
    img.save(os.path.join(HERE, name), "BMP")


# ---- icons ---------------------------------------------------------------------

def draw_icons():
    clear = (0, 0, 0, 0)
    tray = Image.new("RGBA", (16, 16), clear)
    draw_stack(ImageDraw.Draw(tray), 0, 0)
    tray.save(os.path.join(HERE, "tray_icon.png"), "PNG", optimize=False)

    for size in ICON_SIZES:
        if size >= SMOOTH_FROM:
            icon = draw_smooth_calculator(size)
        else:
            icon = Image.new("RGBA", (size, size), clear)
            draw_calculator(ImageDraw.Draw(icon), 0, 0, size)
        icon.save(os.path.join(HERE, "icon_%d.png" % size), "PNG", optimize=False)
    with open(os.path.join(HERE, "icon.svg"), "w", encoding="ascii", newline="\n") as f:
        f.write(calculator_svg())

    tray2 = Image.new("RGBA", (32, 32), clear)
    draw_stack(ImageDraw.Draw(tray2), 0, 0, 2)
    tray2.save(os.path.join(HERE, "tray_icon@2x.png"), "PNG", optimize=False)


def main():
    draw_skin()
    draw_frame_bottom()
    draw_radio_cover()
    draw_icons()
    draw_skin(2, "skin@2x.gif")
    draw_frame_bottom(2, "frame_bottom@2x.gif")
    draw_radio_cover(2, "radio_cover@2x.bmp")


if __name__ == "__main__":
    main()
