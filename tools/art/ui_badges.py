"""Title badges ZTCH_<t>, evidence kind pictures ZJLX_<k>, the game logo, the transition textures."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import style as S
import ui_icons
from style import SS

G_TITLE = 'Title badges'
G_ZJLX = 'Evidence kind pictures'
G_LOGO = 'Logo and transition'

# The detective ranks, one per title level; a level above 9 keeps showing the last badge.
TITLES = ['见习侦探', '新晋侦探', '巡查探员', '刑侦探员', '资深探员',
          '探长', '高级探长', '首席探长', '神探', '传奇神探']

# Metal of each tier: bronze, brass, silver-ink, red-gold.
TIERS = [
    ((150, 104, 64), (196, 150, 100), (96, 62, 34)),
    ((150, 104, 64), (196, 150, 100), (96, 62, 34)),
    ((150, 104, 64), (196, 150, 100), (96, 62, 34)),
    (S.BRASS, S.BRASS_LIGHT, S.BRASS_DARK),
    (S.BRASS, S.BRASS_LIGHT, S.BRASS_DARK),
    (S.BRASS, S.BRASS_LIGHT, S.BRASS_DARK),
    ((150, 156, 164), (214, 218, 224), (84, 90, 100)),
    ((150, 156, 164), (214, 218, 224), (84, 90, 100)),
    ((200, 160, 70), (244, 212, 130), (120, 84, 30)),
    ((200, 160, 70), (244, 212, 130), (120, 84, 30)),
]


def shield(d, cx, cy, r, fill, outline, width):
    pts = []
    for i in range(0, 181, 10):
        a = math.radians(i)
        pts.append((cx + r * 0.86 * math.cos(a), cy + r * 0.18 + r * 0.82 * math.sin(a)))
    top = [(cx - r * 0.86, cy + r * 0.18), (cx - r * 0.86, cy - r * 0.62), (cx - r * 0.3, cy - r * 0.78),
           (cx, cy - r * 0.98), (cx + r * 0.3, cy - r * 0.78), (cx + r * 0.86, cy - r * 0.62), (cx + r * 0.86, cy + r * 0.18)]
    poly = top + pts
    d.polygon(poly, fill=fill, outline=outline)
    if width:
        d.line(poly + [poly[0]], fill=outline, width=width, joint='curve')


def title_badge(level):
    w, h = 360, 120
    img = S.canvas(w, h, 2)
    d = ImageDraw.Draw(img)
    W, H = w * 2, h * 2
    metal, light, dark = TIERS[level]
    top_tier = level >= 8
    # Plaque.
    plaque = S.NIGHT if top_tier else S.mix(S.NIGHT_BLUE, S.NIGHT, 0.3)
    d.rounded_rectangle((60, 34, W - 8, H - 34), 30, fill=S.rgba(dark))
    d.rounded_rectangle((66, 40, W - 14, H - 40), 26, fill=S.rgba(plaque))
    d.rounded_rectangle((76, 50, W - 24, H - 50), 20, outline=S.rgba(metal, 200), width=3)
    # Emblem: a shield with the tier's star count.
    cx, cy, r = 112, H / 2, 104
    shield(d, cx, cy + 4, r, S.rgba((0, 0, 0, 90)), S.rgba((0, 0, 0, 0)), 0)
    shield(d, cx, cy, r, S.rgba(dark), S.rgba(dark), 0)
    shield(d, cx, cy, r * 0.9, S.rgba(metal), S.rgba(metal), 0)
    shield(d, cx, cy, r * 0.72, S.rgba(S.RED if top_tier else S.mix(dark, S.NIGHT, 0.2)), S.rgba(light), 3)
    stars = level % 3 + 1 if level < 9 else 3
    big = level >= 5
    if big:
        d.polygon(S.star_points(cx, cy - 6, r * 0.42, r * 0.18), fill=S.rgba(light))
    else:
        d.ellipse((cx - r * 0.3, cy - r * 0.36, cx + r * 0.3, cy + r * 0.24), outline=S.rgba(light), width=8)
    for i in range(stars):
        sx = cx + (i - (stars - 1) / 2) * r * 0.34
        d.polygon(S.star_points(sx, cy + r * 0.5, r * 0.14, r * 0.06), fill=S.rgba(light))
    if level == 9:
        # Laurel for the last rank.
        for side in (-1, 1):
            for j in range(5):
                a = math.radians(110 + j * 22) if side < 0 else math.radians(70 - j * 22)
                lx, ly = cx + math.cos(a) * r * 1.02, cy + math.sin(a) * r * 0.95 - r * 0.05
                # A pointed leaf along the tangent of the wreath.
                ta = a + math.pi / 2
                L, Wd = 17, 6
                pts = [(lx + math.cos(ta) * L, ly + math.sin(ta) * L),
                       (lx + math.cos(ta + math.pi / 2) * Wd, ly + math.sin(ta + math.pi / 2) * Wd),
                       (lx - math.cos(ta) * L, ly - math.sin(ta) * L),
                       (lx - math.cos(ta + math.pi / 2) * Wd, ly - math.sin(ta + math.pi / 2) * Wd)]
                d.polygon(pts, fill=S.rgba(light), outline=S.rgba(dark))
    name = TITLES[level]
    tx = (236 + W - 30) / 2
    size = S.fit_size(name, W - 236 - 50, 74, spacing=8)
    # The title alone: a rank number under it would be too small to read at the badge's size.
    S.text(img, (tx, H / 2), name, size, light, spacing=8)
    img = S.textured(img, level + 90, 0.06, 30)
    return S.reduce(img, w, h)


def medallion(size, draw_inner, seed, ring=S.INK_SOFT, accent=S.RED):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    k = size * SS
    d.ellipse((k * 0.02, k * 0.04, k * 0.98, k * 1.0), fill=(0, 0, 0, 70))
    d.ellipse((k * 0.02, k * 0.02, k * 0.98, k * 0.98), fill=S.rgba(ring))
    paper = S.paper(size * SS, size * SS, seed, vignette=0.4, stains=False)
    m = Image.new('L', paper.size, 0)
    ImageDraw.Draw(m).ellipse((k * 0.08, k * 0.08, k * 0.92, k * 0.92), fill=255)
    img.alpha_composite(S.apply_mask(paper, m))
    d.ellipse((k * 0.13, k * 0.13, k * 0.87, k * 0.87), outline=S.rgba(accent, 200), width=int(k * 0.018))
    draw_inner(img, d, k)
    return S.reduce(img, size, size)


def _icon_into(name, color, scale=0.52):
    def f(img, d, k):
        ic = ui_icons.draw_icon(name, int(k / SS * scale), color)
        S.paste_center(img, ic, k / 2, k / 2)
    return f


def _emoji_into(ch, scale=0.5, **kw):
    def f(img, d, k):
        ic = S.emoji_ink(ch, int(k * scale), **kw)
        S.paste_center(img, ic, k / 2, k / 2)
    return f


def _bust_into(img, d, k):
    c = S.rgba(S.INK)
    d.ellipse((k * 0.38, k * 0.24, k * 0.62, k * 0.5), fill=c)
    d.chord((k * 0.24, k * 0.5, k * 0.76, k * 0.98), 180, 360, fill=c)
    d.rectangle((k * 0.24, k * 0.73, k * 0.76, k * 0.76), fill=c)
    d.polygon([(k * 0.46, k * 0.53), (k * 0.54, k * 0.53), (k * 0.5, k * 0.68)], fill=S.rgba(S.RED))


def make_all():
    for level, name in enumerate(TITLES):
        S.save(title_badge(level), f'Images/ZTCH_{level}.png',
               f'title badge of title level {level} (`Chenghao`): "{name}"', G_TITLE)
    kinds = [
        ('死因证据', _emoji_into('💀', 0.46, ink=S.INK, accent=S.RED)),
        ('线索证据', _icon_into('magnifier', S.INK)),
        ('额外提示', _icon_into('bulb', S.RED_DARK)),
        ('谜题证据', _emoji_into('🧩', 0.46, gamma=2.2)),
        ('角色证据', _bust_into),
    ]
    for k, (label, inner) in enumerate(kinds):
        S.save(medallion(120, inner, 70 + k), f'Images/ZJLX_{k}.png',
               f'evidence kind picture {k} (`ZJLX`): {label}' + (' (kinds 4 to 6 share it)' if k == 4 else ''),
               G_ZJLX)
    # Logo for the start page.
    w, h = 900, 300
    img = Image.new('RGBA', (w * 2, h * 2), (0, 0, 0, 0))
    S.text(img, (w - 40 + 4, h - 30 + 8), '谜案笔记', 250, (0, 0, 0), alpha=150, spacing=20)
    S.text(img, (w - 40, h - 30), '谜案笔记', 250, S.PAPER_LIGHT, spacing=20)
    seal = S.canvas(150, 150, 2)
    sd = ImageDraw.Draw(seal)
    sd.rounded_rectangle((8, 8, 292, 292), 30, fill=S.rgba(S.RED))
    S.text(seal, (150, 150), '案', 200, S.PAPER_LIGHT)
    seal = S.distress(S.reduce(seal, 150, 150), 5, 0.12, 5).rotate(-6, Image.BICUBIC, expand=True)
    img = S.reduce(img, w, h)
    img.alpha_composite(seal, (w - 175, 5))
    S.text(img, (w / 2 - 20, h - 40), 'C A S E   N O T E S', 30, S.BRASS, kind='sans_bold')
    S.save(img, 'Images/logo.png', 'game logo 《谜案笔记》 for the start page (light, for the dark background)', G_LOGO)
    # Transition overlay textures: a soft diagonal gradient and an ink-blot shape.
    g = np.linspace(0, 1, 256, dtype=np.float32)
    grad = (np.add.outer(g, g) / 2 * 255).astype(np.uint8)
    n = S.value_noise(256, 256, 60, 99, octaves=3)
    grad = np.clip(grad * 0.85 + n * 255 * 0.15, 0, 255).astype(np.uint8)
    S.save(Image.fromarray(grad, 'L').convert('RGBA'), 'transition/gradient.png',
           'transition overlay `gradient_texture`: diagonal sweep with ink-blot noise (grey value = reveal time)', G_LOGO)
    blot = Image.new('L', (128, 128), 0)
    bd = ImageDraw.Draw(blot)
    r = S.rng('blot')
    bd.ellipse((30, 30, 98, 98), fill=255)
    for _ in range(14):
        a = r.random() * math.tau
        dist = 34 + r.random() * 20
        rr = 6 + r.random() * 12
        x, y = 64 + math.cos(a) * dist, 64 + math.sin(a) * dist
        bd.ellipse((x - rr, y - rr, x + rr, y + rr), fill=255)
    blot = blot.filter(ImageFilter.GaussianBlur(5)).point(lambda v: 255 if v > 110 else int(v * 2.2))
    shape = Image.new('RGBA', (128, 128), (255, 255, 255, 0))
    shape.putalpha(blot)
    S.save(shape, 'transition/shape.png', 'transition overlay `shape_texture`: an ink blot, tiled over the screen', G_LOGO)
