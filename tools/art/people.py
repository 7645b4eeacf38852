"""Flat, faceless-but-alive people: the suspects' card portraits and the recurring cast.

A person is a dict of traits (see DEFAULT); draw_person() paints them into a box. Coordinates
are in units of the head height, so the same person draws as a card bust or a half figure.
"""
import math

from PIL import Image, ImageDraw, ImageFilter

import style as S

SKINS = [(226, 190, 160), (214, 174, 140), (198, 156, 122), (232, 200, 172), (188, 146, 112)]
HAIRS = [(30, 26, 24), (52, 38, 30), (74, 54, 38), (24, 22, 26), (110, 84, 60)]
GREY_HAIR = (176, 172, 166)
WHITE_HAIR = (226, 224, 218)

DEFAULT = {
    'female': False, 'age': 'mid', 'skin': SKINS[0], 'hair': 'short', 'hair_color': HAIRS[0],
    'hat': None, 'hat_color': (40, 40, 44), 'glasses': None, 'facial': None,
    'coat': (70, 74, 82), 'shirt': (232, 228, 218), 'neck': 'tie', 'neck_color': S.RED,
    'over': None, 'props': [], 'earrings': False,
}


def _u(cx, top, hh):
    def P(x, y):
        return (cx + x * hh, top + y * hh)
    return P


def draw_person(img, box, t, framing='bust'):
    """Paints the person into box (x0, y0, x1, y1) of img (RGBA, already supersampled)."""
    t = dict(DEFAULT, **t)
    x0, y0, x1, y1 = box
    W, H = x1 - x0, y1 - y0
    # Head height: a bust fills the box with head and shoulders, a half figure shows to the hips.
    hh = H * (0.36 if framing == 'bust' else 0.225)
    cx = x0 + W * 0.5
    top = y0 + H * (0.16 if framing == 'bust' else 0.07)
    P = _u(cx, top, hh)
    d = ImageDraw.Draw(img)
    skin = t['skin']
    shade = S.mix(skin, (60, 30, 20), 0.25)
    coat = t['coat']
    coat_dark = S.mix(coat, (0, 0, 0), 0.3)
    f = t['female']
    bottom = (y1 - top) / hh + 0.1

    # Hair behind the head (long hair, ponytail, bob back).
    hc = t['hair_color']
    if t['age'] == 'old' and hc in HAIRS:
        hc = GREY_HAIR
    if t['hair'] in ('long',):
        d.rounded_rectangle([P(-0.5, 0.1), P(0.5, 1.55)], int(hh * 0.3), fill=S.rgba(hc))
    if t['hair'] == 'ponytail':
        d.ellipse([P(-0.62, 0.0), P(-0.3, 0.32)], fill=S.rgba(hc))
        d.polygon([P(-0.5, 0.1), P(-0.7, 0.45), P(-0.66, 1.15), P(-0.5, 1.25), P(-0.42, 0.5)], fill=S.rgba(hc))
    if t['hair'] == 'bob':
        d.rounded_rectangle([P(-0.52, 0.05), P(0.52, 0.98)], int(hh * 0.3), fill=S.rgba(hc))

    # Body: shoulders and torso.
    sw = 1.05 if f else 1.25
    body = [P(-0.16, 1.02), P(0.16, 1.02), P(sw * 0.7, 1.3), P(sw, 1.6), P(sw * 1.08, bottom), P(-sw * 1.08, bottom),
            P(-sw, 1.6), P(-sw * 0.7, 1.3)]
    d.polygon(body, fill=S.rgba(coat))
    d.ellipse([P(-sw, 1.28), P(-sw * 0.5, 1.9)], fill=S.rgba(coat))
    d.ellipse([P(sw * 0.5, 1.28), P(sw, 1.9)], fill=S.rgba(coat))
    # Shirt V and lapels.
    vb = 1.95 if t['neck'] != 'turtleneck' else 1.2
    if t['neck'] == 'turtleneck':
        d.rounded_rectangle([P(-0.2, 0.92), P(0.2, 1.22)], int(hh * 0.06), fill=S.rgba(t['shirt']))
    else:
        d.polygon([P(-0.24, 1.04), P(0.24, 1.04), P(0.0, vb)], fill=S.rgba(t['shirt']))
    if t['over'] == 'labcoat':
        lab = (238, 240, 240)
        d.polygon([P(-sw * 0.72, 1.3), P(-0.24, 1.05), P(-0.05, vb + 0.3), P(-0.3, bottom), P(-sw * 1.08, bottom), P(-sw, 1.6)], fill=S.rgba(lab))
        d.polygon([P(sw * 0.72, 1.3), P(0.24, 1.05), P(0.05, vb + 0.3), P(0.3, bottom), P(sw * 1.08, bottom), P(sw, 1.6)], fill=S.rgba(lab))
        d.ellipse([P(-sw, 1.28), P(-sw * 0.5, 1.9)], fill=S.rgba(lab))
        d.ellipse([P(sw * 0.5, 1.28), P(sw, 1.9)], fill=S.rgba(lab))
    elif t['over'] == 'apron':
        d.rectangle([P(-0.55, 1.75), P(0.55, bottom)], fill=S.rgba(t.get('apron_color', (226, 220, 206))))
        d.line([P(-0.3, 1.75), P(-0.18, 1.1)], fill=S.rgba(t.get('apron_color', (226, 220, 206))), width=int(hh * 0.06))
        d.line([P(0.3, 1.75), P(0.18, 1.1)], fill=S.rgba(t.get('apron_color', (226, 220, 206))), width=int(hh * 0.06))
    elif t['over'] == 'vest':
        d.polygon([P(-0.5, 1.2), P(-0.2, 1.1), P(0.0, 1.9), P(0.2, 1.1), P(0.5, 1.2), P(0.55, bottom), P(-0.55, bottom)],
                  fill=S.rgba(t.get('vest_color', (120, 116, 108))))
    elif t['neck'] != 'turtleneck':
        d.polygon([P(-0.24, 1.04), P(-0.05, vb), P(-0.4, 1.5)], fill=S.rgba(coat_dark))
        d.polygon([P(0.24, 1.04), P(0.05, vb), P(0.4, 1.5)], fill=S.rgba(coat_dark))
    # Arms: a fold line down each side, so the torso reads as shoulders and sleeves.
    if framing == 'half':
        arm = S.rgba(S.mix(coat if t['over'] != 'labcoat' else (238, 240, 240), (0, 0, 0), 0.28))
        aw = max(2, int(hh * 0.03))
        d.line([P(-sw * 0.78, 1.75), P(-sw * 0.86, bottom)], fill=arm, width=aw)
        d.line([P(sw * 0.78, 1.75), P(sw * 0.86, bottom)], fill=arm, width=aw)
    # Neckwear.
    nc = t['neck_color']
    if t['neck'] == 'tie':
        d.polygon([P(-0.06, 1.08), P(0.06, 1.08), P(0.1, 1.7), P(0.0, 1.84), P(-0.1, 1.7)], fill=S.rgba(nc))
    elif t['neck'] == 'bow':
        d.polygon([P(0, 1.12), P(-0.2, 1.02), P(-0.2, 1.24)], fill=S.rgba(nc))
        d.polygon([P(0, 1.12), P(0.2, 1.02), P(0.2, 1.24)], fill=S.rgba(nc))
    elif t['neck'] == 'scarf':
        d.rounded_rectangle([P(-0.34, 0.95), P(0.34, 1.2)], int(hh * 0.1), fill=S.rgba(nc))
        d.polygon([P(0.05, 1.1), P(0.28, 1.1), P(0.32, 1.9), P(0.12, 1.85)], fill=S.rgba(S.mix(nc, (0, 0, 0), 0.15)))
    elif t['neck'] == 'pearls':
        for i in range(9):
            a = math.radians(200 - i * 25)
            x, y = 0.26 * math.cos(a), 1.12 - 0.16 * math.sin(a)
            d.ellipse([P(x - 0.03, y - 0.03), P(x + 0.03, y + 0.03)], fill=S.rgba((240, 236, 226)))
    # Neck and head.
    d.rectangle([P(-0.13, 0.8), P(0.13, 1.06)], fill=S.rgba(shade))
    d.ellipse([P(-0.36, 0.02), P(0.36, 0.98)], fill=S.rgba(skin))
    d.ellipse([P(-0.42, 0.42), P(-0.3, 0.62)], fill=S.rgba(shade))  # ear on the far side
    if t['earrings']:
        d.ellipse([P(-0.4, 0.62), P(-0.34, 0.68)], fill=S.rgba(S.BRASS_LIGHT))
    # Face: brows and closed, calm eyes, a little to the right (facing slightly right).
    ink = S.rgba(S.mix(S.INK, skin, 0.15))
    ew = max(2, int(hh * 0.035))
    for ex in (-0.08, 0.2):
        d.line([P(ex - 0.07, 0.5), P(ex + 0.07, 0.5)], fill=ink, width=ew)
        d.line([P(ex - 0.08, 0.41), P(ex + 0.08, 0.395 if ex > 0 else 0.405)], fill=S.rgba(S.mix(hc, S.INK, 0.4)), width=ew)
    d.line([P(0.1, 0.56), P(0.13, 0.66), P(0.08, 0.67)], fill=S.rgba(shade), width=ew)
    mouth = S.mix(skin, S.RED_DARK, 0.5) if f else S.mix(skin, (90, 40, 30), 0.45)
    d.line([P(0.0, 0.78), P(0.15, 0.775)], fill=S.rgba(mouth), width=ew + (1 if f else 0))
    if t['age'] == 'old':
        d.line([P(-0.2, 0.6), P(-0.16, 0.7)], fill=S.rgba(shade), width=max(1, ew // 2))
        d.line([P(0.3, 0.6), P(0.28, 0.7)], fill=S.rgba(shade), width=max(1, ew // 2))
    fc = S.mix(hc, skin, 0.15)
    if t['facial'] == 'moustache':
        d.polygon([P(-0.04, 0.72), P(0.26, 0.72), P(0.22, 0.76), P(0.0, 0.76)], fill=S.rgba(fc))
    elif t['facial'] == 'beard':
        d.chord([P(-0.36, 0.35), P(0.36, 1.02)], 10, 170, fill=S.rgba(fc))
        d.line([P(0.0, 0.8), P(0.15, 0.795)], fill=S.rgba(mouth), width=ew)
    elif t['facial'] == 'stubble':
        st = Image.new('RGBA', img.size, (0, 0, 0, 0))
        ImageDraw.Draw(st).chord([P(-0.36, 0.3), P(0.36, 0.98)], 15, 165, fill=S.rgba(S.mix(skin, (60, 60, 60), 0.35), 110))
        img.alpha_composite(st)
    # Hair on top.
    hs = t['hair']
    if hs in ('short', 'messy', 'parted', 'bob', 'long', 'ponytail', 'bun', 'crew', 'buzz', 'curly'):
        if hs == 'buzz':
            d.chord([P(-0.37, 0.0), P(0.37, 0.62)], 180, 360, fill=S.rgba(hc))
        elif hs == 'crew':
            d.chord([P(-0.37, -0.06), P(0.37, 0.6)], 180, 360, fill=S.rgba(WHITE_HAIR if t['age'] == 'old' else hc))
        elif hs == 'curly':
            for i in range(7):
                a = math.radians(190 + i * 27)
                x, y = 0.3 * math.cos(a), 0.3 + 0.3 * math.sin(a)
                d.ellipse([P(x - 0.14, y - 0.14), P(x + 0.14, y + 0.14)], fill=S.rgba(hc))
        else:
            d.chord([P(-0.39, -0.04), P(0.39, 0.64)], 180, 360, fill=S.rgba(hc))
            if hs == 'parted':
                d.polygon([P(-0.39, 0.3), P(-0.1, 0.02), P(0.39, 0.3), P(0.39, 0.18), P(-0.1, -0.02)], fill=S.rgba(hc))
                d.line([P(-0.12, 0.0), P(-0.2, 0.28)], fill=S.rgba(S.mix(hc, skin, 0.3)), width=ew)
            elif hs == 'messy':
                for x in (-0.3, -0.1, 0.1, 0.28):
                    d.polygon([P(x - 0.1, 0.2), P(x + 0.05, -0.08), P(x + 0.14, 0.22)], fill=S.rgba(hc))
            elif hs in ('bob', 'long'):
                d.polygon([P(-0.39, 0.3), P(0.2, 0.08), P(0.39, 0.3), P(0.39, 0.1), P(-0.39, 0.1)], fill=S.rgba(hc))
                d.rectangle([P(-0.42, 0.28), P(-0.3, 0.95 if hs == 'bob' else 1.4)], fill=S.rgba(hc))
            elif hs == 'bun':
                d.ellipse([P(-0.54, 0.18), P(-0.28, 0.44)], fill=S.rgba(hc))
            if t.get('clip'):
                d.rounded_rectangle([P(0.14, 0.12), P(0.32, 0.18)], int(hh * 0.02), fill=S.rgba(t['clip']))
    elif hs == 'bald' and t['age'] == 'old':
        d.chord([P(-0.39, 0.2), P(-0.2, 0.7)], 90, 270, fill=S.rgba(GREY_HAIR))
    # Glasses.
    g = t['glasses']
    gc = S.rgba(S.BRASS if g in ('gold', 'monocle') else S.INK)
    gw = max(2, int(hh * (0.025 if g == 'gold' else 0.04)))
    if g in ('round', 'gold', 'reading'):
        r = 0.11 if g != 'reading' else 0.09
        for ex in (-0.08, 0.2):
            cy = 0.5 if g != 'reading' else 0.55
            d.ellipse([P(ex - r, cy - r * 0.9), P(ex + r, cy + r * 0.9)], outline=gc, width=gw)
        d.line([P(0.03, 0.5), P(0.09, 0.5)], fill=gc, width=gw)
        d.line([P(-0.19, 0.49), P(-0.34, 0.46)], fill=gc, width=gw)
        if g == 'reading' and t.get('cord'):
            d.line([P(-0.3, 0.5), P(-0.3, 1.1), P(0.0, 1.4)], fill=gc, width=max(1, gw // 2))
    elif g == 'monocle':
        d.ellipse([P(0.09, 0.39), P(0.31, 0.61)], outline=gc, width=gw)
        d.line([P(0.3, 0.56), P(0.36, 1.1)], fill=gc, width=max(1, gw // 2))
    # Hats.
    hat = t['hat']
    hcol = t['hat_color']
    if hat == 'fedora':
        d.ellipse([P(-0.66, 0.1), P(0.66, 0.32)], fill=S.rgba(hcol))
        d.polygon([P(-0.38, 0.2), P(-0.32, -0.2), P(0.0, -0.14), P(0.32, -0.2), P(0.38, 0.2)], fill=S.rgba(hcol))
        d.rectangle([P(-0.38, 0.08), P(0.38, 0.18)], fill=S.rgba(S.mix(hcol, S.RED_DARK, 0.5)))
    elif hat == 'knit':
        d.chord([P(-0.42, -0.18), P(0.42, 0.56)], 180, 360, fill=S.rgba(hcol))
        d.rounded_rectangle([P(-0.43, 0.1), P(0.43, 0.3)], int(hh * 0.06), fill=S.rgba(S.mix(hcol, (80, 80, 80), 0.2)))
    elif hat == 'cap':
        d.chord([P(-0.38, -0.08), P(0.38, 0.5)], 180, 360, fill=S.rgba(hcol))
        d.polygon([P(0.1, 0.18), P(0.62, 0.22), P(0.6, 0.28), P(0.1, 0.26)], fill=S.rgba(S.mix(hcol, (0, 0, 0), 0.3)))
    elif hat == 'captain':
        d.rounded_rectangle([P(-0.42, -0.1), P(0.42, 0.2)], int(hh * 0.06), fill=S.rgba(hcol))
        d.rectangle([P(-0.38, 0.16), P(0.38, 0.26)], fill=S.rgba((20, 20, 24)))
        d.chord([P(-0.1, 0.18), P(0.5, 0.36)], 0, 180, fill=S.rgba((20, 20, 24)))
        d.ellipse([P(-0.06, -0.02), P(0.06, 0.1)], fill=S.rgba(S.BRASS_LIGHT))
    elif hat == 'beret':
        d.ellipse([P(-0.46, -0.1), P(0.4, 0.24)], fill=S.rgba(hcol))
    elif hat == 'straw':
        d.ellipse([P(-0.7, 0.08), P(0.7, 0.34)], fill=S.rgba((196, 164, 96)))
        d.chord([P(-0.36, -0.16), P(0.36, 0.4)], 180, 360, fill=S.rgba((206, 176, 110)))
        d.rectangle([P(-0.36, 0.1), P(0.36, 0.16)], fill=S.rgba(S.RED_DARK))
    elif hat == 'chef':
        d.rectangle([P(-0.34, 0.0), P(0.34, 0.2)], fill=S.rgba((240, 240, 236)))
        for x in (-0.2, 0.0, 0.2):
            d.ellipse([P(x - 0.2, -0.42), P(x + 0.2, 0.08)], fill=S.rgba((240, 240, 236)))
    elif hat == 'veil':
        v = Image.new('RGBA', img.size, (0, 0, 0, 0))
        ImageDraw.Draw(v).polygon([P(-0.3, -0.05), P(0.3, -0.05), P(0.75, 1.6), P(-0.75, 1.6)], fill=(250, 250, 250, 120))
        img.alpha_composite(v)
        d.ellipse([P(-0.18, -0.1), P(0.18, 0.08)], fill=S.rgba((246, 242, 236)))
    elif hat == 'helmet':
        d.chord([P(-0.42, -0.14), P(0.42, 0.6)], 180, 360, fill=S.rgba(hcol))
        d.rectangle([P(-0.44, 0.18), P(0.44, 0.24)], fill=S.rgba(S.mix(hcol, (0, 0, 0), 0.3)))
    # Props in front of the chest.
    for prop in t['props']:
        _prop(img, d, P, hh, prop, t)


def _prop(img, d, P, hh, prop, t):
    ink = S.rgba(S.INK)
    if prop == 'notebook':
        d.rounded_rectangle([P(0.35, 1.7), P(0.8, 2.3)], int(hh * 0.03), fill=S.rgba((120, 80, 48)))
        d.line([P(0.42, 1.72), P(0.42, 2.28)], fill=S.rgba((80, 50, 30)), width=int(hh * 0.03))
        d.line([P(0.55, 1.8), P(0.9, 1.5)], fill=S.rgba((30, 30, 34)), width=int(hh * 0.05))
    elif prop == 'camera':
        d.line([P(-0.3, 1.1), P(-0.22, 1.8)], fill=ink, width=int(hh * 0.03))
        d.line([P(0.3, 1.1), P(0.22, 1.8)], fill=ink, width=int(hh * 0.03))
        d.rounded_rectangle([P(-0.34, 1.78), P(0.34, 2.12)], int(hh * 0.05), fill=S.rgba((34, 34, 38)))
        d.rectangle([P(-0.34, 1.78), P(0.34, 1.86)], fill=S.rgba((180, 180, 176)))
        d.ellipse([P(-0.13, 1.84), P(0.13, 2.1)], fill=S.rgba((70, 74, 84)))
        d.ellipse([P(-0.07, 1.9), P(0.07, 2.04)], fill=S.rgba((20, 20, 24)))
    elif prop == 'lanyard':
        d.line([P(-0.2, 1.05), P(-0.05, 1.9)], fill=S.rgba(S.RED), width=int(hh * 0.03))
        d.line([P(0.2, 1.05), P(0.05, 1.9)], fill=S.rgba(S.RED), width=int(hh * 0.03))
        d.rectangle([P(-0.14, 1.9), P(0.14, 2.2)], fill=S.rgba((240, 238, 230)))
        d.rectangle([P(-0.1, 1.95), P(0.02, 2.06)], fill=S.rgba((80, 90, 110)))
    elif prop == 'badge':
        d.polygon(S.star_points(*P(0.55, 1.55), hh * 0.1, hh * 0.045, 6), fill=S.rgba(S.BRASS_LIGHT))
    elif prop == 'thermos':
        d.rounded_rectangle([P(0.5, 1.6), P(0.78, 2.4)], int(hh * 0.06), fill=S.rgba((160, 164, 168)))
        d.rectangle([P(0.5, 1.6), P(0.78, 1.7)], fill=S.rgba((90, 94, 100)))
        d.ellipse([P(0.58, 1.95), P(0.66, 2.02)], fill=S.rgba((110, 114, 120)))
    elif prop == 'keys':
        cx, cy = P(-0.55, 2.3)
        r = hh * 0.1
        d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=S.rgba(S.BRASS), width=int(hh * 0.025))
        for i in range(4):
            a = math.radians(60 + i * 20)
            d.line((cx, cy + r, cx + math.cos(a) * hh * 0.28, cy + r + math.sin(a) * hh * 0.28),
                   fill=S.rgba(S.BRASS_LIGHT), width=int(hh * 0.03))
    elif prop == 'gloves_blue':
        d.ellipse([P(0.45, 1.9), P(0.8, 2.25)], fill=S.rgba((90, 140, 200)))
        d.rectangle([P(0.7, 1.7), P(0.98, 2.0)], fill=S.rgba((236, 236, 226, 220)))
    elif prop == 'cane':
        d.line([P(0.8, 1.6), P(0.95, 3.6)], fill=S.rgba((110, 72, 40)), width=int(hh * 0.07))
        d.arc([P(0.62, 1.45), P(0.98, 1.8)], 180, 360, fill=S.rgba((110, 72, 40)), width=int(hh * 0.07))
    elif prop == 'satchel':
        d.line([P(-0.45, 1.1), P(0.5, 2.4)], fill=S.rgba((150, 124, 84)), width=int(hh * 0.06))
        d.rounded_rectangle([P(0.3, 2.2), P(0.95, 2.75)], int(hh * 0.05), fill=S.rgba((172, 146, 100)))
        for i, col in enumerate(((240, 214, 90), (240, 150, 120), (150, 210, 170))):
            d.rectangle([P(0.38 + i * 0.16, 2.12), P(0.5 + i * 0.16, 2.24)], fill=S.rgba(col))
    elif prop == 'pencil_ear':
        d.line([P(-0.46, 0.36), P(-0.22, 0.62)], fill=S.rgba((230, 190, 60)), width=int(hh * 0.04))
    elif prop == 'pockets':
        for x in (-0.55, 0.3):
            d.rectangle([P(x, 1.7), P(x + 0.28, 1.95)], outline=S.rgba(S.mix(t['coat'], (0, 0, 0), 0.35)), width=int(hh * 0.02))


def backdrop(size, color, seed, ss):
    """Card backdrop: a lamp-lit gradient of one muted colour with a soft vignette."""
    import numpy as np
    k = size * ss
    yy, xx = np.mgrid[0:k, 0:k].astype(np.float32) / k
    r = np.sqrt((xx - 0.55) ** 2 + (yy - 0.38) ** 2)
    t = np.clip(1 - r * 1.3, 0, 1)
    c0 = np.array(S.mix(color, (10, 10, 12), 0.55), np.float32)
    c1 = np.array(S.mix(color, S.PAPER_LIGHT, 0.2), np.float32)
    arr = c0 + (c1 - c0) * t[..., None]
    return Image.fromarray(arr.astype(np.uint8), 'RGB').convert('RGBA')
