#!/usr/bin/python3
"""Builds every picture of the game into assets/Textures and writes tools/art/MANIFEST.md.

Usage: tools/art/make_art.py [--only GROUP ...] [--no-compress]
Groups: marks, panels, badges, puzzles, guide, figures, cast, cases. Without --only all are built.
The cases group reads assets/Scripts/Config/LevelConfig.json, so a changed case list
regenerates its folders (and removes folders of cases that no longer exist).
A picture that cannot be made stops the run with a message naming it (exit status 1).
"""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import style as S  # noqa: E402

REGISTRY = HERE / 'manifest.json'
MANIFEST = HERE / 'MANIFEST.md'


GROUPS = {
    'marks': 'ui_marks', 'panels': 'ui_panels', 'badges': 'ui_badges', 'puzzles': 'puzzles',
    'guide': 'ui_guide', 'figures': 'figures', 'cast': 'cast', 'cases': 'cases',
}


def run_group(key):
    import importlib
    importlib.import_module(GROUPS[key]).make_all()


def compress(paths):
    """pngquant (lossy palette, only if it looks right and is smaller), then optipng."""
    have_q = shutil.which('pngquant')
    have_o = shutil.which('optipng')
    if not have_q:
        print('make_art: pngquant missing (scripts/setup-deps installs it); pictures stay uncompressed',
              file=sys.stderr)

    def one(p):
        if have_q:
            r = subprocess.run(['pngquant', '--force', '--skip-if-larger', '--strip', '--speed', '1',
                                '--quality', '60-92', '--output', str(p), str(p)],
                               capture_output=True)
            if r.returncode not in (0, 98, 99):
                raise RuntimeError(f'pngquant failed on {p}: {r.stderr.decode(errors="replace")}')
        if have_o:
            subprocess.run(['optipng', '-quiet', '-o2', '-strip', 'all', str(p)], check=True)

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as ex:
        list(ex.map(one, paths))


def write_manifest(registry):
    lines = [
        '# Art manifest',
        '',
        'Every picture under `assets/Textures/`, made by the scripts in `tools/art/` (do not edit the',
        'PNGs by hand: change the script and run `tools/art/make_art.py`). Sizes are pixels on the',
        '1920×1080 design screen; show pictures at that size (or smaller) for sharp results.',
        'Look at them all at once in `tools/art/contact/` (`tools/art/contact_sheet.py`).',
        '',
        'Palette: parchment `#E9DCBF`, ink `#241D1B`, muted red `#982823`, brass `#B58F4C`,',
        'night `#18191F`; true ✓ is dark green ink `#224A42`, quick marks pencil grey `#5C5A60`.',
        'Text colour on parchment: ink; on dark panels: parchment.',
        '',
    ]
    order = ['marks', 'panels', 'badges', 'puzzles', 'guide', 'figures', 'cast', 'cases']
    for key in order:
        entries = registry.get(key)
        if not entries:
            continue
        if key == 'cases':
            lines += cases_section(entries)
            continue
        by_group = {}
        for e in entries:
            by_group.setdefault(e['group'], []).append(e)
        for g, es in by_group.items():
            lines += [f'## {g}', '', '| File | Size | Use |', '|---|---|---|']
            for e in es:
                lines.append(f"| `{e['path']}` | {e['size'][0]}×{e['size'][1]} | {e['purpose']} |")
            lines.append('')
    extra = HERE / 'MANIFEST-notes.md'
    if extra.exists():
        lines += [extra.read_text(encoding='utf-8').rstrip(), '']
    MANIFEST.write_text('\n'.join(lines), encoding='utf-8')


def cases_section(entries):
    lines = ['## Per-case pictures (`Textures/level/<n>/`)', '',
             'Made by `tools/art/cases.py` from `assets/Scripts/Config/LevelConfig.json`; re-run after the case',
             'list changes. In every case folder:', '',
             '| File | Size | Use |', '|---|---|---|',
             '| `juese_<k>.png` | 240×240 | character card k: card picture, clue header, evidence portrait (`Juese`) |',
             '| `didian_<k>.png` | 240×240 | place card k: card picture and clue header |',
             '| `wuqi_<k>.png` | 240×240 | weapon card k: card picture and clue header |',
             '| `dongji_<k>.png` | 240×240 | motive card k (four-category cases only) |',
             '| `sizhe.png` | 360×440 | the deceased\'s photo on the main screen\'s case page |',
             '| `win_juese.png` | 480×560 | win picture (`WinNode/WinJuese`): the culprit with the "真凶" stamp |',
             '', 'Folders made:', '']
    by_case = {}
    for e in entries:
        parts = e['path'].split('/')
        by_case.setdefault(int(parts[2]), []).append(parts[3])
    for n in sorted(by_case):
        files = sorted(by_case[n])
        lines.append(f'- `level/{n}/`: ' + ', '.join(files))
    lines.append('')
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--only', nargs='*', default=None)
    ap.add_argument('--no-compress', action='store_true')
    args = ap.parse_args()
    table = GROUPS
    wanted = args.only or list(table)
    unknown = [g for g in wanted if g not in table]
    if unknown:
        print(f'make_art: unknown group(s): {" ".join(unknown)}; known: {" ".join(table)}', file=sys.stderr)
        return 2
    registry = json.loads(REGISTRY.read_text()) if REGISTRY.exists() else {}
    for key in wanted:
        S.reset()
        try:
            run_group(key)
        except SystemExit:
            raise
        except Exception as e:  # a picture that cannot be made fails the run loudly
            print(f'make_art: group "{key}" failed: {type(e).__name__}: {e}', file=sys.stderr)
            raise
        made = S.written()
        registry[key] = made
        print(f'make_art: {key}: {len(made)} pictures')
        if not args.no_compress:
            compress([S.ASSETS / e['path'] for e in made if e['path'].endswith('.png')])
    REGISTRY.write_text(json.dumps(registry, ensure_ascii=False, indent=1), encoding='utf-8')
    write_manifest(registry)
    total = sum(p.stat().st_size for p in S.TEXTURES.rglob('*.png'))
    print(f'make_art: Textures now {total / 1e6:.2f} MB')
    return 0


if __name__ == '__main__':
    sys.exit(main())
