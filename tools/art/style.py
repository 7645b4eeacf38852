"""The look of Case Notes: one palette, one paper, one ink, shared by every art script.

Noir casebook: aged parchment, brown-black ink, one muted red, a little brass. Everything is
drawn supersampled and reduced, so edges are clean at the sizes the game shows them.
Change a colour here and rebuild (tools/art/make_art.py) to change the whole look.
"""
import hashlib
import math
import pathlib
import random

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

REPO = pathlib.Path(__file__).resolve().parents[2]
ASSETS = REPO / 'assets'
TEXTURES = ASSETS / 'Textures'

# Palette (RGB).
PAPER = (233, 220, 191)
PAPER_LIGHT = (244, 236, 215)
PAPER_DARK = (201, 179, 139)
PAPER_EDGE = (160, 128, 88)
INK = (36, 29, 27)
INK_SOFT = (78, 64, 54)
SEPIA = (112, 86, 60)
RED = (152, 40, 35)
RED_DARK = (104, 26, 24)
RED_LIGHT = (190, 84, 70)
BRASS = (181, 143, 76)
BRASS_LIGHT = (222, 190, 120)
BRASS_DARK = (118, 88, 44)
NIGHT = (24, 25, 31)
NIGHT_BLUE = (38, 44, 58)
TEAL_INK = (34, 74, 66)      # the true mark: dark green ink, apart from the red false mark
PENCIL = (92, 90, 96)        # quick marks: pencil grey
LAMP = (255, 214, 140)

SS = 4  # supersampling factor for sprites

_FONT_DIR = pathlib.Path('/usr/share/fonts/opentype/noto')
_EMOJI = pathlib.Path('/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf')
_font_cache = {}


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def seed_of(*parts):
    h = hashlib.sha1('|'.join(str(p) for p in parts).encode('utf-8')).hexdigest()
    return int(h[:12], 16)


def rng(*parts):
    return random.Random(seed_of(*parts))


# ---------------------------------------------------------------- fonts

def _ttc_index(path, family):
    from fontTools.ttLib import TTCollection
    for i, f in enumerate(TTCollection(str(path)).fonts):
        if f['name'].getDebugName(1) == family:
            return i
    raise SystemExit(f'art: no face "{family}" in {path}')


def font(size, kind='serif_bold'):
    """Fonts for text baked into pictures (titles, stamps). In-game text uses assets/Fonts."""
    key = (kind, size)
    if key not in _font_cache:
        files = {
            'serif_bold': ('NotoSerifCJK-Bold.ttc', 'Noto Serif CJK SC'),
            'serif': ('NotoSerifCJK-Regular.ttc', 'Noto Serif CJK SC'),
            'sans_bold': ('NotoSansCJK-Bold.ttc', 'Noto Sans CJK SC'),
            'sans': ('NotoSansCJK-Regular.ttc', 'Noto Sans CJK SC'),
        }
        name, family = files[kind]
        path = _FONT_DIR / name
        if not path.exists():
            raise SystemExit(f'art: font missing: {path} (install fonts-noto-cjk)')
        idx_key = ('idx', name)
        if idx_key not in _font_cache:
            _font_cache[idx_key] = _ttc_index(path, family)
        _font_cache[key] = ImageFont.truetype(str(path), size, index=_font_cache[idx_key])
    return _font_cache[key]


def text(img, xy, s, size, fill=INK, kind='serif_bold', anchor='mm', alpha=255, spacing=0):
    d = ImageDraw.Draw(img)
    f = font(size, kind)
    if spacing:
        # Letter-spaced title: draw glyph by glyph around the anchor's centre.
        widths = [f.getlength(ch) for ch in s]
        total = sum(widths) + spacing * (len(s) - 1)
        x = xy[0] - total / 2
        for ch, w in zip(s, widths):
            d.text((x + w / 2, xy[1]), ch, font=f, fill=rgba(fill, alpha), anchor='mm')
            x += w + spacing
        return
    d.text(xy, s, font=f, fill=rgba(fill, alpha), anchor=anchor)


def fit_size(s, max_w, start, kind='serif_bold', spacing=0):
    size = start
    while size > 8:
        f = font(size, kind)
        if f.getlength(s) + spacing * max(0, len(s) - 1) <= max_w:
            return size
        size -= 2
    return size


# ---------------------------------------------------------------- noise and paper

def value_noise(w, h, cell, seed, octaves=4):
    """Smooth fractal noise in 0..1, shape (h, w)."""
    r = np.random.default_rng(seed)
    out = np.zeros((h, w), np.float32)
    amp, total = 1.0, 0.0
    for o in range(octaves):
        c = max(2, int(cell / (2 ** o)))
        gw, gh = w // c + 3, h // c + 3
        grid = r.random((gh, gw)).astype(np.float32)
        img = Image.fromarray((grid * 255).astype(np.uint8)).resize(
            (gw * c, gh * c), Image.BICUBIC)
        out += amp * (np.asarray(img, np.float32)[:h, :w] / 255.0)
        total += amp
        amp *= 0.5
    out /= total
    lo, hi = out.min(), out.max()
    return (out - lo) / max(hi - lo, 1e-6)


def paper(w, h, seed=1, base=PAPER, dark=PAPER_DARK, light=PAPER_LIGHT, grain=0.3,
          stains=True, vignette=0.35):
    """Parchment: soft clouds, a few stains, darker edges. Low detail so it compresses."""
    n = value_noise(w, h, max(w, h) / 3, seed, octaves=5)
    arr = np.empty((h, w, 3), np.float32)
    t = n[..., None]
    b, d, l = (np.array(c, np.float32) for c in (base, dark, light))
    arr[:] = np.where(t > 0.5, b + (l - b) * (t - 0.5) * 2 * 0.8, d + (b - d) * (t * 2) ** 0.7)
    if grain:
        g = value_noise(w, h, 6, seed + 7, octaves=2) - 0.5
        arr += g[..., None] * 18 * grain
    if stains:
        s = value_noise(w, h, max(w, h) / 5, seed + 13, octaves=3)
        ring = np.clip(1 - np.abs(s - 0.72) * 22, 0, 1) * 0.12 + np.clip(s - 0.78, 0, 1) * 1.0
        arr -= ring[..., None] * np.array([30, 38, 50], np.float32)
    if vignette:
        yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
        dx = (xx / max(w - 1, 1) - 0.5) * 2
        dy = (yy / max(h - 1, 1) - 0.5) * 2
        v = np.clip((dx ** 2 + dy ** 2) ** 1.5 / 2.0, 0, 1)
        arr = arr * (1 - v[..., None] * vignette) + np.array(PAPER_EDGE, np.float32) * v[..., None] * vignette * 0.6
    arr = np.clip(arr, 0, 255).astype(np.uint8)
    return Image.fromarray(arr, 'RGB').convert('RGBA')


def dark_surface(w, h, seed=1, base=NIGHT_BLUE, deep=NIGHT, vignette=0.6):
    n = value_noise(w, h, max(w, h) / 2.5, seed, octaves=4)
    b, d = np.array(base, np.float32), np.array(deep, np.float32)
    arr = d + (b - d) * n[..., None]
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    dx = (xx / (w - 1) - 0.5) * 2
    dy = (yy / (h - 1) - 0.5) * 2
    v = np.clip((dx ** 2 * 0.8 + dy ** 2) / 1.8, 0, 1)
    arr = arr * (1 - v[..., None] * vignette)
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), 'RGB').convert('RGBA')


def wood(w, h, seed=1, base=(92, 60, 38), dark=(54, 34, 22)):
    """Desk wood: long grain along x."""
    r = np.random.default_rng(seed)
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    warp = value_noise(w, h, 180, seed + 3, octaves=3) * 40
    rings = np.sin((yy + warp) / 7.0 + np.sin(xx / 260.0 + r.random() * 6) * 2.0) * 0.5 + 0.5
    fine = value_noise(w, h, 14, seed + 5, octaves=2)
    t = (rings ** 2.2) * 0.4 + fine * 0.6
    # Planks: a dark seam every 480 px, each plank a little lighter or darker.
    plank = (xx // 480).astype(int)
    t = t * (0.9 + 0.2 * ((plank * 7919) % 5) / 4)
    t = np.where((xx % 480) < 3, t * 0.35, t)
    b, d = np.array(base, np.float32), np.array(dark, np.float32)
    arr = d + (b - d) * t[..., None]
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), 'RGB').convert('RGBA')


def textured(img, seed, amount=0.12, cell=30):
    """Ink or paint texture: modulates a shape's colour a little, keeps its alpha."""
    w, h = img.size
    n = value_noise(w, h, cell, seed, octaves=3)
    arr = np.asarray(img, np.float32).copy()
    k = 1 - amount + n * amount * 2
    arr[..., :3] = np.clip(arr[..., :3] * k[..., None], 0, 255)
    return Image.fromarray(arr.astype(np.uint8), 'RGBA')


def distress(img, seed, amount=0.25, cell=10):
    """Rubs holes into a stamp's ink, as a real rubber stamp leaves."""
    w, h = img.size
    n = value_noise(w, h, cell, seed, octaves=3)
    n2 = value_noise(w, h, cell * 6, seed + 1, octaves=2)
    keep = np.clip((n * 0.7 + n2 * 0.3 - amount) * 6, 0, 1)
    arr = np.asarray(img, np.float32).copy()
    arr[..., 3] *= keep
    return Image.fromarray(arr.astype(np.uint8), 'RGBA')


# ---------------------------------------------------------------- shapes

def canvas(w, h, ss=SS, fill=(0, 0, 0, 0)):
    return Image.new('RGBA', (w * ss, h * ss), fill)


def reduce(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def rounded_mask(w, h, r, ss=1):
    m = Image.new('L', (w * ss, h * ss), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, w * ss - 1, h * ss - 1), r * ss, fill=255)
    if ss > 1:
        m = m.resize((w, h), Image.LANCZOS)
    return m


def apply_mask(img, mask):
    out = img.copy()
    a = ImageChops.multiply(out.getchannel('A'), mask)
    out.putalpha(a)
    return out


def shadow(img, offset=(0, 6), blur=8, alpha=110, color=(0, 0, 0), grow=0):
    """The picture over its own soft drop shadow, on a canvas grown to hold it."""
    pad = blur * 2 + max(abs(offset[0]), abs(offset[1])) + grow
    w, h = img.size
    out = Image.new('RGBA', (w + pad * 2, h + pad * 2), (0, 0, 0, 0))
    a = img.getchannel('A')
    if grow:
        a = a.filter(ImageFilter.MaxFilter(grow * 2 + 1))
    sh = Image.new('RGBA', img.size, rgba(color, 0))
    sh.putalpha(a.point(lambda v: v * alpha // 255))
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    out.alpha_composite(sh, (pad + offset[0], pad + offset[1]))
    out.alpha_composite(img, (pad, pad))
    return out


def catmull(points, steps=16):
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for s in range(steps):
            t = s / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t
                                    + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                                    + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in (0, 1)))
    out.append(points[-1])
    return out


def brush(draw, points, widths, color, steps=24):
    """An ink brush stroke through points; widths is (start, middle, end) or a callable of t."""
    path = catmull(points, steps)
    # Resample evenly so the dabs overlap the same everywhere.
    dist = [0.0]
    for a, b in zip(path, path[1:]):
        dist.append(dist[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = dist[-1] or 1.0
    if callable(widths):
        wf = widths
    else:
        w0, w1, w2 = widths

        def wf(t):
            return w0 + (w1 - w0) * (t / 0.5) if t < 0.5 else w1 + (w2 - w1) * ((t - 0.5) / 0.5)
    n = max(2, int(total / 1.5))
    j = 0
    for i in range(n + 1):
        s = total * i / n
        while j < len(dist) - 2 and dist[j + 1] < s:
            j += 1
        seg = (dist[j + 1] - dist[j]) or 1.0
        u = (s - dist[j]) / seg
        x = path[j][0] + (path[j + 1][0] - path[j][0]) * u
        y = path[j][1] + (path[j + 1][1] - path[j][1]) * u
        r = max(0.5, wf(s / total) / 2)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=color)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def polygon_path(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)),
             cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]


# ---------------------------------------------------------------- emoji in ink

_emoji_font = None


def _emoji_raw(ch):
    global _emoji_font
    if _emoji_font is None:
        if not _EMOJI.exists():
            raise SystemExit(f'art: {_EMOJI} missing (install fonts-noto-color-emoji)')
        _emoji_font = ImageFont.truetype(str(_EMOJI), 109)
    img = Image.new('RGBA', (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((80, 80), ch, font=_emoji_font, embedded_color=True, anchor='mm')
    box = img.getbbox()
    if not box:
        raise SystemExit(f'art: the emoji font cannot draw {ch!r}')
    return img.crop(box)


def emoji_ink(ch, size, ink=INK, light=PAPER_LIGHT, accent=RED, accent_light=RED_LIGHT,
              levels=5, outline=True, gamma=0.9):
    """A Noto emoji redrawn as an engraving: ink tones plus the muted red for red parts."""
    raw = _emoji_raw(ch)
    scale = size / max(raw.size)
    big = raw.resize((max(1, round(raw.width * scale)), max(1, round(raw.height * scale))), Image.LANCZOS)
    arr = np.asarray(big, np.float32)
    rgb, a = arr[..., :3] / 255.0, arr[..., 3]
    lum = rgb @ np.array([0.3, 0.55, 0.15], np.float32)
    mx, mn = rgb.max(-1), rgb.min(-1)
    sat = (mx - mn) / np.maximum(mx, 1e-3)
    redness = np.clip((rgb[..., 0] - np.maximum(rgb[..., 1], rgb[..., 2])) * 2.2, 0, 1) * (sat > 0.35)
    q = np.round(np.clip(lum, 0, 1) ** gamma * (levels - 1)) / (levels - 1)
    ink_a, light_a = np.array(ink, np.float32), np.array(light, np.float32)
    acc_a, accl_a = np.array(accent, np.float32), np.array(accent_light, np.float32)
    base = ink_a + (light_a - ink_a) * q[..., None]
    red = acc_a + (accl_a - acc_a) * q[..., None]
    col = base * (1 - redness[..., None]) + red * redness[..., None]
    out = np.dstack([col, a]).astype(np.uint8)
    img = Image.fromarray(out, 'RGBA')
    if outline:
        # A thin ink contour holds the tones together like a printed cut.
        al = img.getchannel('A')
        ring = al.filter(ImageFilter.MaxFilter(3))
        line = Image.new('RGBA', img.size, rgba(ink))
        line.putalpha(ring)
        line.alpha_composite(img)
        img = line
    return img


def paste_center(dst, src, cx, cy):
    dst.alpha_composite(src, (int(round(cx - src.width / 2)), int(round(cy - src.height / 2))))


def tint(img, color, alpha_scale=1.0):
    """A flat-colour copy of a picture's shape."""
    out = Image.new('RGBA', img.size, rgba(color))
    out.putalpha(img.getchannel('A').point(lambda v: int(v * alpha_scale)))
    return out


# ---------------------------------------------------------------- output

_written = []


def save(img, rel, purpose, group):
    """Writes assets/Textures/<rel> and records it for the manifest."""
    path = TEXTURES / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, optimize=False)
    entry = {'path': 'Textures/' + rel, 'size': list(img.size), 'purpose': purpose, 'group': group}
    for i, e in enumerate(_written):
        if e['path'] == entry['path']:
            del _written[i]
            break
    _written.append(entry)
    return path


def written():
    return list(_written)


def reset():
    _written.clear()
