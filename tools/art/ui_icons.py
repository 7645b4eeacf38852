"""Vector icons drawn on a unit square, for round buttons and small marks."""
import math

from PIL import ImageDraw

import style as S


def _P(k, pts):
    return [(x * k, y * k) for x, y in pts]


def arrow_left(d, k, c):
    d.polygon(_P(k, [(0.22, 0.5), (0.58, 0.18), (0.58, 0.38), (0.8, 0.38), (0.8, 0.62), (0.58, 0.62), (0.58, 0.82)]), fill=c)


def chevron(d, k, c, right):
    pts = [(0.62, 0.16), (0.34, 0.5), (0.62, 0.84)]
    if right:
        pts = [(1 - x, y) for x, y in pts]
    d.line(_P(k, pts), fill=c, width=int(k * 0.14), joint='curve')
    for x, y in pts:
        r = k * 0.07
        d.ellipse((x * k - r, y * k - r, x * k + r, y * k + r), fill=c)


def close(d, k, c):
    w = int(k * 0.13)
    for a, b in (((0.25, 0.25), (0.75, 0.75)), ((0.75, 0.25), (0.25, 0.75))):
        d.line(_P(k, [a, b]), fill=c, width=w)
        for x, y in (a, b):
            r = w / 2
            d.ellipse((x * k - r, y * k - r, x * k + r, y * k + r), fill=c)


def home(d, k, c):
    d.polygon(_P(k, [(0.5, 0.16), (0.86, 0.5), (0.74, 0.5), (0.74, 0.84), (0.58, 0.84), (0.58, 0.62),
                     (0.42, 0.62), (0.42, 0.84), (0.26, 0.84), (0.26, 0.5), (0.14, 0.5)]), fill=c)


def retry(d, k, c):
    w = int(k * 0.12)
    d.arc((0.2 * k, 0.2 * k, 0.8 * k, 0.8 * k), 40, 320, fill=c, width=w)
    a = math.radians(40)
    x, y = 0.5 + 0.3 * math.cos(a), 0.5 + 0.3 * math.sin(a)
    d.polygon(_P(k, [(x + 0.16, y - 0.02), (x - 0.1, y - 0.02), (x + 0.03, y + 0.2)]), fill=c)


def note(d, k, c, off=False):
    d.ellipse(_P(k, [(0.2, 0.62), (0.42, 0.82)]), fill=c)
    d.ellipse(_P(k, [(0.56, 0.54), (0.78, 0.74)]), fill=c)
    d.rectangle(_P(k, [(0.36, 0.22), (0.42, 0.72)]), fill=c)
    d.rectangle(_P(k, [(0.72, 0.14), (0.78, 0.64)]), fill=c)
    d.polygon(_P(k, [(0.36, 0.22), (0.78, 0.14), (0.78, 0.28), (0.36, 0.36)]), fill=c)
    if off:
        slash(d, k, c)


def speaker(d, k, c, off=False):
    d.polygon(_P(k, [(0.16, 0.4), (0.32, 0.4), (0.52, 0.2), (0.52, 0.8), (0.32, 0.6), (0.16, 0.6)]), fill=c)
    if not off:
        w = int(k * 0.07)
        d.arc(_P(k, [(0.42, 0.34), (0.72, 0.66)]), -50, 50, fill=c, width=w)
        d.arc(_P(k, [(0.38, 0.22), (0.86, 0.78)]), -50, 50, fill=c, width=w)
    else:
        slash(d, k, c)


def slash(d, k, c):
    d.line(_P(k, [(0.18, 0.86), (0.86, 0.16)]), fill=S.rgba(S.RED), width=int(k * 0.12))


def pencil(d, k, c):
    d.polygon(_P(k, [(0.22, 0.78), (0.26, 0.6), (0.66, 0.2), (0.8, 0.34), (0.4, 0.74)]), fill=c)
    d.polygon(_P(k, [(0.22, 0.78), (0.26, 0.6), (0.4, 0.74)]), fill=S.rgba(S.PAPER_DARK))
    d.polygon(_P(k, [(0.22, 0.78), (0.24, 0.7), (0.3, 0.76)]), fill=S.rgba(S.INK))
    d.line(_P(k, [(0.6, 0.26), (0.74, 0.4)]), fill=S.rgba(S.RED), width=int(k * 0.06))


def autocross(d, k, c):
    # A tick in one corner crossing out its row and its column: the board's auto cross-out.
    S.brush(d, _P(k, [(0.12, 0.3), (0.24, 0.42), (0.46, 0.14)]), (k * 0.07, k * 0.09, k * 0.06), c, 8)
    w = int(k * 0.08)
    for x0, y0 in ((0.6, 0.16), (0.16, 0.6)):
        d.line(_P(k, [(x0, y0), (x0 + 0.24, y0 + 0.24)]), fill=c, width=w)
        d.line(_P(k, [(x0 + 0.24, y0), (x0, y0 + 0.24)]), fill=c, width=w)
    d.rounded_rectangle(_P(k, [(0.6, 0.6), (0.84, 0.84)]), int(k * 0.04), outline=c, width=max(1, w // 2))


def eye(d, k, c):
    d.chord(_P(k, [(0.1, 0.22), (0.9, 0.9)]), 200, 340, fill=c)
    d.chord(_P(k, [(0.1, 0.1), (0.9, 0.78)]), 20, 160, fill=c)
    d.ellipse(_P(k, [(0.36, 0.36), (0.64, 0.64)]), fill=S.rgba(S.INK))
    d.ellipse(_P(k, [(0.44, 0.42), (0.52, 0.5)]), fill=c)


def play(d, k, c):
    d.rounded_rectangle(_P(k, [(0.14, 0.24), (0.86, 0.76)]), int(k * 0.08), outline=c, width=int(k * 0.07))
    d.polygon(_P(k, [(0.42, 0.36), (0.42, 0.64), (0.64, 0.5)]), fill=c)


def check(d, k, c):
    S.brush(d, _P(k, [(0.2, 0.52), (0.42, 0.74), (0.82, 0.26)]), (k * 0.12, k * 0.14, k * 0.1), c, 8)


def lock(d, k, c):
    w = int(k * 0.09)
    d.arc(_P(k, [(0.3, 0.14), (0.7, 0.56)]), 180, 360, fill=c, width=w)
    d.line(_P(k, [(0.3 + 0.045, 0.35), (0.3 + 0.045, 0.5)]), fill=c, width=w)
    d.line(_P(k, [(0.7 - 0.045, 0.35), (0.7 - 0.045, 0.5)]), fill=c, width=w)
    d.rounded_rectangle(_P(k, [(0.22, 0.46), (0.78, 0.86)]), int(k * 0.06), fill=c)


def bulb(d, k, c):
    d.ellipse(_P(k, [(0.26, 0.12), (0.74, 0.6)]), fill=c)
    d.polygon(_P(k, [(0.36, 0.5), (0.64, 0.5), (0.6, 0.7), (0.4, 0.7)]), fill=c)
    d.rectangle(_P(k, [(0.4, 0.72), (0.6, 0.78)]), fill=c)
    d.rectangle(_P(k, [(0.42, 0.81), (0.58, 0.87)]), fill=c)


def magnifier(d, k, c):
    w = int(k * 0.1)
    d.ellipse(_P(k, [(0.16, 0.14), (0.62, 0.6)]), outline=c, width=w)
    d.line(_P(k, [(0.56, 0.55), (0.84, 0.84)]), fill=c, width=int(k * 0.14))


def gavel(d, k, c):
    d.polygon(_P(k, [(0.3, 0.16), (0.58, 0.44), (0.44, 0.58), (0.16, 0.3)]), fill=c)
    d.line(_P(k, [(0.5, 0.5), (0.84, 0.84)]), fill=c, width=int(k * 0.1))
    d.rectangle(_P(k, [(0.14, 0.84), (0.6, 0.9)]), fill=c)


def up(d, k, c):
    d.polygon(_P(k, [(0.5, 0.18), (0.84, 0.62), (0.16, 0.62)]), fill=c)


def down(d, k, c):
    d.polygon(_P(k, [(0.5, 0.82), (0.84, 0.38), (0.16, 0.38)]), fill=c)


def next_case(d, k, c):
    d.polygon(_P(k, [(0.2, 0.22), (0.52, 0.5), (0.2, 0.78)]), fill=c)
    d.polygon(_P(k, [(0.5, 0.22), (0.82, 0.5), (0.5, 0.78)]), fill=c)


def book(d, k, c):
    d.polygon(_P(k, [(0.12, 0.24), (0.48, 0.3), (0.48, 0.84), (0.12, 0.78)]), fill=c)
    d.polygon(_P(k, [(0.88, 0.24), (0.52, 0.3), (0.52, 0.84), (0.88, 0.78)]), fill=c)


ICONS = {
    'back': arrow_left, 'left': lambda d, k, c: chevron(d, k, c, False),
    'right': lambda d, k, c: chevron(d, k, c, True), 'close': close, 'home': home, 'retry': retry,
    'music_on': note, 'music_off': lambda d, k, c: note(d, k, c, True),
    'sound_on': speaker, 'sound_off': lambda d, k, c: speaker(d, k, c, True),
    'pencil': pencil, 'autocross': autocross, 'eye': eye, 'ad': play, 'check': check, 'lock': lock, 'bulb': bulb,
    'magnifier': magnifier, 'gavel': gavel, 'up': up, 'down': down, 'next': next_case, 'book': book,
}


def draw_icon(name, size, color, ss=S.SS):
    img = S.canvas(size, size, ss)
    ICONS[name](ImageDraw.Draw(img), size * ss, S.rgba(color) if len(color) == 3 else color)
    return img
