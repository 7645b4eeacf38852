"""The recurring cast (dialogue slots 1 to 7): portraits, speech backgrounds and name plates.

Names are read from tools/casecheck/CAST.md (the table's Code and Name columns), so a renamed
person gets a new name plate; looks follow the portrait notes there.
"""
import pathlib
import re

from PIL import Image, ImageDraw, ImageFilter

import people
import style as S

G_CAST = 'Dialogue cast (slots 1 to 7: `Lihui_<k>`, `Duihuabg_<k>`, `Juesemingzi_<k>`)'
CAST_MD = S.REPO / 'tools' / 'casecheck' / 'CAST.md'

# Each person's own colour and look, after the portrait notes.
LOOKS = {
    1: dict(colour=(44, 84, 62), t=dict(hair='messy', hair_color=(22, 20, 22), coat=(66, 68, 72), shirt=(236, 234, 228),
                                        neck='scarf', neck_color=(44, 84, 62), props=['notebook'])),
    2: dict(colour=(206, 160, 52), t=dict(female=True, hair='bob', hair_color=(40, 30, 26), glasses='round', clip=(240, 200, 60),
                                          coat=(200, 156, 60), shirt=(244, 240, 228), neck=None, props=['satchel', 'pencil_ear'],
                                          skin=people.SKINS[3])),
    3: dict(colour=(40, 56, 92), t=dict(hair='buzz', hair_color=(60, 58, 56), facial='stubble', coat=(40, 54, 86),
                                        shirt=(60, 70, 96), neck=None, props=['badge', 'thermos'], skin=people.SKINS[2])),
    4: dict(colour=(150, 186, 210), t=dict(female=True, hair='bun', hair_color=(20, 18, 22), glasses='gold', coat=(30, 30, 34),
                                           shirt=(30, 30, 34), neck='turtleneck', over='labcoat', props=['gloves_blue'])),
    5: dict(colour=(150, 118, 60), t=dict(hair='messy', hair_color=(30, 26, 24), hat='knit', hat_color=(30, 30, 32),
                                          coat=(34, 34, 38), shirt=(52, 52, 58), neck=None, props=['keys'], skin=people.SKINS[1])),
    6: dict(colour=(140, 132, 122), t=dict(age='old', hair='crew', glasses='reading', cord=True, coat=(120, 104, 90),
                                           shirt=(170, 150, 130), over='vest', vest_color=(128, 126, 120), neck=None,
                                           props=['cane'], skin=people.SKINS[2])),
    7: dict(colour=(176, 52, 44), t=dict(female=True, hair='ponytail', hair_color=(46, 32, 26), coat=(150, 134, 92),
                                         shirt=(232, 226, 214), neck=None, props=['pockets', 'lanyard', 'camera'])),
}

FALLBACK_NAMES = {1: '林述白', 2: '唐小满', 3: '周敬亭', 4: '苏槿', 5: '韩砚', 6: '葛守田', 7: '江一苇'}


def cast_names():
    names = dict(FALLBACK_NAMES)
    if not CAST_MD.exists():
        print(f'art: {CAST_MD} missing; using the built-in cast names')
        return names
    for line in CAST_MD.read_text(encoding='utf-8').splitlines():
        m = re.match(r'\|\s*(\d)\s*\|\s*`[A-Z]+`\s*\|\s*([^|(（]+)', line)
        if m:
            names[int(m.group(1))] = m.group(2).strip()
    return names


def portrait(k):
    w, h = 440, 660
    ss = 3
    img = Image.new('RGBA', (w * ss, h * ss), (0, 0, 0, 0))
    people.draw_person(img, (0, 0, w * ss, h * ss), LOOKS[k]['t'], framing='half')
    img = img.resize((w, h), Image.LANCZOS)
    # A thin ink rim holds the flat figure against any background.
    rim = S.tint(img, S.INK).filter(ImageFilter.MaxFilter(3))
    rim.alpha_composite(img)
    return rim


def speech_bg(k):
    w, h = 1500, 240
    colour = LOOKS[k]['colour']
    img = S.canvas(w, h, 1)
    base = S.paper(w, h, 200 + k, base=S.mix(S.PAPER, colour, 0.12), vignette=0.2, grain=0.12, stains=False)
    m = Image.new('L', (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, w - 1, h - 1), 26, fill=235)
    img = S.apply_mask(base, m)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, 22, h - 1), 10, fill=S.rgba(colour))
    d.rounded_rectangle((10, 10, w - 11, h - 11), 20, outline=S.rgba(S.mix(colour, S.INK, 0.4), 150), width=2)
    return img


def name_plate(k, name):
    w, h = 300, 70
    colour = LOOKS[k]['colour']
    img = S.canvas(w, h, 2)
    d = ImageDraw.Draw(img)
    d.polygon([(0, 0), (560, 0), (600, 70), (560, 140), (0, 140), (30, 70)], fill=S.rgba(S.mix(colour, S.INK, 0.25)))
    d.polygon([(12, 10), (552, 10), (586, 70), (552, 130), (12, 130), (40, 70)], outline=S.rgba(S.PAPER_LIGHT, 170))
    light = sum(colour) / 3 > 150
    S.text(img, (300, 70), name, S.fit_size(name, 420, 64, spacing=10), S.INK if light else S.PAPER_LIGHT, spacing=10)
    return S.textured(S.reduce(img, w, h), 210 + k, 0.06)


def make_all():
    names = cast_names()
    for k in range(1, 8):
        n = names[k]
        S.save(portrait(k), f'duihua/lihui_{k}.png',
               f'portrait of speaker {k} (`Lihui_{k}`): {n}; transparent, feet cut at the bottom edge', G_CAST)
        S.save(speech_bg(k), f'duihua/duihuabg_{k}.png',
               f'speech background of speaker {k} (`Duihuabg_{k}`), in {n}\'s colour; text area inset 60 px', G_CAST)
        S.save(name_plate(k, n), f'duihua/juesemingzi_{k}.png',
               f'name plate of speaker {k} (`Juesemingzi_{k}`) reading "{n}"', G_CAST)
