"""Sprite parts and rigs of the three skeletal figures: the detective and the hand of the main
screen, the lamp of the game screen.

Each part is drawn in the figure's own space, then cropped; rig.json beside the parts says where
each part sits, which bone carries it and where that bone's pivot is, plus the looping animation
"animation" (bone rotations and offsets over time). Format in MANIFEST-notes.md.
"""
import json
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import style as S

G_FIG = 'Skeletal figures (parts; rig in rig.json beside them)'
SSF = 2


class Figure:
    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.bones = []
        self.slots = []

    def layer(self):
        return Image.new('RGBA', (self.w * SSF, self.h * SSF), (0, 0, 0, 0))

    def bone(self, name, parent, pivot):
        self.bones.append({'name': name, 'parent': parent, 'pivot': list(pivot)})

    def part(self, name, bone, img, purpose, z):
        img = img.resize((self.w, self.h), Image.LANCZOS)
        box = img.getbbox()
        if not box:
            raise SystemExit(f'art: figure {self.name}: part {name} is empty')
        crop = img.crop(box)
        rel = f'figures/{self.name}/{name}.png'
        S.save(crop, rel, purpose, G_FIG)
        self.slots.append({'name': name, 'bone': bone, 'image': f'Textures/{rel}', 'x': box[0], 'y': box[1],
                           'w': crop.width, 'h': crop.height, 'z': z})

    def write(self, animation, purpose):
        rig = {'name': self.name, 'size': [self.w, self.h],
               'note': 'positions in figure pixels, origin top-left; a slot image is placed at (x, y) in the setup '
                       'pose and moves with its bone; a bone rotates (degrees, clockwise) about its pivot, '
                       'after its parent; keys are [time_s, value] with sine easing between keys',
               'bones': self.bones, 'slots': sorted(self.slots, key=lambda s: s['z']),
               'animations': {'animation': animation}}
        path = S.TEXTURES / 'figures' / self.name / 'rig.json'
        path.write_text(json.dumps(rig, ensure_ascii=False, indent=1), encoding='utf-8')
        S._written.append({'path': f'Textures/figures/{self.name}/rig.json', 'size': [self.w, self.h],
                           'purpose': purpose, 'group': G_FIG, 'data': True})


def P(x, y):
    return (x * SSF, y * SSF)


def poly(d, pts, fill):
    d.polygon([P(*p) for p in pts], fill=fill)


# ---------------------------------------------------------------- the detective

def detective():
    f = Figure('detective', 560, 900)
    coat = S.rgba((62, 64, 70))
    coat_dark = S.rgba((44, 46, 52))
    skin = S.rgba((226, 190, 160))
    skin_d = S.rgba((190, 150, 120))
    hat_c = S.rgba((36, 36, 40))
    scarf = S.rgba((44, 84, 62))
    ink = S.rgba(S.INK)
    f.bone('root', None, (280, 880))
    f.bone('torso', 'root', (280, 700))
    f.bone('head', 'torso', (280, 300))
    f.bone('hat', 'head', (280, 170))
    f.bone('arm_upper', 'torso', (400, 360))
    f.bone('arm_lower', 'arm_upper', (430, 560))
    f.bone('scarf_tail', 'torso', (320, 330))

    # Torso: long coat from the shoulders to below the knees (cut at the bottom).
    L = f.layer()
    d = ImageDraw.Draw(L)
    poly(d, [(230, 300), (330, 300), (420, 360), (440, 560), (430, 900), (130, 900), (120, 560), (140, 360)], coat)
    poly(d, [(250, 302), (310, 302), (280, 470)], S.rgba((236, 234, 228)))
    poly(d, [(250, 302), (274, 470), (200, 420)], coat_dark)
    poly(d, [(310, 302), (286, 470), (360, 420)], coat_dark)
    d.line([P(280, 470), P(282, 900)], fill=coat_dark, width=4 * SSF)
    for y in (520, 620, 720):
        d.ellipse([P(292, y - 6), P(304, y + 6)], fill=S.rgba((30, 30, 34)))
    d.line([P(150, 380), P(136, 700)], fill=coat_dark, width=3 * SSF)  # far arm fold
    d.ellipse([P(124, 690), P(160, 730)], fill=skin_d)  # far hand
    d.rounded_rectangle([P(238, 296), P(322, 334)], 14 * SSF, fill=scarf)  # scarf knot
    f.part('torso', 'torso', L, 'detective: coat and body (setup pose)', 1)

    L = f.layer()
    d = ImageDraw.Draw(L)
    poly(d, [(300, 320), (336, 322), (344, 520), (318, 540), (304, 430)], scarf)
    poly(d, [(318, 540), (344, 520), (350, 548), (322, 556)], S.rgba((34, 66, 48)))
    f.part('scarf_tail', 'scarf_tail', L, 'detective: hanging end of the green scarf (sways)', 2)

    L = f.layer()
    d = ImageDraw.Draw(L)
    d.rectangle([P(262, 270), P(298, 310)], fill=skin_d)
    d.ellipse([P(226, 160), P(334, 296)], fill=skin)
    d.ellipse([P(218, 214), P(236, 246)], fill=skin_d)
    for ex in (262, 302):
        d.line([P(ex - 10, 232), P(ex + 10, 232)], fill=ink, width=3 * SSF)
        d.line([P(ex - 11, 219), P(ex + 11, 217)], fill=S.rgba((30, 26, 24)), width=3 * SSF)
    d.line([P(290, 240), P(294, 254), P(287, 256)], fill=skin_d, width=3 * SSF)
    d.line([P(276, 272), P(300, 271)], fill=S.rgba((150, 90, 80)), width=3 * SSF)
    for x in (232, 252, 272, 292, 316):  # messy hair below the brim
        poly(d, [(x - 12, 200), (x, 178), (x + 10, 204)], S.rgba((22, 20, 22)))
    f.part('head', 'head', L, 'detective: head (blinks are not drawn; nod it)', 3)

    L = f.layer()
    d = ImageDraw.Draw(L)
    d.ellipse([P(196, 170), P(364, 206)], fill=hat_c)
    poly(d, [(234, 186), (240, 120), (280, 130), (320, 120), (326, 186)], hat_c)
    d.rectangle([P(234, 168), P(326, 184)], fill=S.rgba((100, 30, 28)))
    f.part('hat', 'hat', L, 'detective: fedora (tips on the hat bone)', 4)

    L = f.layer()
    d = ImageDraw.Draw(L)
    d.polygon([P(*q) for q in [(370, 350), (420, 360), (450, 560), (410, 575)]], fill=coat, outline=coat_dark, width=3 * SSF)
    d.ellipse([P(400, 540), P(456, 590)], fill=coat, outline=coat_dark, width=3 * SSF)
    f.part('arm_upper', 'arm_upper', L, 'detective: near upper arm', 5)

    L = f.layer()
    d = ImageDraw.Draw(L)
    d.polygon([P(*q) for q in [(404, 552), (458, 566), (432, 420), (392, 426)]], fill=S.rgba((70, 72, 78)),
              outline=coat_dark, width=3 * SSF)  # forearm raised, a shade lighter than the coat
    d.rectangle([P(392, 418), P(432, 432)], fill=S.rgba((236, 234, 228)))  # shirt cuff
    d.ellipse([P(390, 384), P(434, 426)], fill=skin)  # hand
    d.line([P(410, 396), P(392, 336)], fill=S.rgba((90, 60, 40)), width=12 * SSF)  # handle
    lens = Image.new('RGBA', L.size, (0, 0, 0, 0))
    ImageDraw.Draw(lens).ellipse([P(330, 232), P(436, 338)], fill=(200, 220, 230, 90))
    d.ellipse([P(324, 226), P(442, 344)], outline=S.rgba(S.BRASS), width=10 * SSF)
    L.alpha_composite(lens)
    f.part('arm_lower', 'arm_lower', L, 'detective: forearm with hand and magnifying glass', 6)

    anim = {'duration': 4.0, 'loop': True, 'bones': {
        'torso': {'rotate': [[0, 0], [2, 0.8], [4, 0]]},
        'head': {'rotate': [[0, -1.5], [1.2, 2], [2.6, 2], [4, -1.5]]},
        'hat': {'rotate': [[0, 0], [3.0, 0], [3.3, -6], [3.7, 0], [4, 0]]},
        'arm_upper': {'rotate': [[0, 0], [2, -6], [4, 0]]},
        'arm_lower': {'rotate': [[0, 0], [2, -10], [4, 0]]},
        'scarf_tail': {'rotate': [[0, -3], [2, 4], [4, -3]]}}}
    f.write(anim, 'detective rig: bones root, torso, head, hat, arm_upper, arm_lower, scarf_tail; animation "animation" 4 s loop')


# ---------------------------------------------------------------- the hand with the note

def hand():
    f = Figure('hand', 760, 460)
    skin = S.rgba((226, 190, 160))
    skin_d = S.rgba((196, 156, 124))
    cuff = S.rgba((62, 64, 70))
    f.bone('root', None, (760, 360))
    f.bone('arm', 'root', (760, 330))
    f.bone('hand', 'arm', (560, 300))
    f.bone('note', 'hand', (470, 250))

    L = f.layer()
    d = ImageDraw.Draw(L)
    poly(d, [(600, 250), (760, 230), (760, 420), (610, 380)], cuff)
    poly(d, [(590, 250), (620, 246), (632, 384), (600, 384)], S.rgba((236, 234, 228)))  # shirt cuff
    f.part('sleeve', 'arm', L, 'hand: coat sleeve entering from the right', 1)

    # The note: a parchment slip; the death-cause label rides on this bone.
    L = f.layer()
    note = S.paper(420, 220, 880, vignette=0.25, stains=False)
    note = note.rotate(-4, Image.BICUBIC, expand=True)
    sh = S.tint(note, (0, 0, 0), 0.4).filter(ImageFilter.GaussianBlur(6))
    big = Image.new('RGBA', (f.w, f.h), (0, 0, 0, 0))
    big.alpha_composite(sh, (40 + 6, 70 + 10))
    big.alpha_composite(note, (40, 70))
    dd = ImageDraw.Draw(big)
    dd.line((70, 124, 430, 100), fill=S.rgba(S.RED, 200), width=3)
    S.text(big, (110, 100), '死因', 26, S.RED, kind='serif_bold')
    L = big.resize((f.w * SSF, f.h * SSF), Image.LANCZOS)
    f.part('note', 'note', L, 'hand: the note slip; put `DeathLabel` on this bone, text area x 70–440, y 130–270', 2)

    L = f.layer()
    d = ImageDraw.Draw(L)
    d.ellipse([P(460, 200), P(640, 390)], fill=skin)  # palm behind the note's edge
    for i, y in enumerate((272, 308, 344)):  # fingers curled behind, their tips below the note
        d.rounded_rectangle([P(402, y), P(540, y + 34)], 16 * SSF, fill=skin_d if i % 2 else skin)
    f.part('palm', 'hand', L, 'hand: palm and fingers behind the note', 0)

    L = f.layer()
    d = ImageDraw.Draw(L)
    d.rounded_rectangle([P(430, 186), P(566, 234)], 22 * SSF, fill=skin)  # thumb in front
    d.ellipse([P(432, 190), P(472, 230)], fill=S.rgba((236, 206, 180)))
    f.part('thumb', 'hand', L, 'hand: thumb over the note (draw above it)', 3)
    anim = {'duration': 5.0, 'loop': True, 'bones': {
        'arm': {'rotate': [[0, 0], [2.5, -2], [5, 0]], 'translate': [[0, [0, 0]], [2.5, [-8, -6]], [5, [0, 0]]]},
        'hand': {'rotate': [[0, 0], [2.5, 2.5], [5, 0]]},
        'note': {'rotate': [[0, 0], [1.25, -1], [3.75, 1], [5, 0]]}}}
    f.write(anim, 'hand rig: bones root, arm, hand, note; animation "animation" 5 s loop')


# ---------------------------------------------------------------- the lamp

def lamp():
    f = Figure('lamp', 520, 900)
    f.bone('root', None, (260, 0))
    f.bone('cord', 'root', (260, 0))
    f.bone('shade', 'cord', (260, 300))

    L = f.layer()
    d = ImageDraw.Draw(L)
    d.line([P(260, 0), P(260, 306)], fill=S.rgba((20, 20, 22)), width=4 * SSF)
    f.part('cord', 'cord', L, 'lamp: cord from the ceiling', 0)

    # Light cone and glow: soft, additive-looking, under the shade.
    cone = Image.new('L', (f.w, f.h), 0)
    ImageDraw.Draw(cone).polygon([(200, 380), (320, 380), (520, 900), (0, 900)], fill=255)
    yy = np.linspace(0, 1, f.h, dtype=np.float32)[:, None]
    fade = np.clip(1.15 - yy * 1.05, 0, 1) * 0.28
    a = (np.asarray(cone.filter(ImageFilter.GaussianBlur(24)), np.float32) * fade).astype(np.uint8)
    c = Image.new('RGBA', (f.w, f.h), S.rgba(S.LAMP))
    c.putalpha(Image.fromarray(a, 'L'))
    f.part('cone', 'shade', c.resize((f.w * SSF, f.h * SSF)), 'lamp: light cone (translucent; draw below the board, or additive)', 1)

    g = Image.new('RGBA', (f.w, f.h), S.rgba(S.LAMP, 0))
    ImageDraw.Draw(g).ellipse((170, 320, 350, 460), fill=S.rgba(S.LAMP, 150))
    g = g.filter(ImageFilter.GaussianBlur(26))
    f.part('glow', 'shade', g.resize((f.w * SSF, f.h * SSF)), 'lamp: glow around the bulb (pulse its opacity)', 2)

    L = f.layer()
    d = ImageDraw.Draw(L)
    d.rounded_rectangle([P(246, 296), P(274, 320)], 4 * SSF, fill=S.rgba((60, 50, 30)))
    poly(d, [(236, 318), (284, 318), (380, 400), (140, 400)], S.rgba((38, 70, 54)))
    poly(d, [(240, 322), (262, 322), (190, 396), (152, 396)], S.rgba((58, 98, 76)))  # sheen
    d.rectangle([P(140, 396), P(380, 406)], fill=S.rgba(S.BRASS))
    d.chord([P(236, 380), P(284, 428)], 0, 180, fill=S.rgba((255, 240, 200)))
    f.part('shade', 'shade', L, 'lamp: green shade with the bulb', 3)
    anim = {'duration': 6.0, 'loop': True, 'bones': {
        'cord': {'rotate': [[0, -2.5], [3, 2.5], [6, -2.5]]},
        'shade': {'rotate': [[0, 0.6], [3, -0.6], [6, 0.6]]}},
        'slots': {'glow': {'alpha': [[0, 1.0], [1.5, 0.8], [3, 1.0], [4.2, 0.75], [6, 1.0]]}}}
    f.write(anim, 'lamp rig (`Deng` in `DengNode`): bones root, cord, shade; animation "animation" 6 s loop')


def make_all():
    detective()
    hand()
    lamp()
