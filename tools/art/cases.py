"""Per-case pictures, driven by assets/Scripts/Config/LevelConfig.json.

For case n (its position in the list, which is also its id) it writes Textures/level/<n>/:
juese_<k>.png, didian_<k>.png, wuqi_<k>.png, dongji_<k>.png (four-category cases), sizhe.png and
win_juese.png. The picture of a card follows its name and description lines (keyword tables
below); anything unknown falls back to a plain emblem of its category, so a new case always
gets a full folder. Folders and files that the case list no longer needs are removed.
"""
import json
import math
import re
import shutil

from PIL import Image, ImageDraw, ImageFilter

import people
import style as S

G_CASE = 'cases'
CONFIG = S.ASSETS / 'Scripts' / 'Config' / 'LevelConfig.json'
CARD = 240

# ---------------------------------------------------------------- keyword tables (first match wins)

ROLE = [  # keywords -> (the trade's emoji, unused on the portrait; traits)
    (('养女',), '🧭', dict(female=True, coat=(60, 80, 96), neck='scarf', neck_color=(170, 60, 50), hair='ponytail', age='young')),
    (('助手',), '📓', dict(glasses='round', coat=(110, 96, 70), neck=None, hair='ponytail', age='young')),
    (('照相馆的学徒',), '📷', dict(age='young', over='apron', apron_color=(60, 56, 60), coat=(80, 70, 60), neck=None, hair='short')),
    (('照相', '摄影'), '📷', dict(glasses='monocle', coat=(60, 56, 50), neck='bow', hair='parted', facial='moustache')),
    (('账房', '会计'), '🧮', dict(age='old', glasses='reading', coat=(92, 72, 56), neck='bow', hair='parted')),
    (('茶艺', '茶铺', '茶'), '🍵', dict(coat=(120, 60, 52), neck=None, hair='bun')),
    (('送货', '伙计', '搬运'), '📦', dict(age='young', hat='cap', hat_color=(90, 80, 60), coat=(120, 104, 80), neck=None, hair='short')),
    (('旅馆老板', '老板娘'), '🏮', dict(coat=(110, 70, 50), neck=None, hair='short')),
    (('服务员',), '🛎️', dict(female=True, over='apron', coat=(60, 64, 80), neck=None, hair='bun')),
    (('厨师',), '🍳', dict(hat='chef', over='apron', apron_color=(230, 226, 218), coat=(80, 80, 84), neck=None, hair='short')),
    (('看门',), '🔑', dict(hat='cap', hat_color=(50, 50, 56), coat=(70, 66, 60), neck=None, age='old', facial='moustache')),
    (('礼帽',), '🏺', dict(hat='fedora', hat_color=(60, 50, 44), coat=(70, 60, 80), neck='tie', neck_color=(140, 110, 50), hair='parted', facial='moustache')),
    (('画商', '古董商', '古玩', '掮客', '收藏'), '🏺', dict(coat=(70, 60, 80), neck='tie', neck_color=(140, 110, 50), hair='parted', facial='moustache')),
    (('导演',), '🎬', dict(hat='beret', hat_color=(40, 36, 36), coat=(40, 40, 44), neck='scarf', neck_color=S.RED, facial='beard')),
    (('演员',), '🎭', dict(age='young', coat=(110, 50, 70), neck='pearls', hair='long', earrings=True)),
    (('灯光',), '💡', dict(coat=(50, 56, 60), neck=None, hat='cap', hat_color=(40, 40, 40), hair='short')),
    (('船长', '船主', '大副'), '⚓', dict(hat='captain', hat_color=(30, 40, 64), coat=(30, 40, 64), neck=None, facial='beard', age='mid')),
    (('鱼贩', '渔'), '🐟', dict(over='apron', apron_color=(90, 110, 120), coat=(120, 80, 60), neck=None, hair='short')),
    (('冷库', '管理员'), '❄️', dict(hat='knit', hat_color=(70, 80, 90), coat=(70, 90, 110), neck=None, facial='stubble')),
    (('研究生', '学生', '大学', '孙子'), '🎓', dict(age='young', glasses='round', coat=(70, 80, 70), neck=None, hair='messy')),
    (('实验员',), '🧪', dict(over='labcoat', coat=(40, 50, 60), shirt=(40, 50, 60), neck='turtleneck', hair='ponytail')),
    (('教授', '馆长', '鉴定'), '📜', dict(age='old', glasses='gold', coat=(70, 66, 60), neck='tie', neck_color=(60, 40, 40), hair='parted')),
    (('学徒',), '🔧', dict(age='young', over='apron', apron_color=(150, 120, 90), coat=(80, 70, 60), neck=None, hair='short')),
    (('助手',), '📓', dict(glasses='round', coat=(110, 96, 70), neck=None, hair='ponytail')),
    (('护林',), '🌲', dict(hat='straw', coat=(70, 84, 56), neck=None, facial='beard')),
    (('潜水',), '🤿', dict(coat=(30, 50, 70), shirt=(30, 50, 70), neck='turtleneck', hair='short')),
    (('新娘',), '💐', dict(female=True, hat='veil', coat=(236, 232, 226), shirt=(246, 244, 240), neck='pearls', hair='long')),
    (('打捞', '公司老板', '老板', '西装'), '💼', dict(coat=(40, 40, 48), neck='tie', neck_color=S.RED, hair='parted')),
    (('未婚夫', '银行', '职员'), '🏦', dict(age='young', coat=(50, 56, 70), neck='tie', neck_color=(60, 80, 120), hair='parted', glasses='round')),
    (('滑雪', '教练'), '⛷️', dict(hat='knit', hat_color=S.RED, coat=(40, 90, 120), neck=None, hair='short')),
    (('医生', '外科'), '🩺', dict(over='labcoat', coat=(60, 90, 100), shirt=(60, 90, 100), neck='turtleneck', hair='bob')),
    (('缆车', '操作员'), '🚡', dict(hat='helmet', hat_color=(200, 150, 50), coat=(60, 70, 80), neck=None, facial='moustache', age='old')),
    (('合伙',), '📈', dict(coat=(60, 50, 60), neck='scarf', neck_color=(150, 120, 60), hair='bob')),
    (('侄子', '赌'), '🎲', dict(age='young', coat=(90, 60, 50), neck=None, hair='messy', facial='stubble')),
    (('科长', '港务', '公文'), '💼', dict(glasses='round', coat=(50, 56, 66), neck='tie', neck_color=(90, 40, 40), hair='parted')),
    (('画家',), '🎨', dict(hat='beret', hat_color=(120, 40, 40), coat=(90, 84, 70), neck='scarf', neck_color=(60, 90, 110), hair='long')),
]

PLACE = [
    (('酒馆',), '🍺'), (('摄影棚',), '📸'), (('灯光控制', '控制室'), '🎛️'), (('船长室', '海图'), '🗺️'), (('钟楼顶',), '⚙️'),
    (('前厅', '前台', '前店'), '🛎️'), (('后厨', '厨'), '🍳'), (('库房', '仓库', '储藏'), '📦'), (('温泉',), '♨️'),
    (('茶室', '茶'), '🍵'), (('柴房', '木柴'), '🪵'), (('化妆',), '💄'), (('侧幕', '舞台', '幕'), '🎭'),
    (('灯光控制', '控制室'), '🎛️'), (('冷库',), '❄️'), (('码头', '栈桥'), '⚓'), (('鱼市',), '🦀', '🐟'),
    (('实验室',), '🧪'), (('办公室',), '📚'), (('内室', '会客'), '🛋️'), (('地下',), '🕯️'),
    (('钟楼顶', '齿轮'), '⚙️'), (('钟表',), '🕰️'), (('楼梯', '台阶', '铁梯'), '🪜'), (('后院', '槐树'), '🌳'),
    (('石刻', '古碑'), '🗿'), (('墓道', '遗迹'), '⚱️'), (('观星',), '🔭'), (('甲板', '桅杆'), '⛵'),
    (('船长室', '海图'), '🗺️'), (('酒馆',), '🍺'), (('礁石', '退潮'), '🪨'), (('暗房', '红灯'), '🏮'),
    (('摄影棚', '幕布'), '📸'), (('阁楼', '底片'), '🎞️'), (('机房', '绞盘'), '⚙️'), (('山顶', '小屋', '石屋'), '🛖'),
    (('雪道', '彩旗'), '🚩'), (('售票', '大厅'), '🎫'), (('灯室', '透镜'), '🔆'),
]

WEAPON = [
    (('螺丝刀',), '🪛'), (('鱼叉',), '🔱'), (('注射器', '针筒'), '💉'), (('相机背带',), '📷'), (('冰镐', '登山镐'), '⛏️'), (('钢丝',), '➰'),
    (('秤砣', '秤锤'), '@steelyard_weight'), (('秤',), '⚖️'), (('茶壶',), '🫖'), (('算盘',), '🧮'), (('浴巾', '毛巾'), '@towel'), (('绳', '缆'), '🪢'),
    (('冰锥',), '🧊'), (('冰镐', '登山镐', '镐'), '⛏️'), (('剑',), '⚔️'), (('扳手',), '🔧'), (('沙袋',), '🎒'),
    (('杀鱼刀', '裁纸刀', '刀'), '🔪'), (('金枪鱼', '鱼'), '🐟'), (('毒茶',), '🍵'), (('烧瓶',), '⚗️'),
    (('铁架',), '🏗️'), (('镇纸', '卧虎'), '🐅'), (('毒针', '针'), '📍'), (('钟摆',), '🔔'), (('螺丝刀',), '🪛'),
    (('钢丝',), '➰'), (('安眠药', '药片'), '💊'), (('石锤', '锤'), '🔨'), (('匕首',), '🗡️'), (('蘑菇',), '🍄'),
    (('锚',), '⚓'), (('鱼叉',), '🔱'), (('毒酒', '酒'), '🍾'), (('显影', '药水'), '🧴'), (('三脚架',), '@tripod'),
    (('背带',), '🎒'), (('滑雪杖',), '🎿'), (('注射器',), '💉'), (('灭火器',), '🧯'), (('望远镜',), '🔭'),
    (('渔网', '网'), '🥅'), (('船桨', '桨'), '🛶'),
]

MOTIVE = [
    (('继承',), '📜'), (('怨恨', '不肯传授'), '💢'), (('旧情', '争风吃醋', '女人'), '💔'), (('买卖', '谈崩', '生意闹翻', '合伙'), '🤝'),
    (('卖掉', '文物'), '💰'), (('署名',), '🏅'), (('假账',), '📒'), (('冤枉',), '⛓️'), (('独吞', '宝箱'), '💎'),
    (('报仇',), '⚔️'), (('海难', '真相'), '🌊'), (('身世',), '🎭'), (('保险金',), '💵'), (('勒索',), '✉️'), (('生意被抢',), '📉'),
    (('工钱',), '💴'), (('婚事',), '💍'), (('手术',), '🩺'), (('走私',), '📦'), (('打捞权', '沉船'), '🚢'), (('拆塔', '建港'), '🏗️'),
]

# Cards whose keywords would pick a picture of something else get theirs by name ('@' = drawn
# here, for objects that no emoji shows).
BY_NAME = {
    '后厨': '🍲', '冰锥': '@icepick', '沙袋': '@sandbag', '滑雪杖': '@ski_poles', '铁架台': '@retort_stand',
    '渔网': '@fishing_net', '阁楼': '@attic', '裁纸刀': '@paper_knife', '登山绳': '@climbing_rope',
    '缆绳': '@mooring_rope', '麻绳': '🪢', '相机背带': '@camera_strap', '摄影棚': '@studio_light',
    '钟摆锤': '@pendulum', '毒针': '🪡', '显影药水': '@brown_bottle',
}

FALLBACK = {'juese': '👤', 'didian': '📍', 'wuqi': '🔍', 'dongji': '❓'}

FEMALE_WORDS = ('女', '娘', '妻', '母', '姐', '妹', '婆', '夫人', '太太', '小姐', '新娘', '她')
FEMALE_NAME_CHARS = set('露秀雨丽凤玉云珊若宜心宁澜梅兰芳娟婷燕霞琳静敏莉萍红月曼')
OLD_WORDS = re.compile(r'老(?![板师])|爷|婆|叔|伯|三十年|二十年|十五年')

PALETTE = [(70, 86, 110), (96, 74, 60), (74, 96, 84), (110, 70, 70), (88, 80, 104), (104, 96, 70), (66, 92, 104)]


def matches(table, text):
    """Every picture whose keywords the text holds, best first (an entry may offer spares)."""
    out = []
    for keys, *value in table:
        if any(k in text for k in keys):
            out += [v for v in value if isinstance(v, str)]
    return out


def match(table, text, default):
    for keys, *value in table:
        if any(k in text for k in keys):
            return value[0] if len(value) == 1 else tuple(value)
    return default


def traits_for(name, line1, line2, seed_key):
    text = f'{name}|{line1}|{line2}'
    r = S.rng('person', seed_key)
    badge, t = match(ROLE, f'{line1}|{line2}|{name}', (FALLBACK['juese'], {}))
    t = dict(t)
    female = t.get('female')
    if female is None:
        female = any(w in f'{line1}{line2}' for w in FEMALE_WORDS) or any(c in FEMALE_NAME_CHARS for c in name[1:])
    t['female'] = female
    if 'age' not in t:
        t['age'] = 'old' if OLD_WORDS.search(text) else r.choice(['mid', 'mid', 'young'])
    t['skin'] = r.choice(people.SKINS)
    t.setdefault('hair_color', r.choice(people.HAIRS))
    if female:
        t.pop('facial', None)
        if t.get('hair') in (None, 'short', 'parted', 'messy', 'buzz', 'crew'):
            t['hair'] = r.choice(['bob', 'long', 'bun', 'ponytail'])
        if t.get('neck') == 'tie':
            t['neck'] = 'scarf'
    else:
        t.setdefault('hair', r.choice(['short', 'parted', 'messy']))
        if '单片眼镜' in text:
            t['glasses'] = 'monocle'
        if '老花镜' in text:
            t['glasses'] = 'reading'
    if '黝黑' in text or '很黑' in text or '晒黑' in text:
        t['skin'] = people.SKINS[4]
    return badge, t


# ---------------------------------------------------------------- drawing

def frame(img, color=S.INK, inner=S.PAPER_LIGHT):
    d = ImageDraw.Draw(img)
    w, h = img.size
    d.rectangle((0, 0, w - 1, h - 1), outline=S.rgba(color), width=3)
    d.rectangle((4, 4, w - 5, h - 5), outline=S.rgba(inner, 90), width=1)
    return img


def juese_card(c, k, e):
    name, l1, l2 = e.get('jueseName', ''), e.get('jueseSet_1', ''), e.get('jueseSet_2', '')
    badge, t = traits_for(name, l1, l2, f'{c}-{k}-{name}')
    ss = 3
    # Backdrops of one case all differ (2k mod 7 never repeats for k = 1..4), so the people tell
    # apart at the board's smallest cell. The portrait shows only the person: a badge would
    # name a place or an object, and those are cards of the case.
    colour = PALETTE[(c + 2 * k) % len(PALETTE)]
    img = people.backdrop(CARD, colour, S.seed_of(name), ss)
    people.draw_person(img, (0, CARD * ss * 0.04, CARD * ss, CARD * ss), t, framing='bust')
    img = img.resize((CARD, CARD), Image.LANCZOS)
    return frame(img), t


STEEL, WOOD, ROPE, CANVAS = S.rgba((150, 156, 166)), S.rgba((132, 92, 58)), S.rgba((190, 160, 110)), S.rgba((176, 156, 118))


def _icepick(d, k, ink, light, red, lw):
    # A wooden handle and a long thin steel spike, point down and to the left.
    d.rounded_rectangle((k * 0.58, k * 0.08, k * 0.74, k * 0.40), int(k * 0.05), fill=WOOD, outline=ink, width=lw)
    d.rectangle((k * 0.60, k * 0.38, k * 0.72, k * 0.44), fill=ink)
    d.polygon([(k * 0.62, k * 0.44), (k * 0.70, k * 0.44), (k * 0.67, k * 0.94), (k * 0.65, k * 0.94)],
              fill=STEEL, outline=ink)
    d.line((k * 0.30, k * 0.82, k * 0.46, k * 0.76), fill=light, width=lw)


def _sandbag(d, k, ink, light, red, lw):
    # A fat canvas sack tied at the neck, a few grains spilt.
    d.ellipse((k * 0.14, k * 0.34, k * 0.86, k * 0.92), fill=CANVAS, outline=ink, width=lw * 2)
    d.polygon([(k * 0.40, k * 0.36), (k * 0.60, k * 0.36), (k * 0.66, k * 0.14), (k * 0.34, k * 0.14)],
              fill=CANVAS, outline=ink)
    d.rectangle((k * 0.38, k * 0.30, k * 0.62, k * 0.36), fill=red)
    for i in range(3):
        d.line((k * (0.26 + i * 0.18), k * 0.50, k * (0.30 + i * 0.18), k * 0.80), fill=S.rgba((140, 116, 84)), width=lw)
    for x in (0.2, 0.27, 0.8):
        d.ellipse((k * x, k * 0.94, k * x + lw * 2, k * 0.94 + lw * 2), fill=ink)


def _ski_poles(d, k, ink, light, red, lw):
    # Two crossed poles, each with a grip, a strap and a basket ring near the tip.
    for x0, x1 in ((0.24, 0.70), (0.76, 0.30)):
        d.line((k * x0, k * 0.10, k * x1, k * 0.92), fill=ink, width=int(k * 0.035))
        d.rounded_rectangle((k * x0 - k * 0.05, k * 0.06, k * x0 + k * 0.05, k * 0.22), int(k * 0.03), fill=red, outline=ink, width=lw)
        bx = x0 + (x1 - x0) * 0.86
        d.ellipse((k * bx - k * 0.07, k * 0.80 - k * 0.03, k * bx + k * 0.07, k * 0.80 + k * 0.03), outline=ink, width=lw * 2)


def _retort_stand(d, k, ink, light, red, lw):
    # A heavy cast-iron base, an upright rod, a boss and a ring clamp.
    d.rounded_rectangle((k * 0.14, k * 0.80, k * 0.86, k * 0.92), int(k * 0.03), fill=ink)
    d.rectangle((k * 0.26, k * 0.10, k * 0.32, k * 0.82), fill=STEEL, outline=ink)
    d.rectangle((k * 0.22, k * 0.38, k * 0.36, k * 0.46), fill=ink)
    d.line((k * 0.36, k * 0.42, k * 0.56, k * 0.42), fill=ink, width=int(k * 0.03))
    d.ellipse((k * 0.54, k * 0.34, k * 0.80, k * 0.50), outline=ink, width=int(k * 0.03))
    for x in (0.40, 0.60, 0.74):
        d.ellipse((k * x, k * 0.84, k * x + lw * 3, k * 0.84 + lw * 3), fill=S.rgba((120, 70, 50)))


def _fishing_net(d, k, ink, light, red, lw):
    # A draped net: a cork line on top and a diamond mesh below, with two floats.
    top, bottom = k * 0.16, k * 0.90
    d.line((k * 0.10, top, k * 0.90, top), fill=ink, width=lw * 2)
    for i in range(9):
        x = k * (0.10 + i * 0.1)
        d.line((x, top, x + k * 0.18, bottom), fill=ink, width=lw)
        d.line((x, top, x - k * 0.18, bottom), fill=ink, width=lw)
    for x in (0.26, 0.66):
        d.ellipse((k * x, top - k * 0.05, k * x + k * 0.1, top + k * 0.05), fill=red, outline=ink, width=lw)


def _attic(d, k, ink, light, red, lw):
    # A roof with a small round window under the ridge and a narrow ladder up to its hatch.
    d.polygon([(k * 0.08, k * 0.56), (k * 0.50, k * 0.12), (k * 0.92, k * 0.56)], fill=WOOD, outline=ink)
    d.polygon([(k * 0.20, k * 0.56), (k * 0.50, k * 0.24), (k * 0.80, k * 0.56)], fill=S.rgba((70, 52, 40)))
    d.ellipse((k * 0.42, k * 0.32, k * 0.58, k * 0.48), fill=light, outline=ink, width=lw)
    d.line((k * 0.50, k * 0.32, k * 0.50, k * 0.48), fill=ink, width=lw)
    d.line((k * 0.42, k * 0.40, k * 0.58, k * 0.40), fill=ink, width=lw)
    for x in (0.40, 0.60):
        d.line((k * x, k * 0.56, k * x, k * 0.94), fill=ink, width=lw * 2)
    for y in (0.64, 0.74, 0.84):
        d.line((k * 0.40, k * y, k * 0.60, k * y), fill=ink, width=lw * 2)


def _paper_knife(d, k, ink, light, red, lw):
    # A slim office cutter, on the diagonal: a ridged handle and a long narrow blade with snap lines.
    d.polygon([(k * 0.06, k * 0.80), (k * 0.14, k * 0.92), (k * 0.54, k * 0.58), (k * 0.46, k * 0.46)], fill=red, outline=ink)
    for i in range(4):
        t = 0.2 + i * 0.16
        x, y = k * (0.10 + 0.40 * t), k * (0.86 - 0.34 * t)
        d.line((x - k * 0.03, y - k * 0.04, x + k * 0.03, y + k * 0.04), fill=ink, width=lw)
    d.polygon([(k * 0.46, k * 0.46), (k * 0.54, k * 0.58), (k * 0.96, k * 0.08), (k * 0.90, k * 0.06)], fill=STEEL, outline=ink)
    for i in range(4):
        t = 0.25 + i * 0.18
        x, y = k * (0.50 + 0.43 * t), k * (0.52 - 0.45 * t)
        d.line((x - k * 0.03, y - k * 0.02, x + k * 0.01, y + k * 0.04), fill=ink, width=max(1, lw // 2))


def _brown_bottle(d, k, ink, light, red, lw):
    # A brown glass chemist's bottle with a stopper and a skull-and-bones poison label.
    glass = S.rgba((112, 66, 34))
    d.rounded_rectangle((k * 0.26, k * 0.34, k * 0.74, k * 0.92), int(k * 0.08), fill=glass, outline=ink, width=lw * 2)
    d.rectangle((k * 0.40, k * 0.18, k * 0.60, k * 0.36), fill=glass, outline=ink, width=lw)
    d.rounded_rectangle((k * 0.37, k * 0.08, k * 0.63, k * 0.20), int(k * 0.03), fill=ink)
    d.rectangle((k * 0.32, k * 0.50, k * 0.68, k * 0.80), fill=light, outline=ink, width=lw)
    d.ellipse((k * 0.42, k * 0.54, k * 0.58, k * 0.68), fill=ink)
    for a, b in (((0.38, 0.70), (0.62, 0.77)), ((0.38, 0.77), (0.62, 0.70))):
        d.line((k * a[0], k * a[1], k * b[0], k * b[1]), fill=ink, width=lw * 2)
    d.line((k * 0.32, k * 0.40, k * 0.36, k * 0.86), fill=S.rgba((170, 120, 80), 160), width=lw * 2)


def _coil(d, k, color, ink, lw, cx=0.5, cy=0.52, r=0.30):
    for i in range(4):
        rr = k * (r - i * 0.05)
        d.ellipse((k * cx - rr, k * cy - rr * 0.8, k * cx + rr, k * cy + rr * 0.8), outline=ink, width=int(k * 0.05))
        d.ellipse((k * cx - rr, k * cy - rr * 0.8, k * cx + rr, k * cy + rr * 0.8), outline=color, width=int(k * 0.03))


def _climbing_rope(d, k, ink, light, red, lw):
    # A coiled red climbing rope with a steel carabiner clipped on.
    _coil(d, k, red, ink, lw)
    d.rounded_rectangle((k * 0.66, k * 0.12, k * 0.86, k * 0.42), int(k * 0.08), outline=ink, width=int(k * 0.045))
    d.rounded_rectangle((k * 0.66, k * 0.12, k * 0.86, k * 0.42), int(k * 0.08), outline=STEEL, width=int(k * 0.025))


def _mooring_rope(d, k, ink, light, red, lw):
    # A thick hawser looped round an iron bollard.
    d.rounded_rectangle((k * 0.38, k * 0.30, k * 0.62, k * 0.86), int(k * 0.06), fill=S.rgba((60, 62, 70)), outline=ink, width=lw)
    d.ellipse((k * 0.32, k * 0.22, k * 0.68, k * 0.36), fill=S.rgba((80, 84, 92)), outline=ink, width=lw)
    d.rectangle((k * 0.26, k * 0.86, k * 0.74, k * 0.94), fill=ink)
    for y in (0.46, 0.58):
        d.ellipse((k * 0.28, k * y, k * 0.72, k * y + k * 0.1), outline=ink, width=int(k * 0.05))
        d.ellipse((k * 0.28, k * y, k * 0.72, k * y + k * 0.1), outline=ROPE, width=int(k * 0.03))
    d.line((k * 0.70, k * 0.56, k * 0.96, k * 0.40), fill=ink, width=int(k * 0.05))
    d.line((k * 0.70, k * 0.56, k * 0.96, k * 0.40), fill=ROPE, width=int(k * 0.03))


def _camera_strap(d, k, ink, light, red, lw):
    # A long braided leather strap in a loose S, with a metal ring at each end.
    brown = S.rgba((120, 74, 44))
    pts = [(k * (0.16 + 0.68 * t / 20), k * (0.5 + 0.28 * __import__('math').sin(t / 20 * 6.283))) for t in range(21)]
    d.line(pts, fill=ink, width=int(k * 0.10), joint='curve')
    d.line(pts, fill=brown, width=int(k * 0.07), joint='curve')
    for i in range(0, 20, 2):
        x, y = pts[i]
        d.line((x - k * 0.02, y - k * 0.02, x + k * 0.02, y + k * 0.02), fill=S.rgba((80, 46, 26)), width=lw)
    for x, y in (pts[0], pts[-1]):
        d.ellipse((x - k * 0.06, y - k * 0.06, x + k * 0.06, y + k * 0.06), outline=ink, width=int(k * 0.03))


def _studio_light(d, k, ink, light, red, lw):
    # A studio lamp on a tripod stand under a white umbrella: the photo studio.
    d.pieslice((k * 0.12, k * 0.06, k * 0.88, k * 0.62), 180, 360, fill=light, outline=ink, width=lw * 2)
    for x in (0.22, 0.36, 0.5, 0.64, 0.78):
        d.line((k * 0.5, k * 0.34, k * x, k * 0.10 if 0.3 < x < 0.7 else k * 0.2), fill=ink, width=lw)
    d.rounded_rectangle((k * 0.42, k * 0.34, k * 0.58, k * 0.46), int(k * 0.02), fill=ink)
    d.line((k * 0.5, k * 0.46, k * 0.5, k * 0.76), fill=ink, width=int(k * 0.03))
    for x in (0.26, 0.5, 0.74):
        d.line((k * 0.5, k * 0.76, k * x, k * 0.94), fill=ink, width=int(k * 0.025))
    d.ellipse((k * 0.46, k * 0.38, k * 0.54, k * 0.44), fill=S.rgba((240, 220, 150)))


def _pendulum(d, k, ink, light, red, lw):
    # A clock pendulum: a long brass rod ending in a round brass bob.
    brass = S.rgba(S.BRASS)
    d.rectangle((k * 0.44, k * 0.06, k * 0.56, k * 0.12), fill=ink)
    d.rectangle((k * 0.48, k * 0.10, k * 0.52, k * 0.62), fill=brass, outline=ink)
    d.ellipse((k * 0.28, k * 0.56, k * 0.72, k * 0.96), fill=brass, outline=ink, width=lw * 2)
    d.ellipse((k * 0.38, k * 0.64, k * 0.52, k * 0.76), fill=S.rgba((236, 214, 160)))


IRON, IRON_LIGHT = S.rgba((70, 70, 76)), S.rgba((128, 130, 138))


def _steelyard_weight(d, k, ink, light, red, lw):
    # A cast-iron steelyard weight: a pear-shaped bob on a flat foot, a pierced knob on top with
    # an iron ring through it, and the cord's hook above.
    cx = k * 0.5
    top, bottom = 0.40, 0.86
    prof = []
    for i in range(41):
        t = i / 40
        half = 0.08 + 0.21 * math.sin(math.pi * 0.5 * min(1.0, t / 0.80)) ** 0.7
        if t > 0.86:
            half -= 0.03 * ((t - 0.86) / 0.14) ** 2
        prof.append((half, top + (bottom - top) * t))
    outline = [(cx - k * h, k * y) for h, y in prof] + [(cx + k * h, k * y) for h, y in reversed(prof)]
    # Ring and hook behind the knob.
    d.ellipse((cx - k * 0.09, k * 0.15, cx + k * 0.09, k * 0.33), outline=ink, width=int(k * 0.045))
    d.ellipse((cx - k * 0.09, k * 0.15, cx + k * 0.09, k * 0.33), outline=IRON_LIGHT, width=int(k * 0.02))
    d.arc((cx - k * 0.07, k * 0.02, cx + k * 0.07, k * 0.18), 90, 330, fill=ink, width=int(k * 0.035))
    # Knob with its hole.
    d.rounded_rectangle((cx - k * 0.07, k * 0.29, cx + k * 0.07, k * 0.43), int(k * 0.04), fill=IRON, outline=ink, width=lw)
    d.ellipse((cx - k * 0.025, k * 0.32, cx + k * 0.025, k * 0.37), fill=ink)
    d.polygon(outline, fill=IRON, outline=ink)
    d.line(outline + outline[:1], fill=ink, width=lw * 2, joint='curve')
    # Foot.
    d.rounded_rectangle((cx - k * 0.25, k * 0.84, cx + k * 0.25, k * 0.92), int(k * 0.025), fill=IRON, outline=ink, width=lw * 2)
    # A cast seam band and the shine of worn iron.
    d.line((cx - k * 0.20, k * 0.56, cx + k * 0.20, k * 0.56), fill=ink, width=lw)
    d.line((cx - k * 0.19, k * 0.58, cx + k * 0.19, k * 0.58), fill=IRON_LIGHT, width=max(1, lw // 2))
    shine = [(cx - k * h * 0.62, k * y) for h, y in prof[8:30]]
    d.line(shine, fill=IRON_LIGHT, width=int(k * 0.03), joint='curve')
    # The weight's mark, cut into the body.
    d.rectangle((cx + k * 0.02, k * 0.64, cx + k * 0.14, k * 0.76), outline=S.rgba((40, 40, 44)), width=lw)


DRAWINGS = {'icepick': _icepick, 'sandbag': _sandbag, 'ski_poles': _ski_poles, 'retort_stand': _retort_stand,
            'fishing_net': _fishing_net, 'attic': _attic, 'paper_knife': _paper_knife,
            'climbing_rope': _climbing_rope, 'mooring_rope': _mooring_rope, 'camera_strap': _camera_strap,
            'studio_light': _studio_light, 'pendulum': _pendulum, 'brown_bottle': _brown_bottle,
            'steelyard_weight': _steelyard_weight}


def drawn_icon(name, size):
    """Objects that have no emoji, drawn in the same ink-and-red manner."""
    ss = 4
    k = size * ss
    img = Image.new('RGBA', (k, k), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    ink, light, red = S.rgba(S.INK), S.rgba(S.PAPER_LIGHT), S.rgba(S.RED)
    lw = int(k * 0.02)
    if name == 'towel':
        for i, y in enumerate((0.62, 0.44, 0.26)):  # three folded towels, stacked
            box = (k * (0.12 + i * 0.03), k * y, k * (0.88 - i * 0.03), k * (y + 0.17))
            d.rounded_rectangle(box, int(k * 0.05), fill=light, outline=ink, width=lw)
            d.line((box[0] + k * 0.04, box[1] + k * 0.1, box[2] - k * 0.04, box[1] + k * 0.1), fill=red, width=lw)
            d.line((box[0] + k * 0.04, box[1] + k * 0.13, box[2] - k * 0.04, box[1] + k * 0.13), fill=red, width=lw // 2)
    elif name == 'tripod':
        top = (k * 0.5, k * 0.3)
        for fx in (0.18, 0.5, 0.82):
            d.line((top[0], top[1], k * fx, k * 0.94), fill=ink, width=int(k * 0.035))
        d.line((k * 0.5, k * 0.3, k * 0.5, k * 0.62), fill=ink, width=int(k * 0.05))
        d.rounded_rectangle((k * 0.3, k * 0.1, k * 0.7, k * 0.3), int(k * 0.03), fill=ink)
        d.ellipse((k * 0.42, k * 0.13, k * 0.58, k * 0.27), fill=S.rgba((90, 96, 110)), outline=light, width=lw)
        d.rectangle((k * 0.34, k * 0.07, k * 0.44, k * 0.1), fill=red)
    elif name in DRAWINGS:
        DRAWINGS[name](d, k, ink, light, red, lw)
    else:
        raise SystemExit(f'art: no drawing for {name}')
    return img.resize((size, size), Image.LANCZOS)


def object_card(ch, wash, seed, accent=S.RED, tag=None):
    img = S.paper(CARD, CARD, seed, base=S.mix(S.PAPER, wash, 0.18), vignette=0.45, grain=0.1, stains=False)
    icon = drawn_icon(ch[1:], 168) if ch.startswith('@') else S.emoji_ink(ch, 168, accent=accent)
    sh = S.tint(icon, (0, 0, 0), 0.35).filter(ImageFilter.GaussianBlur(4))
    S.paste_center(img, sh, CARD / 2 + 5, CARD / 2 + 9)
    S.paste_center(img, icon, CARD / 2, CARD / 2 + 2)
    if tag:
        d = ImageDraw.Draw(img)
        d.polygon([(CARD - 62, 10), (CARD - 10, 10), (CARD - 10, 44), (CARD - 62, 44), (CARD - 74, 27)], fill=S.rgba(tag[1]))
        d.ellipse((CARD - 66, 23, CARD - 58, 31), fill=S.rgba(S.PAPER_LIGHT))
        S.text(img, (CARD - 34, 27), tag[0], 20, S.PAPER_LIGHT, kind='sans_bold')
    return frame(img)


def victim_of(text):
    """The deceased's name and sex from the summary, when it says '<name>被发现' or '<name>死在'."""
    m = (re.search(r'([\u4e00-\u9fff]{2,3})(?:教授|老板|船长)?(?:就)?被(?:人)?发现', text)
         or re.search(r'([\u4e00-\u9fff]{2,3})(?:就)?死在', text))
    if not m:
        return '', '她' in text[:80]
    name = m.group(1)
    if len(name) == 3 and name[0] in '角师长家匠板主员':
        name = name[1:]
    before = text[max(0, m.start() - 4):m.start() + 1]
    female = '女' in before or any(ch in FEMALE_NAME_CHARS for ch in name[1:])
    return name, female


def sizhe(c, case):
    """The deceased's photo: a sepia bust in a white-bordered print, a mourning ribbon."""
    w, h = 360, 440
    ss = 3
    text = case.get('PreviouslyOn', '') + case.get('title', '')
    guessed, female = victim_of(text)
    victim = str(case.get('victimName') or '')
    if victim:
        female = any(ch in FEMALE_NAME_CHARS for ch in victim[1:]) or f'女主角{victim}' in text
    else:
        print(f'art: case {c} has no "victimName"; the photo is captioned from the summary')
        victim = guessed
    r = S.rng('victim', c)
    t = dict(female=female, age=r.choice(['mid', 'old', 'old']), hair=r.choice(['parted', 'short', 'bald']) if not female else 'bun',
             coat=(70, 60, 50), shirt=(200, 190, 170), neck='tie' if not female else 'pearls', neck_color=(60, 50, 44),
             skin=(190, 170, 140), hair_color=(60, 50, 40), glasses=r.choice([None, None, 'round']),
             facial=None if female else r.choice([None, 'moustache']))
    pw, ph = w - 60, h - 110
    photo = people.backdrop(pw, (120, 100, 80), c, ss).resize((pw * ss, ph * ss))
    people.draw_person(photo, (0, ph * ss * 0.06, pw * ss, ph * ss), t, framing='bust')
    photo = photo.resize((pw, ph), Image.LANCZOS).convert('L').convert('RGBA')
    sep = S.tint(photo, (112, 86, 60))
    sep = Image.blend(photo, Image.new('RGBA', photo.size, S.rgba((140, 110, 76))), 0.35)
    out = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    card = Image.new('RGBA', (w - 20, h - 20), S.rgba((238, 232, 216)))
    card.alpha_composite(sep, (20, 20))
    d = ImageDraw.Draw(card)
    d.rectangle((20, 20, 20 + pw - 1, 20 + ph - 1), outline=S.rgba((90, 80, 70)), width=2)
    # Caption line on the print's margin.
    S.text(card, ((w - 20) / 2, h - 20 - 45), victim or '死者', 30, S.INK, kind='serif')
    card = card.rotate(-2.5, Image.BICUBIC, expand=True)
    out = S.shadow(card, (3, 6), 6, 120)
    out = out.resize((w, h), Image.LANCZOS) if out.size != (w, h) else out
    d = ImageDraw.Draw(out)
    # Mourning ribbon over the upper-left corner and a red pin.
    d.polygon([(0, 70), (70, 0), (118, 0), (0, 118)], fill=S.rgba((22, 20, 22), 235))
    d.ellipse((w / 2 - 11, 6, w / 2 + 11, 28), fill=S.rgba(S.RED))
    d.ellipse((w / 2 - 5, 10, w / 2 + 1, 16), fill=S.rgba(S.RED_LIGHT))
    return out


def win_picture(c, case, culprit_img, culprit_name):
    w, h = 480, 560
    img = S.paper(w, h, 700 + c, vignette=0.4, grain=0.1, stains=False)
    d = ImageDraw.Draw(img)
    d.rectangle((10, 10, w - 11, h - 11), outline=S.rgba(S.INK_SOFT, 180), width=2)
    S.text(img, (w / 2, 52), '结 案 报 告', 36, S.INK)
    d.line((60, 86, w - 60, 86), fill=S.rgba(S.INK_SOFT, 150), width=2)
    big = culprit_img.resize((360, 360), Image.LANCZOS)
    img.alpha_composite(S.shadow(big, (4, 6), 6, 110), (w // 2 - 180 - 20, 100 - 20))
    S.text(img, (w / 2, 500), culprit_name, S.fit_size(culprit_name, w - 120, 44), S.INK)
    stamp = Image.open(S.TEXTURES / 'Images/stamp/zhenxiong.png').convert('RGBA') \
        if (S.TEXTURES / 'Images/stamp/zhenxiong.png').exists() else None
    if stamp is None:
        import ui_marks
        stamp = ui_marks.rubber_stamp(300, 150, '真凶', S.RED, 'rect', 23, sub='CULPRIT', rotation=-12)
    img.alpha_composite(stamp.resize((240, 120), Image.LANCZOS), (w - 240 - 14, 392))
    return img


def make_case(n, case):
    folder = f'level/{n}'
    made = []
    d = case.get('differentCluesNum', 3)
    juese = case.get('jueseList', []) or []
    pictures = {}
    used = set()
    for k, e in enumerate(juese, 1):
        img, _ = juese_card(n, k, e if isinstance(e, dict) else {})
        pictures[k] = img
        S.save(img, f'{folder}/juese_{k}.png', 'character card', G_CASE)
        made.append(f'juese_{k}.png')
    for key, table, wash, accent, label, colour, fields in (
            ('didian', PLACE, (90, 110, 80), S.RED, '地', (58, 72, 56), ('didianName', 'didianSet_1', 'didianSet_2')),
            ('wuqi', WEAPON, (60, 50, 46), S.RED, '凶', S.RED_DARK, ('wuqiName', 'wuqiSet_1', 'wuqiSet_2')),
            ('dongji', MOTIVE, (150, 60, 50), S.RED, '动', (92, 62, 40), ('dongjiSet_1',))):
        items = case.get(f'{key}List', []) or []
        if key == 'dongji' and d != 4:
            continue
        for k, e in enumerate(items, 1):
            e = e if isinstance(e, dict) else {}
            text = '|'.join(str(e.get(f, '')) for f in fields)
            named = BY_NAME.get(str(e.get(fields[0], '')))
            found = ([named] if named else []) + matches(table, text)
            # A case never shows the same picture on two of its cards.
            ch = next((m for m in found if m not in used), found[0] if found else FALLBACK[key])
            used.add(ch)
            if not found:
                print(f'art: case {n} {key}_{k} "{text}": no keyword matched; using the plain {key} emblem')
            img = object_card(ch, wash, S.seed_of(n, key, k), accent, (label + str(k), colour) if key != 'didian' else None)
            S.save(img, f'{folder}/{key}_{k}.png', f'{key} card', G_CASE)
            made.append(f'{key}_{k}.png')
    S.save(sizhe(n, case), f'{folder}/sizhe.png', "deceased's picture", G_CASE)
    made.append('sizhe.png')
    zx = case.get('zhengxiongList') or [1]
    ci = int(zx[0]) if zx else 1
    if ci in pictures:
        e = juese[ci - 1] if isinstance(juese[ci - 1], dict) else {}
        win = win_picture(n, case, pictures[ci], e.get('jueseName', ''))
    else:
        print(f'art: case {n}: culprit {ci} has no character card; the win picture shows no portrait')
        win = win_picture(n, case, Image.new('RGBA', (CARD, CARD), S.rgba(S.NIGHT)), '')
    S.save(win, f'{folder}/win_juese.png', 'win picture', G_CASE)
    made.append('win_juese.png')
    return made


def make_all():
    if not CONFIG.exists():
        raise SystemExit(f'art: {CONFIG} missing: no case pictures can be made')
    try:
        cases = json.loads(CONFIG.read_text(encoding='utf-8'))
    except ValueError as e:
        raise SystemExit(f'art: {CONFIG} is not valid JSON: {e}')
    if not isinstance(cases, list):
        raise SystemExit(f'art: {CONFIG} must hold a JSON array of cases')
    # Elements that are not objects are dropped by the game, and the cases behind move up.
    cases = [c for c in cases if isinstance(c, dict)]
    level_root = S.TEXTURES / 'level'
    keep = set()
    for n, case in enumerate(cases, 1):
        if case.get('id') != n:
            print(f'art: case {n} has id {case.get("id")}; pictures go to level/{n} (the case list position)')
        made = make_case(n, case)
        keep.add(str(n))
        for p in (level_root / str(n)).glob('*.png'):
            if p.name not in made:
                print(f'art: removing stale {p.relative_to(S.ASSETS)}')
                p.unlink()
    if level_root.exists():
        for p in level_root.iterdir():
            if p.is_dir() and p.name not in keep:
                print(f'art: removing folder of a case that no longer exists: {p.relative_to(S.ASSETS)}')
                shutil.rmtree(p)
    print(f'art: pictures for {len(cases)} cases')
