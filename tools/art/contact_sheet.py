#!/usr/bin/python3
"""Renders every picture of the data root into contact sheets, one PNG per folder.

Usage: tools/art/contact_sheet.py [--data-dir assets] [--out tools/art/contact] [--only SUBSTR]
Each sheet shows the pictures of one folder at up to 220 px on a checkerboard (so
transparency shows), with file name and pixel size under each.
"""
import argparse
import pathlib
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import style as S  # noqa: E402

CELL = 220
LABEL = 34
COLS = 6


def checker(w, h, a=(120, 120, 126), b=(150, 150, 156), step=12):
    img = Image.new('RGBA', (w, h), a + (255,))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step % 2) * step, w, step * 2):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=b + (255,))
    return img


def setup_pose(rig_path, root):
    import json
    rig = json.loads(rig_path.read_text(encoding='utf-8'))
    w, h = rig['size']
    img = Image.new('RGBA', (w, h), (0, 0, 0, 0))
    for slot in rig['slots']:
        part = Image.open(root / slot['image']).convert('RGBA')
        img.alpha_composite(part, (slot['x'], slot['y']))
    return img


def sheet(folder, files, root):
    cols = min(COLS, len(files))
    rows = (len(files) + cols - 1) // cols
    title_h = 40
    W, H = cols * (CELL + 10) + 10, title_h + rows * (CELL + LABEL + 10) + 10
    out = Image.new('RGBA', (W, H), (40, 38, 42, 255))
    S.text(out, (12, 22), str(folder.relative_to(root)) + f'  ({len(files)} pictures)', 20,
           (235, 225, 200), kind='sans_bold', anchor='lm')
    for i, f in enumerate(files):
        r, c = divmod(i, cols)
        x, y = 10 + c * (CELL + 10), title_h + r * (CELL + LABEL + 10)
        out.alpha_composite(checker(CELL, CELL), (x, y))
        try:
            img = setup_pose(f, root) if f.suffix == '.json' else Image.open(f).convert('RGBA')
        except OSError as e:
            S.text(out, (x + CELL / 2, y + CELL / 2), 'unreadable', 16, (255, 80, 80), kind='sans_bold')
            print(f'contact_sheet: cannot read {f}: {e}', file=sys.stderr)
            continue
        size = img.size
        k = min(CELL / img.width, CELL / img.height, 1.0)
        if k < 1:
            img = img.resize((max(1, int(img.width * k)), max(1, int(img.height * k))), Image.LANCZOS)
        out.alpha_composite(img, (x + (CELL - img.width) // 2, y + (CELL - img.height) // 2))
        S.text(out, (x + CELL / 2, y + CELL + 10), f.name, 13, (235, 225, 200), kind='sans')
        S.text(out, (x + CELL / 2, y + CELL + 26), f'{size[0]}×{size[1]}', 12, (170, 165, 150), kind='sans')
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--data-dir', default=str(S.ASSETS))
    ap.add_argument('--out', default=str(pathlib.Path(__file__).resolve().parent / 'contact'))
    ap.add_argument('--only', default='')
    args = ap.parse_args()
    root = pathlib.Path(args.data_dir)
    out_dir = pathlib.Path(args.out)
    out_dir.mkdir(parents=True, exist_ok=True)
    folders = {}
    for p in sorted(root.rglob('*.png')):
        folders.setdefault(p.parent, []).append(p)
    for p in sorted(root.rglob('rig.json')):
        folders.setdefault(p.parent, []).append(p)  # shown as the composed setup pose
    made = []
    for folder, files in sorted(folders.items()):
        rel = folder.relative_to(root)
        if args.only and args.only not in str(rel):
            continue
        name = str(rel).replace('/', '_') + '.png'
        # Level folders sort by number, not by text.
        files.sort(key=lambda p: (p.stem.rstrip('0123456789'), int(''.join(ch for ch in p.stem if ch.isdigit()) or 0)))
        sheet(folder, files, root).convert('RGB').save(out_dir / name)
        made.append(name)
    print(f'contact_sheet: {len(made)} sheets in {out_dir}')


if __name__ == '__main__':
    main()
