"""Board marks, rank stars and rank arrows, stamps."""
import math

from PIL import Image, ImageDraw, ImageFilter

import style as S
from style import SS

G_MARKS = 'Board marks'
G_STARS = 'Rank stars and marks'
G_STAMPS = 'Stamps'


def mark_true(size, color, width, jitter_seed, alpha=255):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    k = size * SS
    pts = [(0.16 * k, 0.52 * k), (0.30 * k, 0.64 * k), (0.41 * k, 0.80 * k),
           (0.58 * k, 0.52 * k), (0.86 * k, 0.16 * k)]
    S.brush(d, pts, (width * 0.8 * SS, width * 1.15 * SS, width * 0.35 * SS), S.rgba(color, alpha))
    return img


def mark_false(size, color, width, alpha=255):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    k = size * SS
    S.brush(d, [(0.2 * k, 0.18 * k), (0.52 * k, 0.50 * k), (0.82 * k, 0.84 * k)],
            (width * 1.1 * SS, width * SS, width * 0.45 * SS), S.rgba(color, alpha))
    S.brush(d, [(0.80 * k, 0.17 * k), (0.49 * k, 0.52 * k), (0.18 * k, 0.83 * k)],
            (width * 1.0 * SS, width * 0.95 * SS, width * 0.4 * SS), S.rgba(color, alpha))
    return img


def finish(img, size, seed, shadow=True):
    out = S.reduce(img, size, size)
    out = S.textured(out, seed, 0.10, 12)
    if shadow:
        # A faint paper-coloured halo keeps the mark readable on dark cells.
        halo = S.tint(out, S.PAPER_LIGHT, 0.55).filter(ImageFilter.GaussianBlur(2))
        halo.alpha_composite(out)
        out = halo
    return out


def make_marks():
    S.save(finish(mark_true(96, S.TEAL_INK, 15, 1), 96, 11), 'Images/mark/dui.png',
           'true mark ✓ (cell image `Dui`), dark green ink tick; spin-in animated by the cell', G_MARKS)
    S.save(finish(mark_false(96, S.RED, 14), 96, 12), 'Images/mark/cuo.png',
           'false mark ✗ (cell image `Cuo`), muted red cross', G_MARKS)
    S.save(finish(mark_true(44, S.PENCIL, 5, 2, 230), 44, 13, False), 'Images/mark/biaoji_dui.png',
           'quick true mark (cell image `BiaojiDui`), thin pencil tick; put it in a cell corner', G_MARKS)
    S.save(finish(mark_false(44, S.PENCIL, 4.5, 230), 44, 14, False), 'Images/mark/biaoji_cuo.png',
           'quick false mark (cell image `BiaojiCuo`), thin pencil cross; put it in a cell corner', G_MARKS)


def star_held(size):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    c = size * SS / 2
    pts = S.star_points(c, c * 1.04, c * 0.92, c * 0.40)
    d.polygon(pts, fill=S.rgba(S.INK))
    inner = S.star_points(c, c * 1.04, c * 0.74, c * 0.31)
    d.polygon(inner, fill=S.rgba(S.BRASS))
    hi = S.star_points(c * 0.96, c * 0.98, c * 0.44, c * 0.18)
    d.polygon(hi, fill=S.rgba(S.BRASS_LIGHT))
    return img


def star_losing(size):
    """Hollow, dashed and split in two: the star a retry will cost."""
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    c = size * SS / 2
    pts = S.star_points(c, c * 1.04, c * 0.92, c * 0.40)
    d.polygon(pts, fill=S.rgba(S.PAPER_DARK, 215))
    # Dashed outline.
    ring = pts + [pts[0]]
    for a, b in zip(ring, ring[1:]):
        L = math.hypot(b[0] - a[0], b[1] - a[1])
        n = max(2, int(L / (c * 0.16)))
        for i in range(0, n, 2):
            t0, t1 = i / n, min(1, (i + 1) / n)
            d.line([(a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0),
                    (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1)],
                   fill=S.rgba(S.INK), width=int(c * 0.11))
    # Crack: a red zigzag cut through the middle.
    crack = [(c * 1.12, c * 0.05), (c * 0.92, c * 0.62), (c * 1.16, c * 0.92), (c * 0.86, c * 1.40), (c * 1.0, c * 1.95)]
    d.line(crack, fill=S.rgba(S.PAPER_LIGHT), width=int(c * 0.2), joint='curve')
    d.line(crack, fill=S.rgba(S.RED), width=int(c * 0.09), joint='curve')
    return img


def star_earned(size):
    """Solid star inside a ring of rays: the star just earned."""
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    c = size * SS / 2
    for i in range(12):
        a = math.radians(i * 30 + 15)
        r0, r1 = c * 0.84, c * (1.0 if i % 2 == 0 else 0.94)
        w = c * 0.1
        d.line([(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos(a), c + r1 * math.sin(a))],
               fill=S.rgba(S.RED), width=int(w))
    pts = S.star_points(c, c * 1.04, c * 0.82, c * 0.36)
    d.polygon(pts, fill=S.rgba(S.INK))
    inner = S.star_points(c, c * 1.04, c * 0.66, c * 0.28)
    d.polygon(inner, fill=S.rgba(S.BRASS_LIGHT))
    d.polygon(S.star_points(c, c * 1.04, c * 0.24, c * 0.1), fill=S.rgba((255, 246, 220)))
    return img


def arrow(size, up, color):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    k = size * SS
    if up:
        pts = [(0.5, 0.08), (0.92, 0.52), (0.66, 0.52), (0.66, 0.92), (0.34, 0.92), (0.34, 0.52), (0.08, 0.52)]
    else:
        pts = [(0.5, 0.92), (0.92, 0.48), (0.66, 0.48), (0.66, 0.08), (0.34, 0.08), (0.34, 0.48), (0.08, 0.48)]
    d.polygon([(x * k, y * k) for x, y in pts], fill=S.rgba(S.INK))
    sh = [(0.5 + (x - 0.5) * 0.78, 0.5 + (y - 0.5) * 0.78) for x, y in pts]
    d.polygon([(x * k, y * k) for x, y in sh], fill=S.rgba(color))
    return img


def make_stars():
    S.save(S.reduce(star_held(64), 64, 64), 'Images/xing/xing_held.png',
           'star held (template `Xing_1`): solid brass star', G_STARS)
    S.save(S.reduce(star_losing(64), 64, 64), 'Images/xing/xing_losing.png',
           'star about to be lost (template `Xing_2`): hollow dashed star split by a red crack', G_STARS)
    S.save(S.reduce(star_earned(64), 64, 64), 'Images/xing/xing_earned.png',
           'star just earned (template `Xing_3`): bright star inside a ring of red rays', G_STARS)
    S.save(S.reduce(arrow(48, True, S.TEAL_INK), 48, 48), 'Images/xing/rank_up.png',
           'rank-up mark beside the win screen rank label: up arrow', G_STARS)
    S.save(S.reduce(arrow(48, False, S.RED), 48, 48), 'Images/xing/rank_down.png',
           'rank-down mark beside the lose screen rank label: down arrow', G_STARS)


def rubber_stamp(w, h, words, color, shape, seed, sub=None, rotation=-8, icon=None):
    img = S.canvas(w, h, 2)
    d = ImageDraw.Draw(img)
    W, H = w * 2, h * 2
    m = int(min(W, H) * 0.07)
    lw = max(4, int(min(W, H) * 0.045))
    if shape == 'rect':
        d.rounded_rectangle((m, m, W - m, H - m), int(H * 0.08), outline=S.rgba(color), width=lw)
        d.rounded_rectangle((m + lw * 2, m + lw * 2, W - m - lw * 2, H - m - lw * 2), int(H * 0.05),
                            outline=S.rgba(color), width=max(2, lw // 2))
        size = S.fit_size(words, W - m * 2 - lw * 8, int(H * (0.46 if sub else 0.52)), spacing=int(H * 0.04))
        S.text(img, (W / 2, H * (0.42 if sub else 0.5)), words, size, color, spacing=int(H * 0.04))
        if sub:
            S.text(img, (W / 2, H * 0.74), sub, int(H * 0.13), color, kind='sans_bold', spacing=int(H * 0.02))
    else:
        r = min(W, H) / 2 - m
        cx, cy = W / 2, H / 2
        d.ellipse((cx - r, cy - r, cx + r, cy + r), outline=S.rgba(color), width=lw)
        r2 = r - lw * 2.2
        d.ellipse((cx - r2, cy - r2, cx + r2, cy + r2), outline=S.rgba(color), width=max(2, lw // 2))
        if icon:
            icon(d, cx, cy - r * 0.22, r * 0.38, color)
        size = S.fit_size(words, r2 * 1.5, int(r * 0.36))
        S.text(img, (cx, cy + r * 0.38), words, size, color)
    img = S.distress(img, seed, 0.18, 7)
    img = img.rotate(rotation, Image.BICUBIC, expand=False)
    return S.reduce(img, w, h)


def padlock(d, cx, cy, r, color):
    lw = r * 0.24
    d.arc((cx - r * 0.55, cy - r * 1.05, cx + r * 0.55, cy + r * 0.1), 180, 360, fill=S.rgba(color), width=int(lw))
    d.line([(cx - r * 0.55 + lw / 2 - 1, cy - r * 0.5), (cx - r * 0.55 + lw / 2 - 1, cy - r * 0.05)],
           fill=S.rgba(color), width=int(lw))
    d.line([(cx + r * 0.55 - lw / 2, cy - r * 0.5), (cx + r * 0.55 - lw / 2, cy - r * 0.05)],
           fill=S.rgba(color), width=int(lw))
    d.rounded_rectangle((cx - r * 0.85, cy - r * 0.1, cx + r * 0.85, cy + r * 0.95), int(r * 0.18), fill=S.rgba(color))
    d.ellipse((cx - r * 0.15, cy + r * 0.2, cx + r * 0.15, cy + r * 0.5), fill=(0, 0, 0, 0))
    d.rectangle((cx - r * 0.06, cy + r * 0.4, cx + r * 0.06, cy + r * 0.72), fill=(0, 0, 0, 0))


def make_stamps():
    S.save(rubber_stamp(320, 150, '已破案', S.RED, 'rect', 21, sub='CASE CLOSED'), 'Images/stamp/pojie.png',
           'solved stamp (`Pojie`) on a solved case: red rectangular rubber stamp "已破案"', G_STAMPS)
    S.save(rubber_stamp(220, 220, '未解锁', S.INK_SOFT, 'circle', 22, rotation=10, icon=padlock),
           'Images/stamp/weijiesuo.png',
           'locked stamp (`Weijiesuo`) on a locked case: round ink stamp with a padlock and "未解锁"', G_STAMPS)
    S.save(rubber_stamp(300, 150, '真凶', S.RED, 'rect', 23, sub='CULPRIT', rotation=-12), 'Images/stamp/zhenxiong.png',
           'culprit stamp: lay it over the win screen\'s culprit row or win picture', G_STAMPS)


def make_all():
    make_marks()
    make_stars()
    make_stamps()
