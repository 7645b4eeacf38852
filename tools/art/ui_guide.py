"""Tutorial pictures: the pointing finger of the guide mask and the closing picture pages."""
from PIL import Image, ImageDraw, ImageFilter

import style as S
import ui_icons
import ui_marks

G_GUIDE = 'Tutorial (`FingerNode/Finger`, the picture pages of `guide/guide_step`)'


def finger():
    icon = S.emoji_ink('👆', 118, light=(250, 244, 230), accent=S.SEPIA, accent_light=(250, 240, 222), levels=6, gamma=0.6)
    out = Image.new('RGBA', (128, 140), (0, 0, 0, 0))
    halo = S.tint(icon, S.PAPER_LIGHT, 0.9).filter(ImageFilter.MaxFilter(5)).filter(ImageFilter.GaussianBlur(2))
    out.alpha_composite(halo, (64 - icon.width // 2, 10))
    out.alpha_composite(icon, (64 - icon.width // 2, 10))
    return out


def page(step, title, caption, draw_diagram):
    w, h = 400, 340
    img = S.paper(w, h, 900 + step, vignette=0.3, grain=0.15, stains=False)
    img = S.apply_mask(img, S.rounded_mask(w, h, 18, 2))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((8, 8, w - 9, h - 9), 12, outline=S.rgba(S.INK_SOFT, 170), width=2)
    d.ellipse((22, 20, 74, 72), fill=S.rgba(S.RED))
    S.text(img, (48, 45), str(step), 32, S.PAPER_LIGHT)
    S.text(img, (w / 2 + 24, 46), title, S.fit_size(title, w - 120, 34), S.INK)
    d.line((30, 88, w - 30, 88), fill=S.rgba(S.INK_SOFT, 120), width=2)
    draw_diagram(img, d, w, h)
    S.text(img, (w / 2, h - 40), caption, S.fit_size(caption, w - 50, 24, kind='sans'), S.INK_SOFT, kind='sans')
    return S.shadow(img, (0, 6), 8, 110)


def mini_grid(img, d, x0, y0, cell, marks):
    for i in range(3):
        for j in range(3):
            box = (x0 + j * cell, y0 + i * cell, x0 + (j + 1) * cell - 1, y0 + (i + 1) * cell - 1)
            d.rectangle(box, fill=S.rgba(S.PAPER_LIGHT), outline=S.rgba(S.INK_SOFT, 200), width=2)
            m = marks.get((i, j))
            if m:
                src = ui_marks.mark_true(cell, S.TEAL_INK, cell * 0.15, 1) if m == 'v' else ui_marks.mark_false(cell, S.RED, cell * 0.14)
                img.alpha_composite(S.reduce(src, cell, cell), (box[0], box[1]))


def d_evidence(img, d, w, h):
    x, y = 90, 112
    d.rectangle((x, y, x + 150, y + 150), fill=S.rgba((224, 210, 178)), outline=S.rgba(S.INK_SOFT), width=2)
    for i in range(6):
        d.line((x + 16, y + 26 + i * 20, x + 134 - (i % 3) * 18, y + 26 + i * 20), fill=S.rgba(S.INK_SOFT, 170), width=3)
    d.line((x + 16, y + 86, x + 110, y + 86), fill=S.rgba(S.RED), width=5)
    mag = ui_icons.draw_icon('magnifier', 110, S.INK)
    img.alpha_composite(S.reduce(mag, 110, 110), (x + 120, y + 50))


def d_true(img, d, w, h):
    mini_grid(img, d, w // 2 - 84, 110, 56, {(1, 1): 'v'})


def d_false(img, d, w, h):
    mini_grid(img, d, w // 2 - 84, 110, 56, {(1, 1): 'v', (0, 1): 'x', (2, 1): 'x', (1, 0): 'x', (1, 2): 'x'})


def d_submit(img, d, w, h):
    g = ui_icons.draw_icon('gavel', 120, S.INK)
    img.alpha_composite(S.reduce(g, 120, 120), (int(w / 2 - 150), 120))
    st = ui_marks.rubber_stamp(200, 100, '已破案', S.RED, 'rect', 77, rotation=-8)
    img.alpha_composite(st, (int(w / 2 - 10), 140))


def make_all():
    S.save(finger(), 'Images/guide/finger.png',
           'tutorial finger (`Finger`), pointing up; the fingertip is at about (60, 12): put that point on the target centre',
           G_GUIDE)
    pages = [
        ('翻阅证据', '每一页证据都藏着一条线索', d_evidence),
        ('确定就打勾', '两张牌属于同一人：点一下打勾', d_true),
        ('排除就打叉', '同行同列的其余格子：点两下打叉', d_false),
        ('填满再提交', '推理板全部填满，按下提交破案', d_submit),
    ]
    for n, (title, caption, fn) in enumerate(pages, 1):
        S.save(page(n, title, caption, fn), f'Images/guide/guide_page_{n}.png',
               f'closing guide picture {n} of 4 ("{title}"), 400×340 plus a 22 px shadow margin; '
               'lay the four side by side', G_GUIDE)
