"""Buttons, panels, board pieces, scene backgrounds and small plates."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import style as S
import ui_icons
from style import SS

G_BTN = 'Buttons'
G_PANEL = 'Panels and plates (nine-patch where noted)'
G_BOARD = 'Board and cards'
G_BG = 'Scene backgrounds'


# ---------------------------------------------------------------- buttons

def text_button(w, h, body, edge, line, seed, pressed=False, disabled=False):
    img = S.canvas(w, h, 2)
    d = ImageDraw.Draw(img)
    W, H = w * 2, h * 2
    r = int(H * 0.26)
    depth = 0 if pressed else int(H * 0.07)
    top = int(H * 0.07) if pressed else 0
    if disabled:
        g = int(sum(body) / 3)
        body, edge, line = (g, g, g - 6), (g - 40,) * 3, (g + 30,) * 3
    d.rounded_rectangle((4, top + 4 + depth, W - 4, H - 4), r, fill=S.rgba(S.mix(edge, (0, 0, 0), 0.3)))
    d.rounded_rectangle((4, top + 4, W - 4, H - 4 - depth), r, fill=S.rgba(edge))
    d.rounded_rectangle((10, top + 10, W - 10, H - 10 - depth), r - 6, fill=S.rgba(body))
    # Upper sheen.
    sheen = Image.new('RGBA', img.size, (0, 0, 0, 0))
    ImageDraw.Draw(sheen).rounded_rectangle((16, top + 14, W - 16, top + (H - depth) * 0.48), r - 10,
                                            fill=(255, 255, 255, 26 if not pressed else 10))
    img.alpha_composite(sheen)
    d.rounded_rectangle((20, top + 20, W - 20, H - 20 - depth), r - 14, outline=S.rgba(line, 150), width=3)
    img = S.textured(img, seed, 0.07, 40)
    return S.reduce(img, w, h)


def round_button(size, icon, seed, dim=False):
    img = S.canvas(size, size)
    d = ImageDraw.Draw(img)
    k = size * SS
    d.ellipse((k * 0.02, k * 0.05, k * 0.98, k * 1.0), fill=S.rgba((0, 0, 0), 90))
    d.ellipse((k * 0.02, k * 0.02, k * 0.98, k * 0.96), fill=S.rgba(S.BRASS_DARK))
    d.ellipse((k * 0.05, k * 0.05, k * 0.95, k * 0.93), fill=S.rgba(S.BRASS if not dim else S.mix(S.BRASS, S.INK_SOFT, 0.5)))
    d.ellipse((k * 0.11, k * 0.11, k * 0.89, k * 0.87), fill=S.rgba(S.NIGHT if not dim else S.INK_SOFT))
    body = S.rgba(S.NIGHT_BLUE if not dim else S.mix(S.INK_SOFT, S.PAPER_DARK, 0.2))
    d.ellipse((k * 0.13, k * 0.13, k * 0.87, k * 0.84), fill=body)
    img = S.textured(img, seed, 0.08, 30)
    ic = ui_icons.draw_icon(icon, int(size * 0.5), S.PAPER_LIGHT if not dim else S.PAPER_DARK)
    S.paste_center(img, ic, k / 2, k * 0.485)
    return S.reduce(img, size, size)


def make_buttons():
    variants = [
        ('red', S.RED, S.RED_DARK, S.PAPER_LIGHT, 'primary button (answer, start, next case, retry)'),
        ('paper', S.PAPER, S.PAPER_EDGE, S.INK_SOFT, 'secondary button (home, back, view puzzle)'),
        ('ink', S.NIGHT_BLUE, S.NIGHT, S.BRASS, 'dark button on paper (reward, confirm)'),
    ]
    for name, body, edge, line, purpose in variants:
        for state, kw in (('normal', {}), ('pressed', {'pressed': True}), ('disabled', {'disabled': True})):
            S.save(text_button(340, 104, body, edge, line, S.seed_of(name), **kw),
                   f'Images/button/btn_{name}_{state}.png',
                   f'{purpose}, {state}; label drawn by the game; nine-patch margins 40 px left/right, 30 px top/bottom',
                   G_BTN)
    icons = {
        'back': 'back button (`BackButton`)', 'left': 'previous page / case (`LButton`)',
        'right': 'next page / case (`RButton`)', 'close': 'close a popup (`CloseButton`)',
        'home': 'home (win screen `HomeButton`)', 'retry': 'retry', 'next': 'next case',
        'music_on': 'music switch pressed (`MusicButton`, on)', 'music_off': 'music switch released (off)',
        'sound_on': 'sound-effect switch pressed (`EffectButton`, on)', 'sound_off': 'sound-effect switch released (off)',
        'pencil': 'quick-mark toggle, off', 'ad': 'reward (advertisement) button', 'eye': 'view puzzle (`ChakanButton`)',
        'check': 'finished / confirm', 'bulb': 'extra hint', 'up': 'lock digit up (`Button`)', 'down': 'lock digit down (`Button2`)',
        'magnifier': 'evidence / inspect', 'gavel': 'answer (submit the board)',
    }
    for name, purpose in icons.items():
        S.save(round_button(112, name, S.seed_of('rb', name)), f'Images/button/round_{name}.png',
               f'round icon button: {purpose}', G_BTN)
    S.save(round_button(112, 'pencil', 7, dim=False), 'Images/button/round_pencil_on.png',
           'quick-mark toggle, on (pressed state)', G_BTN)
    quick_on = Image.open(S.TEXTURES / 'Images/button/round_pencil_on.png').convert('RGBA')
    ring = S.canvas(112, 112)
    ImageDraw.Draw(ring).ellipse((6, 6, 112 * SS - 6, 112 * SS - 6), outline=S.rgba(S.RED), width=5 * SS)
    quick_on.alpha_composite(S.reduce(ring, 112, 112))
    S.save(quick_on, 'Images/button/round_pencil_on.png', 'quick-mark toggle, on (pressed state): red ring', G_BTN)
    S.save(round_button(112, 'pencil', 8, dim=True), 'Images/button/round_pencil_off.png',
           'quick-mark toggle, off (normal state), dimmed', G_BTN)
    # The auto cross-out toggle (`AutoCrossButton`), drawn as the quick-mark toggle is.
    cross_on = round_button(112, 'autocross', 9, dim=False)
    cross_on.alpha_composite(S.reduce(ring, 112, 112))
    S.save(cross_on, 'Images/button/round_autocross_on.png', 'auto cross-out toggle, on (pressed state): red ring',
           G_BTN)
    S.save(round_button(112, 'autocross', 10, dim=True), 'Images/button/round_autocross_off.png',
           'auto cross-out toggle, off (normal state), dimmed', G_BTN)


# ---------------------------------------------------------------- panels

def paper_panel(w, h, seed, frame=S.INK_SOFT, radius=18, torn=False, double=True, shadow=True, base=S.PAPER):
    pad = 14 if shadow else 0
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    inner = S.paper(w - pad * 2, h - pad * 2, seed, base=base)
    mask = S.rounded_mask(w - pad * 2, h - pad * 2, radius, 2)
    if torn:
        n = S.value_noise(w - pad * 2, h - pad * 2, 6, seed + 9, octaves=2)
        m = np.asarray(mask, np.float32)
        edge = np.asarray(mask.filter(ImageFilter.MinFilter(9)), np.float32)
        m = np.where((m > 0) & (edge < 255) & (n < 0.45), 0, m)
        mask = Image.fromarray(m.astype(np.uint8), 'L')
    inner = S.apply_mask(inner, mask)
    if shadow:
        sh = Image.new('RGBA', (w, h), (0, 0, 0, 0))
        s = Image.new('RGBA', inner.size, (0, 0, 0, 0))
        s.putalpha(mask.point(lambda v: v * 120 // 255))
        sh.alpha_composite(s, (pad, pad + 5))
        img = sh.filter(ImageFilter.GaussianBlur(6))
    img.alpha_composite(inner, (pad, pad))
    d = ImageDraw.Draw(img)
    if frame:
        m = pad + 10
        d.rounded_rectangle((m, m, w - m - 1, h - m - 1), max(2, radius - 8), outline=S.rgba(frame, 200), width=2)
        if double:
            m2 = m + 6
            d.rounded_rectangle((m2, m2, w - m2 - 1, h - m2 - 1), max(2, radius - 12), outline=S.rgba(frame, 110), width=1)
    return img


def corner_brass(img, size=34):
    d = ImageDraw.Draw(img)
    w, h = img.size
    for cx, cy, sx, sy in ((14, 14, 1, 1), (w - 15, 14, -1, 1), (14, h - 15, 1, -1), (w - 15, h - 15, -1, -1)):
        pts = [(cx, cy), (cx + sx * size, cy), (cx, cy + sy * size)]
        d.polygon(pts, fill=S.rgba(S.BRASS))
        d.line(pts + [pts[0]], fill=S.rgba(S.BRASS_DARK), width=2)
        d.ellipse((cx + sx * 8 - 3, cy + sy * 8 - 3, cx + sx * 8 + 3, cy + sy * 8 + 3), fill=S.rgba(S.BRASS_DARK))


def dark_panel(w, h, radius=20, alpha=225, line=S.BRASS):
    img = S.canvas(w, h, 2)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, w * 2 - 1, h * 2 - 1), radius * 2, fill=S.rgba(S.NIGHT, alpha))
    d.rounded_rectangle((10, 10, w * 2 - 11, h * 2 - 11), radius * 2 - 8, outline=S.rgba(line, 160), width=3)
    return S.reduce(img, w, h)


def make_panels():
    S.save(paper_panel(160, 160, 31), 'Images/panel/panel_paper.png',
           'parchment panel, nine-patch, margins 56 px (shadow 14 px outside the paper)', G_PANEL)
    S.save(dark_panel(128, 128), 'Images/panel/panel_dark.png',
           'dark translucent panel with brass line, nine-patch, margins 36 px', G_PANEL)
    S.save(dark_panel(640, 110, 30, 215), 'Images/panel/toast_bg.png',
           'tips toast background (`Scenes/ui/tips`), stretch horizontally, margins 60 px', G_PANEL)
    # Sized panels of the screens.
    p = paper_panel(1200, 800, 32)
    corner_brass(p)
    S.save(p, 'Images/panel/popup_bg.png',
           'puzzle popup and result screens background (1200×800): parchment with brass corners', G_PANEL)
    p = paper_panel(1100, 680, 33, base=(226, 214, 188))
    d = ImageDraw.Draw(p)
    # A newspaper clipping: masthead rule lines.
    d.line((70, 150, 1030, 150), fill=S.rgba(S.INK_SOFT, 200), width=3)
    d.line((70, 158, 1030, 158), fill=S.rgba(S.INK_SOFT, 140), width=1)
    S.text(p, (550, 98), '前 情 提 要', 54, S.INK)
    S.text(p, (160, 98), '号外', 30, S.RED)
    S.text(p, (940, 98), '本市新闻', 26, S.INK_SOFT, kind='serif')
    S.save(p, 'Images/panel/previously_on_bg.png',
           'previously-on panel (1100×680): newspaper clipping with the heading "前情提要"; text area from y 190', G_PANEL)
    p = paper_panel(760, 880, 34)
    d = ImageDraw.Draw(p)
    d.rectangle((14, 14, 300, 70), fill=S.rgba(S.PAPER_DARK))
    S.text(p, (157, 44), '证 物 档 案', 28, S.INK_SOFT)
    d.line((50, 200, 710, 200), fill=S.rgba(S.INK_SOFT, 120), width=2)
    for i in range(9):
        y = 260 + i * 64
        d.line((60, y, 700, y), fill=S.rgba(S.SEPIA, 45), width=1)
    S.save(p, 'Images/panel/zhengju_bg.png',
           'evidence browser background (760×880, `ZhengjuNode` picture): case-file page; title row to y 200', G_PANEL)
    p = paper_panel(1640, 300, 35, radius=26)
    S.save(p, 'Images/panel/duibai_kuang.png', 'dialogue frame `DuibaiKuang` (1640×300)', G_PANEL)
    img = S.canvas(300, 70, 2)
    d = ImageDraw.Draw(img)
    d.polygon([(0, 0), (560, 0), (600, 70), (560, 140), (0, 140), (30, 70)], fill=S.rgba(S.RED))
    d.polygon([(12, 10), (552, 10), (586, 70), (552, 130), (12, 130), (40, 70)], outline=S.rgba(S.PAPER_LIGHT, 160))
    S.save(S.textured(S.reduce(img, 300, 70), 36, 0.08), 'Images/panel/name_plate.png',
           'speaker name plate (`Juesemingzi_<k>` background), red ribbon; name text drawn by the game', G_PANEL)
    img = S.canvas(240, 84, 2)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, 479, 167), 30, fill=S.rgba(S.INK))
    d.rounded_rectangle((8, 8, 471, 159), 24, outline=S.rgba(S.BRASS), width=4)
    S.save(S.reduce(img, 240, 84), 'Images/panel/level_num_plate.png',
           'case number plate behind `LevelNum` ("关卡12")', G_PANEL)
    img = S.canvas(150, 56, 2)
    ImageDraw.Draw(img).rounded_rectangle((0, 0, 299, 111), 56, fill=S.rgba(S.NIGHT, 235))
    ImageDraw.Draw(img).rounded_rectangle((5, 5, 294, 106), 50, outline=S.rgba(S.PAPER_LIGHT, 90), width=3)
    S.save(S.reduce(img, 150, 56), 'Images/panel/nandu_bg.png',
           'difficulty badge (`Nandu`) background; the label colour comes from the difficulty table', G_PANEL)
    # Title box: a paper banner with notched ends.
    w, h = 900, 130
    img = S.paper(w, h, 37)
    m = Image.new('L', (w * 2, h * 2), 0)
    ImageDraw.Draw(m).polygon([(0, 0), (w * 2, 0), (w * 2 - 70, h), (w * 2, h * 2), (0, h * 2), (70, h)], fill=255)
    img = S.apply_mask(img, m.resize((w, h), Image.LANCZOS))
    d = ImageDraw.Draw(img)
    d.line((80, 16, w - 80, 16), fill=S.rgba(S.RED, 200), width=3)
    d.line((80, h - 17, w - 80, h - 17), fill=S.rgba(S.RED, 200), width=3)
    S.save(S.shadow(img, (0, 5), 6, 120), 'Images/panel/title_box.png',
           'case title box behind `LevelTitle` (banner, 900×130 plus shadow margin)', G_PANEL)
    # Health notice (GreenTips): the usual game-health advice, a standard text.
    w, h = 720, 120
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    lines = ['抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。',
             '适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。']
    S.text(img, (w / 2, 22), '健康游戏忠告', 24, S.PAPER_LIGHT, kind='sans_bold')
    for i, line in enumerate(lines):
        S.text(img, (w / 2, 62 + i * 34), line, 22, S.PAPER_DARK, kind='sans')
    S.save(img, 'Images/panel/green_tips.png', 'health notice `GreenTips` on the start page (light text for a dark background)', G_PANEL)


# ---------------------------------------------------------------- board and cards

def make_board():
    img = S.paper(100, 100, 41, base=S.PAPER_LIGHT, vignette=0.1, stains=False)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, 99, 99), outline=S.rgba(S.INK_SOFT, 170), width=2)
    S.save(img, 'Images/board/cell.png', 'grid cell background (100×100), scale to the cell size', G_BOARD)
    hl = Image.new('RGBA', (100, 100), S.rgba(S.LAMP, 0))
    hd = ImageDraw.Draw(hl)
    for i in range(12):
        hd.rectangle((i, i, 99 - i, 99 - i), outline=S.rgba(S.BRASS_LIGHT, int(200 * (1 - i / 12))), width=1)
    hd.rectangle((12, 12, 87, 87), fill=S.rgba(S.LAMP, 70))
    S.save(hl, 'Images/board/cell_flash.png', 'cell "flash" overlay: warm glow, animate its opacity', G_BOARD)
    f = S.canvas(100, 100, 2)
    d = ImageDraw.Draw(f)
    d.rounded_rectangle((2, 2, 197, 197), 16, outline=S.rgba(S.INK), width=8)
    d.rounded_rectangle((10, 10, 189, 189), 12, outline=S.rgba(S.BRASS), width=4)
    S.save(S.reduce(f, 100, 100), 'Images/board/clue_frame.png',
           'clue header frame (`Scenes/ui/clue`), transparent centre; lay over `ClueImage`', G_BOARD)
    # Card faces, one per category, with a picture window at (20, 20)-(260, 260).
    cats = [('juese', '角色', S.NIGHT_BLUE), ('didian', '地点', (58, 72, 56)), ('wuqi', '凶器', S.RED_DARK),
            ('dongji', '动机', (92, 62, 40))]
    for key, label, col in cats:
        w, h = 280, 400
        img = S.paper(w, h, S.seed_of('card', key), vignette=0.25)
        img = S.apply_mask(img, S.rounded_mask(w, h, 18, 2))
        d = ImageDraw.Draw(img)
        d.rounded_rectangle((6, 6, w - 7, h - 7), 14, outline=S.rgba(S.INK_SOFT, 200), width=2)
        d.rectangle((18, 18, 261, 261), fill=S.rgba(S.INK))
        d.polygon([(w - 96, 0), (w, 0), (w, 96)], fill=S.rgba(col))
        S.text(img, (w - 30, 32), label[0], 26, S.PAPER_LIGHT)
        d.line((30, 300, 250, 300), fill=S.rgba(S.INK_SOFT, 110), width=1)
        img = S.apply_mask(img, S.rounded_mask(w, h, 18, 2))
        S.save(img, f'Images/board/card_{key}.png',
               f'case card face ({label}, 280×400): picture window 240×240 at (20,20); name at y≈282; lines below y 300',
               G_BOARD)
    w, h = 280, 400
    img = S.dark_surface(w, h, 42)
    img = S.apply_mask(img, S.rounded_mask(w, h, 18, 2))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((12, 12, w - 13, h - 13), 12, outline=S.rgba(S.BRASS, 200), width=3)
    d.rounded_rectangle((22, 22, w - 23, h - 23), 8, outline=S.rgba(S.BRASS, 90), width=1)
    S.text(img, (w / 2, h / 2 - 20), '谜', 96, S.BRASS)
    S.text(img, (w / 2, h / 2 + 70), 'CASE NOTES', 18, S.BRASS_DARK, kind='sans_bold', spacing=3)
    S.save(img, 'Images/board/card_back.png', 'card back (280×400), for dealing', G_BOARD)


# ---------------------------------------------------------------- backgrounds

def blinds(w, h, seed):
    """Venetian-blind light on a night wall: the noir signature."""
    base = S.dark_surface(w, h, seed, base=(46, 50, 62), deep=(18, 19, 25), vignette=0.7)
    light = Image.new('L', (w, h), 0)
    d = ImageDraw.Draw(light)
    # Slanted bands of moonlight from a window at the upper left.
    for i in range(9):
        y0 = 120 + i * 74
        d.polygon([(380, y0), (1500, y0 + 250), (1500, y0 + 250 + 40), (380, y0 + 32)], fill=120)
    # The window's cross bar and frame throw their own shadow across the slats.
    d.polygon([(930, 120), (962, 120), (962, 1000), (930, 1000)], fill=0)
    d.polygon([(380, 120 + 8 * 74 + 60), (1500, 120 + 8 * 74 + 310), (1500, 1080), (380, 1080)], fill=0)
    light = light.filter(ImageFilter.GaussianBlur(10))
    fall = np.linspace(1.0, 0.15, w)[None, :] * np.linspace(1.0, 0.5, h)[:, None]
    la = (np.asarray(light, np.float32) * fall).astype(np.uint8)
    glow = Image.new('RGBA', (w, h), (150, 160, 185, 0))
    glow.putalpha(Image.fromarray(la, 'L'))
    base.alpha_composite(glow)
    return base


def make_backgrounds():
    w, h = 1920, 1080
    img = blinds(w, h, 51)
    d = ImageDraw.Draw(img)
    # Desk edge at the bottom with warm lamp light.
    desk = S.wood(w, 260, 52)
    top = Image.new('L', (w, 260), 0)
    ImageDraw.Draw(top).rectangle((0, 0, w, 260), fill=255)
    img.alpha_composite(desk, (0, h - 260))
    d = ImageDraw.Draw(img)
    d.rectangle((0, h - 266, w, h - 258), fill=S.rgba((30, 20, 14)))
    pool = Image.new('RGBA', (w, h), S.rgba(S.LAMP, 0))
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    r = np.sqrt(((xx - 1320) / 900) ** 2 + ((yy - 1000) / 420) ** 2)
    a = np.clip(1 - r, 0, 1) ** 2 * 70
    pool.putalpha(Image.fromarray(a.astype(np.uint8), 'L'))
    img.alpha_composite(pool)
    S.save(img.convert('RGB'), 'Images/bg/bg_main.png',
           'main scene background (1920×1080): night wall with blind light, desk along the bottom 260 px', G_BG)
    # Game screen: a green baize desk under a lamp, darker at the edges.
    g = S.dark_surface(w, h, 53, base=(56, 70, 60), deep=(20, 26, 24), vignette=0.75)
    pool = Image.new('RGBA', (w, h), S.rgba(S.LAMP, 0))
    r = np.sqrt(((xx - 960) / 1100) ** 2 + ((yy - 120) / 900) ** 2)
    a = np.clip(1 - r, 0, 1) ** 1.6 * 60
    pool.putalpha(Image.fromarray(a.astype(np.uint8), 'L'))
    g.alpha_composite(pool)
    S.save(g.convert('RGB'), 'Images/bg/bg_game.png',
           'game scene background (1920×1080): baize desk, lamp light from the top centre', G_BG)


def make_all():
    make_buttons()
    make_panels()
    make_board()
    make_backgrounds()
