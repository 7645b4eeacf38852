"""Pictures of the five mini-puzzles: tiles, moon patterns, runes, chest, photo fragments."""
import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

import style as S
from style import SS

G_TILE = 'Puzzle: sliding tiles (case 6, `Pingtu1`..`Pingtu9`)'
G_PATTERN = 'Puzzle: pattern order (case 7, `Btn1`..`Btn5`, `Yuanpan1`..`Yuanpan5`)'
G_RUNE = 'Puzzle: rune flip (case 8, `Fuwen1`..`Fuwen15`)'
G_CHEST = 'Puzzle: combination lock (case 9, `Baoxiang`, `Mima_1`..`Mima_3`)'
G_PHOTO = 'Puzzle: photo jigsaw (case 10, `Suipian1`..`Suipian9`, `Zhaopian`)'


# ---------------------------------------------------------------- scenes

def sky(w, h, top, bottom, seed):
    t = np.linspace(0, 1, h, dtype=np.float32)[:, None, None]
    arr = np.array(top, np.float32) * (1 - t) + np.array(bottom, np.float32) * t
    arr = np.repeat(arr, w, axis=1)
    n = S.value_noise(w, h, w / 4, seed, octaves=3)
    arr += (n[..., None] - 0.5) * 14
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), 'RGB').convert('RGBA')


def mansion_scene(size):
    """Moonlit mansion: strong shapes in every tile, so the sliding puzzle can be read."""
    k = size
    img = sky(k, k, (20, 26, 44), (64, 66, 86), 3)
    d = ImageDraw.Draw(img)
    # Moon with halo.
    halo = Image.new('RGBA', (k, k), (0, 0, 0, 0))
    ImageDraw.Draw(halo).ellipse((k * 0.62, k * 0.06, k * 0.92, k * 0.36), fill=(240, 226, 190, 90))
    img.alpha_composite(halo.filter(ImageFilter.GaussianBlur(k * 0.04)))
    d.ellipse((k * 0.68, k * 0.11, k * 0.86, k * 0.29), fill=S.rgba((244, 234, 204)))
    d.ellipse((k * 0.72, k * 0.15, k * 0.77, k * 0.19), fill=S.rgba((222, 210, 178)))
    d.ellipse((k * 0.79, k * 0.21, k * 0.82, k * 0.24), fill=S.rgba((222, 210, 178)))
    # Clouds.
    for cx, cy, s in ((0.2, 0.16, 1.0), (0.52, 0.3, 0.7)):
        for dx, dy, r in ((0, 0, 0.07), (0.07, -0.02, 0.06), (-0.07, 0.01, 0.05), (0.13, 0.01, 0.045)):
            x, y, rr = (cx + dx * s) * k, (cy + dy * s) * k, r * s * k
            d.ellipse((x - rr * 1.6, y - rr, x + rr * 1.6, y + rr), fill=S.rgba((84, 86, 108), 200))
    ink = S.rgba((14, 14, 20))
    # Hill and house.
    d.polygon([(0, k * 0.78), (k * 0.3, k * 0.7), (k * 0.7, k * 0.72), (k, k * 0.66), (k, k), (0, k)], fill=S.rgba((26, 28, 34)))
    d.rectangle((k * 0.18, k * 0.42, k * 0.78, k * 0.8), fill=ink)
    d.polygon([(k * 0.12, k * 0.44), (k * 0.48, k * 0.2), (k * 0.84, k * 0.44)], fill=ink)
    d.rectangle((k * 0.6, k * 0.22, k * 0.67, k * 0.36), fill=ink)  # chimney
    d.polygon([(k * 0.42, k * 0.44), (k * 0.48, k * 0.38), (k * 0.54, k * 0.44)], fill=S.rgba((40, 40, 48)))
    lit = S.rgba((246, 196, 104))
    dim = S.rgba((70, 64, 60))
    for i, (x, y) in enumerate(((0.24, 0.5), (0.36, 0.5), (0.6, 0.5), (0.7, 0.5),
                                (0.24, 0.64), (0.7, 0.64))):
        c = lit if i in (0, 2, 5) else dim
        d.rectangle((x * k, y * k, (x + 0.06) * k, (y + 0.08) * k), fill=c)
        d.line((x * k + 0.03 * k, y * k, x * k + 0.03 * k, (y + 0.08) * k), fill=ink, width=max(2, k // 200))
    d.ellipse((k * 0.455, k * 0.27, k * 0.505, k * 0.32), fill=lit)  # attic round window
    d.rectangle((k * 0.44, k * 0.62, k * 0.53, k * 0.8), fill=S.rgba((120, 40, 30)))  # red door
    # Dead tree and fence.
    d.line((k * 0.06, k * 0.96, k * 0.1, k * 0.46), fill=ink, width=k // 40)
    for a, L in ((-40, 0.14), (-120, 0.12), (-70, 0.18), (-150, 0.08)):
        x0, y0 = k * 0.095, k * (0.6 - L)
        d.line((x0, y0 + L * k * 0.3, x0 + math.cos(math.radians(a)) * L * k, y0 + math.sin(math.radians(a)) * L * k),
               fill=ink, width=k // 90)
    for i in range(14):
        x = k * (0.02 + i * 0.075)
        d.polygon([(x, k * 0.98), (x, k * 0.86), (x + k * 0.015, k * 0.83), (x + k * 0.03, k * 0.86), (x + k * 0.03, k * 0.98)], fill=ink)
    d.rectangle((0, k * 0.9, k, k * 0.915), fill=ink)
    # A crow on the roof.
    cx, cy = k * 0.3, k * 0.33
    d.ellipse((cx - k * 0.02, cy - k * 0.015, cx + k * 0.025, cy + k * 0.015), fill=ink)
    d.ellipse((cx + k * 0.012, cy - k * 0.03, cx + k * 0.034, cy - k * 0.008), fill=ink)
    d.polygon([(cx + k * 0.03, cy - k * 0.02), (cx + k * 0.05, cy - k * 0.016), (cx + k * 0.03, cy - k * 0.012)], fill=ink)
    d.polygon([(cx - k * 0.02, cy), (cx - k * 0.055, cy + k * 0.012), (cx - k * 0.018, cy + k * 0.012)], fill=ink)
    return img


def tile_frame(tile, n, size):
    d = ImageDraw.Draw(tile)
    d.rectangle((0, 0, size - 1, size - 1), outline=S.rgba(S.PAPER_LIGHT, 160), width=2)
    d.rectangle((2, 2, size - 3, size - 3), outline=S.rgba((0, 0, 0), 120), width=1)
    # Small number tab in the corner: a help to read the order, never the only cue.
    d.rounded_rectangle((6, 6, 38, 38), 8, fill=S.rgba(S.PAPER_LIGHT, 210))
    S.text(tile, (22, 21), str(n), 22, S.INK, kind='sans_bold')
    return tile


def make_tiles():
    T = 170
    full = mansion_scene(T * 3)
    S.save(full, 'miti/pingtu/pingtu_full.png', 'the whole tile picture (510×510), for a reference thumbnail', G_TILE)
    for n in range(1, 10):
        r, c = divmod(n - 1, 3)
        tile = full.crop((c * T, r * T, c * T + T, r * T + T))
        if n == 9:
            # The empty place: a dark recess, so the hole reads as a hole.
            tile = Image.new('RGBA', (T, T), S.rgba((18, 18, 22), 235))
            d = ImageDraw.Draw(tile)
            d.rectangle((0, 0, T - 1, T - 1), outline=S.rgba((0, 0, 0)), width=6)
            d.rectangle((6, 6, T - 7, T - 7), outline=S.rgba(S.INK_SOFT, 120), width=2)
        else:
            tile = tile_frame(tile, n, T)
        S.save(tile, f'miti/pingtu/pingtu_{n}.png',
               f'sliding tile {n} (`Pingtu{n}`), home place {n - 1}' + (': the empty tile' if n == 9 else ''), G_TILE)


def moon(size, phase):
    """Moon phase 1..5: thin crescent, half, gibbous, almost full, full."""
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    k = size * SS
    r = k * 0.4
    cx = cy = k / 2
    d.ellipse((cx - r - k * 0.05, cy - r - k * 0.05, cx + r + k * 0.05, cy + r + k * 0.05), fill=S.rgba(S.INK))
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=S.rgba((58, 60, 74)))
    lit = Image.new('L', img.size, 0)
    ld = ImageDraw.Draw(lit)
    ld.ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    # Shadow ellipse sliding off to the left; its width sets the lit fraction.
    lit_frac = [0.18, 0.4, 0.62, 0.82, 1.0][phase - 1]
    if lit_frac < 1.0:
        off = 2 * r * lit_frac
        ld.ellipse((cx - r - (2 * r - off) + 0 - r * 0.2, cy - r * 1.05, cx + r - off, cy + r * 1.05), fill=0)
    light = Image.new('RGBA', img.size, S.rgba((238, 226, 190)))
    light.putalpha(lit)
    img.alpha_composite(light)
    # Faint craters, on the lit part only.
    cr = Image.new('RGBA', img.size, (0, 0, 0, 0))
    cd = ImageDraw.Draw(cr)
    for x, y, rr in ((0.62, 0.4, 0.06), (0.66, 0.6, 0.05), (0.5, 0.64, 0.04), (0.56, 0.3, 0.03)):
        cd.ellipse(((x - rr) * k, (y - rr) * k, (x + rr) * k, (y + rr) * k), fill=S.rgba((200, 188, 150), 120))
    cr.putalpha(ImageChops.multiply(cr.getchannel('A'), lit))
    img.alpha_composite(cr)
    # Phase pips under the moon: 1 to 5 dots, so the order is also countable.
    pip_y = k * 0.93
    for i in range(phase):
        px = cx + (i - (phase - 1) / 2) * k * 0.1
        d.ellipse((px - k * 0.028, pip_y - k * 0.028, px + k * 0.028, pip_y + k * 0.028), fill=S.rgba(S.RED))
    return S.reduce(img, size, size)


def make_patterns():
    for n in range(1, 6):
        S.save(moon(120, n), f'miti/pattern/pattern_{n}.png',
               f'pattern {n} (`Btn{n}` picture; also shown in a filled slot): moon phase {n} of 5, waxing to full, '
               f'with {n} red pips', G_PATTERN)
    size = 560
    img = S.canvas(size, size, 2)
    d = ImageDraw.Draw(img)
    k = size * 2
    d.ellipse((8, 16, k - 8, k), fill=(0, 0, 0, 110))
    d.ellipse((8, 8, k - 8, k - 8), fill=S.rgba(S.BRASS_DARK))
    d.ellipse((24, 24, k - 24, k - 24), fill=S.rgba(S.BRASS))
    d.ellipse((44, 44, k - 44, k - 44), fill=S.rgba(S.NIGHT_BLUE))
    for i in range(60):
        a = math.radians(i * 6)
        r0, r1 = k * 0.42, k * (0.445 if i % 5 else 0.455)
        d.line((k / 2 + r0 * math.cos(a), k / 2 + r0 * math.sin(a), k / 2 + r1 * math.cos(a), k / 2 + r1 * math.sin(a)),
               fill=S.rgba(S.BRASS_LIGHT, 160), width=3)
    d.polygon(S.star_points(k / 2, k / 2, k * 0.09, k * 0.035, 8), fill=S.rgba(S.BRASS_LIGHT))
    pos = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        x, y = k / 2 + k * 0.29 * math.cos(a), k / 2 + k * 0.29 * math.sin(a)
        pos.append((round(x / 2), round(y / 2)))
        rr = k * 0.12
        d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=S.rgba(S.NIGHT), outline=S.rgba(S.BRASS_LIGHT), width=4)
    img = S.textured(img, 77, 0.06, 40)
    S.save(S.reduce(img, size, size), 'miti/pattern/yuanpan_bg.png',
           'the disc `YuanpanBg` (560×560); slot centres (clockwise from the top, slot 1 to 5): '
           + ', '.join(f'({x},{y})' for x, y in pos) + '; each slot ring 134 px across', G_PATTERN)


# ---------------------------------------------------------------- runes

def stone(size, seed, dark=False):
    base = (70, 72, 78) if not dark else (44, 44, 50)
    img = S.canvas(size, size, 2)
    d = ImageDraw.Draw(img)
    k = size * 2
    d.rounded_rectangle((4, 10, k - 4, k - 2), 26, fill=(0, 0, 0, 120))
    d.rounded_rectangle((4, 4, k - 4, k - 10), 26, fill=S.rgba(S.mix(base, (0, 0, 0), 0.35)))
    d.rounded_rectangle((12, 10, k - 12, k - 18), 20, fill=S.rgba(base))
    img = S.textured(img, seed, 0.22, 14)
    return img, d, k


def rune_glyph(d, k, n, color, width):
    """A sigil from a 3×3 lattice; fixed per rune number, so each face is its own."""
    r = S.rng('rune', n)
    pts = [(0.3 + 0.2 * (i % 3), 0.28 + 0.2 * (i // 3)) for i in range(9)]
    P = [(x * k, y * k) for x, y in pts]
    # A spine, then two or three branches.
    spine = r.choice([(1, 4, 7), (3, 4, 5), (0, 4, 8), (2, 4, 6), (1, 4, 6), (1, 4, 8)])
    d.line([P[i] for i in spine], fill=color, width=width, joint='curve')
    for _ in range(r.choice([2, 2, 3])):
        a = r.choice(spine)
        b = r.choice([i for i in range(9) if i != a and abs(i % 3 - a % 3) <= 1 and abs(i // 3 - a // 3) <= 1])
        d.line([P[a], P[b]], fill=color, width=width)
    if r.random() < 0.5:
        c = P[r.choice(range(9))]
        rr = k * 0.06
        d.ellipse((c[0] - rr, c[1] - rr, c[0] + rr, c[1] + rr), outline=color, width=width // 2 + 1)
    if r.random() < 0.4:
        d.arc((k * 0.28, k * 0.26, k * 0.72, k * 0.7), r.choice([0, 90, 180, 270]), r.choice([0, 90, 180, 270]) + 140,
              fill=color, width=width // 2 + 1)
    for i in spine[::2]:
        rr = width * 0.7
        d.ellipse((P[i][0] - rr, P[i][1] - rr, P[i][0] + rr, P[i][1] + rr), fill=color)


def make_runes():
    size = 128
    img, d, k = stone(size, 100, dark=True)
    # Back: a closed eye of brass lines, the same on every rune.
    d.rounded_rectangle((30, 26, k - 30, k - 34), 14, outline=S.rgba((92, 92, 100)), width=4)
    d.ellipse((k * 0.36, k * 0.34, k * 0.64, k * 0.6), outline=S.rgba((110, 104, 96)), width=5)
    d.ellipse((k * 0.46, k * 0.43, k * 0.54, k * 0.51), fill=S.rgba((110, 104, 96)))
    S.save(S.reduce(img, size, size), 'miti/tiaozhan8_kuai_0.png',
           'rune back (shown while a rune is turned over): dark stone with a dull eye', G_RUNE)
    for n in range(1, 16):
        img, d, k = stone(size, 100 + n)
        glow = S.canvas(size, 128, 2)
        gd = ImageDraw.Draw(glow)
        rune_glyph(gd, k, n, S.rgba(S.LAMP), 22)
        img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(8)))
        rune_glyph(d, k, n, S.rgba(S.BRASS_LIGHT), 12)
        S.save(S.reduce(img, size, size), f'miti/tiaozhan8_kuai_{n}.png',
               f'rune {n} front (`Fuwen{n}`): lit brass sigil on stone', G_RUNE)


# ---------------------------------------------------------------- chest

def make_chest():
    w, h = 440, 360
    img = S.canvas(w, h, 2)
    d = ImageDraw.Draw(img)
    W, H = w * 2, h * 2
    wood = S.wood(W, H, 300, base=(120, 74, 42), dark=(70, 40, 22))
    body = Image.new('L', (W, H), 0)
    bd = ImageDraw.Draw(body)
    bd.rounded_rectangle((40, 300, W - 40, H - 30), 20, fill=255)
    bd.chord((40, 60, W - 40, 520), 180, 360, fill=255)
    bd.rectangle((40, 288, W - 40, 300), fill=255)
    d.ellipse((60, H - 70, W - 60, H - 10), fill=(0, 0, 0, 110))
    img.alpha_composite(S.apply_mask(wood, body))
    band = S.rgba(S.BRASS_DARK)
    d.line((40, 292, W - 40, 292), fill=S.rgba((40, 24, 14)), width=10)
    for x in (150, W - 150):
        d.rectangle((x - 22, 80 if x else 0, x + 22, H - 30), fill=band)
        d.rectangle((x - 16, 84, x + 16, H - 34), fill=S.rgba(S.BRASS))
        for y in range(120, H - 40, 70):
            d.ellipse((x - 6, y - 6, x + 6, y + 6), fill=S.rgba(S.BRASS_LIGHT))
    d.rounded_rectangle((40, 60, W - 40, H - 30), 20, outline=S.rgba((40, 24, 14)), width=10)
    # Lock plate with three digit windows.
    d.rounded_rectangle((W / 2 - 150, 250, W / 2 + 150, 470), 24, fill=S.rgba(S.BRASS_DARK))
    d.rounded_rectangle((W / 2 - 138, 262, W / 2 + 138, 458), 18, fill=S.rgba(S.BRASS))
    for i in range(3):
        x = W / 2 + (i - 1) * 80
        d.rounded_rectangle((x - 30, 300, x + 30, 380), 8, fill=S.rgba(S.NIGHT))
    d.ellipse((W / 2 - 16, 400, W / 2 + 16, 432), fill=S.rgba(S.NIGHT))
    d.polygon([(W / 2 - 8, 420), (W / 2 + 8, 420), (W / 2 + 4, 448), (W / 2 - 4, 448)], fill=S.rgba(S.NIGHT))
    img = S.textured(img, 301, 0.06, 30)
    S.save(S.reduce(img, w, h), 'miti/chest/baoxiang.png',
           'the chest `Baoxiang` (440×360); pivot for the shake at its centre', G_CHEST)
    make_chest_open()
    # Digit wheel behind each column's label.
    w, h = 110, 150
    img = S.canvas(w, h, 2)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w * 2 - 1, h * 2 - 1), 24, fill=S.rgba(S.BRASS_DARK))
    t = np.linspace(0, 1, h * 2 - 24)
    for i, v in enumerate(t):
        shade = 1 - abs(v - 0.5) * 1.3
        c = S.mix((20, 18, 16), S.PAPER_LIGHT, shade)
        d.line((12, 12 + i, w * 2 - 13, 12 + i), fill=S.rgba(c))
    d.line((12, h - 2, w * 2 - 13, h - 2), fill=S.rgba(S.INK, 60), width=2)
    S.save(S.reduce(img, w, h), 'miti/chest/mima_wheel.png',
           'digit wheel (110×150) behind a column\'s digit label (ink text, about 72 px)', G_CHEST)


def make_chest_open():
    """The same chest with its lid thrown back and a glow from inside: the lock's solved state."""
    w, h = 440, 360
    img = S.canvas(w, h, 2)
    d = ImageDraw.Draw(img)
    W, H = w * 2, h * 2
    ink = S.rgba((40, 24, 14))
    d.ellipse((60, H - 70, W - 60, H - 10), fill=(0, 0, 0, 110))
    # The lid, open: its underside seen from the front, above the body.
    lid = S.wood(W, H, 302, base=(96, 58, 32), dark=(58, 32, 18))
    lid_mask = Image.new('L', (W, H), 0)
    ImageDraw.Draw(lid_mask).rounded_rectangle((60, 20, W - 60, 200), 24, fill=255)
    img.alpha_composite(S.apply_mask(lid, lid_mask))
    d.rounded_rectangle((60, 20, W - 60, 200), 24, outline=ink, width=10)
    for x in (150, W - 150):
        d.rectangle((x - 22, 24, x + 22, 196), fill=S.rgba(S.BRASS_DARK))
        d.rectangle((x - 16, 28, x + 16, 192), fill=S.rgba(S.BRASS))
    # The open mouth with the treasure's glow.
    d.rectangle((56, 200, W - 56, 300), fill=S.rgba((28, 18, 12)))
    glow = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse((W / 2 - 300, 120, W / 2 + 300, 360), fill=S.rgba(S.BRASS_LIGHT, 170))
    img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(40)))
    for i, (cx, cy, r) in enumerate(((W / 2 - 150, 270, 34), (W / 2 - 60, 252, 40), (W / 2 + 40, 262, 36),
                                     (W / 2 + 130, 250, 38), (W / 2 + 210, 276, 30), (W / 2 - 230, 280, 28))):
        d.ellipse((cx - r, cy - r * 0.6, cx + r, cy + r * 0.6), fill=S.rgba(S.BRASS_DARK))
        d.ellipse((cx - r + 6, cy - r * 0.6 + 4, cx + r - 6, cy + r * 0.6 - 4), fill=S.rgba(S.BRASS_LIGHT))
    # The body, as in the closed chest.
    wood = S.wood(W, H, 300, base=(120, 74, 42), dark=(70, 40, 22))
    body = Image.new('L', (W, H), 0)
    ImageDraw.Draw(body).rounded_rectangle((40, 290, W - 40, H - 30), 20, fill=255)
    img.alpha_composite(S.apply_mask(wood, body))
    d.rounded_rectangle((40, 290, W - 40, H - 30), 20, outline=ink, width=10)
    for x in (150, W - 150):
        d.rectangle((x - 22, 294, x + 22, H - 30), fill=S.rgba(S.BRASS_DARK))
        d.rectangle((x - 16, 298, x + 16, H - 34), fill=S.rgba(S.BRASS))
        for y in range(340, H - 40, 70):
            d.ellipse((x - 6, y - 6, x + 6, y + 6), fill=S.rgba(S.BRASS_LIGHT))
    # The lock plate hangs open, its windows lit.
    d.rounded_rectangle((W / 2 - 150, 330, W / 2 + 150, 520), 24, fill=S.rgba(S.BRASS_DARK))
    d.rounded_rectangle((W / 2 - 138, 342, W / 2 + 138, 508), 18, fill=S.rgba(S.BRASS))
    for i in range(3):
        x = W / 2 + (i - 1) * 80
        d.rounded_rectangle((x - 30, 370, x + 30, 450), 8, fill=S.rgba(S.BRASS_LIGHT))
    img = S.textured(img, 303, 0.06, 30)
    S.save(S.reduce(img, w, h), 'miti/chest/baoxiang_open.png',
           'the chest open (440×360), shown on `Baoxiang` once the lock is solved', G_CHEST)


# ---------------------------------------------------------------- photo

def street_photo(w, h):
    """A sepia street photograph: a lamp post, a parked car, a figure in a hat walking away."""
    img = sky(w, h, (70, 58, 44), (150, 128, 98), 400)
    d = ImageDraw.Draw(img)
    ink = S.rgba((38, 30, 24))
    mid = S.rgba((92, 76, 58))
    # Buildings.
    d.rectangle((0, h * 0.15, w * 0.28, h * 0.72), fill=mid)
    d.rectangle((w * 0.72, h * 0.08, w, h * 0.72), fill=mid)
    for x in range(3):
        for y in range(4):
            c = S.rgba((214, 178, 120)) if (x + y) % 3 == 0 else S.rgba((70, 58, 44))
            d.rectangle((w * (0.03 + x * 0.085), h * (0.2 + y * 0.12), w * (0.08 + x * 0.085), h * (0.28 + y * 0.12)), fill=c)
            c = S.rgba((214, 178, 120)) if (x * 2 + y) % 4 == 1 else S.rgba((70, 58, 44))
            d.rectangle((w * (0.75 + x * 0.085), h * (0.14 + y * 0.13), w * (0.8 + x * 0.085), h * (0.22 + y * 0.13)), fill=c)
    # Street.
    d.polygon([(0, h * 0.72), (w, h * 0.72), (w, h), (0, h)], fill=S.rgba((60, 50, 40)))
    d.line((0, h * 0.86, w, h * 0.86), fill=S.rgba((120, 102, 78)), width=3)
    # Lamp post with a light cone.
    cone = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(cone).polygon([(w * 0.42, h * 0.2), (w * 0.3, h * 0.86), (w * 0.62, h * 0.86)], fill=(255, 226, 160, 70))
    img.alpha_composite(cone.filter(ImageFilter.GaussianBlur(10)))
    d.rectangle((w * 0.415, h * 0.18, w * 0.43, h * 0.86), fill=ink)
    d.polygon([(w * 0.395, h * 0.2), (w * 0.45, h * 0.2), (w * 0.44, h * 0.14), (w * 0.405, h * 0.14)], fill=ink)
    d.ellipse((w * 0.408, h * 0.19, w * 0.437, h * 0.23), fill=S.rgba((255, 236, 190)))
    # Car.
    d.rounded_rectangle((w * 0.52, h * 0.6, w * 0.9, h * 0.78), 14, fill=ink)
    d.rounded_rectangle((w * 0.6, h * 0.5, w * 0.8, h * 0.64), 18, fill=ink)
    d.rectangle((w * 0.63, h * 0.53, w * 0.69, h * 0.6), fill=S.rgba((110, 96, 74)))
    d.rectangle((w * 0.71, h * 0.53, w * 0.77, h * 0.6), fill=S.rgba((110, 96, 74)))
    for x in (0.6, 0.82):
        d.ellipse((w * (x - 0.04), h * 0.72, w * (x + 0.04), h * 0.84), fill=S.rgba((20, 16, 12)))
        d.ellipse((w * (x - 0.015), h * 0.76, w * (x + 0.015), h * 0.8), fill=mid)
    d.ellipse((w * 0.885, h * 0.63, w * 0.905, h * 0.67), fill=S.rgba((255, 226, 160)))
    # Figure in coat and hat.
    fx = w * 0.2
    d.polygon([(fx - 22, h * 0.86), (fx - 16, h * 0.5), (fx + 16, h * 0.5), (fx + 24, h * 0.86)], fill=ink)
    d.ellipse((fx - 11, h * 0.4, fx + 11, h * 0.5), fill=ink)
    d.rectangle((fx - 22, h * 0.405, fx + 22, h * 0.415), fill=ink)
    d.rounded_rectangle((fx - 12, h * 0.37, fx + 12, h * 0.41), 4, fill=ink)
    # A dropped red glove under the lamp: the clue the photo reveals.
    d.ellipse((w * 0.43, h * 0.82, w * 0.47, h * 0.85), fill=S.rgba(S.RED))
    # Photo grain and a soft vignette.
    arr = np.asarray(img, np.float32).copy()
    g = np.random.default_rng(7).normal(0, 7, (h, w, 1))
    arr[..., :3] = np.clip(arr[..., :3] + g, 0, 255)
    img = Image.fromarray(arr.astype(np.uint8), 'RGBA')
    edge = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(edge).rectangle((0, 0, w - 1, h - 1), outline=(30, 22, 16, 160), width=10)
    img.alpha_composite(edge.filter(ImageFilter.GaussianBlur(14)))
    return img


def make_photo():
    w, h = 480, 360
    photo = street_photo(w, h)
    framed = photo.copy()
    d = ImageDraw.Draw(framed)
    d.rectangle((0, 0, w - 1, h - 1), outline=S.rgba(S.PAPER_LIGHT), width=6)
    S.save(framed, 'miti/photo/zhaopian.png',
           'the whole photo `Zhaopian` (480×360), shown after the jigsaw is done; fragments are its ninths', G_PHOTO)
    fw, fh = w // 3, h // 3
    for i in range(9):
        r, c = divmod(i, 3)
        piece = framed.crop((c * fw, r * fh, c * fw + fw, r * fh + fh))
        d = ImageDraw.Draw(piece)
        d.rectangle((0, 0, fw - 1, fh - 1), outline=S.rgba(S.PAPER_LIGHT, 90), width=1)
        S.save(piece, f'miti/photo/suipian_{i + 1}.png',
               f'photo fragment {i + 1} (`Suipian{i + 1}`, 160×120): row {r}, column {c} of the photo; '
               f'correct position = fragment 1\'s + ({c * fw}, {r * fh})', G_PHOTO)


def make_all():
    make_tiles()
    make_patterns()
    make_runes()
    make_chest()
    make_photo()
