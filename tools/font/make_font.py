#!/usr/bin/python3
"""Builds assets/Fonts/NotoSansSC-CaseNotes.otf, a subset of Noto Sans CJK SC.

The subset holds ASCII, the Chinese punctuation and full-width forms, the GB2312 level-1
characters and every character that the shipped texts use (see scan_text.py). Re-run it
whenever the case texts or the code's strings change; the font coverage test says when.

Usage: tools/font/make_font.py [--source TTC] [--out OTF]
"""
import argparse
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import scan_text  # noqa: E402

REPO = scan_text.REPO
SOURCE = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc'
COPYRIGHT = '/usr/share/doc/fonts-noto-cjk/copyright'
OUT = REPO / 'assets' / 'Fonts' / 'NotoSansSC-CaseNotes.otf'
FAMILY = 'Noto Sans SC CaseNotes'


def gb2312_level1():
    chars = []
    for row in range(0xB0, 0xD8):
        for cell in range(0xA1, 0xFF):
            try:
                chars.append(bytes([row, cell]).decode('gb2312'))
            except UnicodeDecodeError:
                pass  # row 0xD7 ends at 0xF9
    return chars


def gb2312_symbols():
    # Rows 1 to 9: punctuation, numerals, full-width forms, kana, Greek, Cyrillic, box drawing.
    chars = []
    for row in range(0xA1, 0xAA):
        for cell in range(0xA1, 0xFF):
            try:
                chars.append(bytes([row, cell]).decode('gb2312'))
            except UnicodeDecodeError:
                pass
    return chars


EXTRA = '“”‘’…—–·•《》〈〉「」『』【】〔〕（）！？，。、；：～￥·×÷±°℃№☆★○●◎◇◆□■△▲※→←↑↓✓'


def wanted_characters():
    chars = {chr(c) for c in range(0x20, 0x7f)}
    chars.update(gb2312_level1())
    chars.update(gb2312_symbols())
    chars.update(EXTRA)
    chars.update(scan_text.used_characters())
    return chars


def sc_font_index(path):
    for i, font in enumerate(TTCollection(path).fonts):
        if font['name'].getDebugName(1) == 'Noto Sans CJK SC':
            return i
    raise SystemExit(f'make_font: no "Noto Sans CJK SC" face in {path}')


def write_licence(out_dir):
    text = pathlib.Path(COPYRIGHT).read_text(encoding='utf-8').splitlines()
    start = text.index('License: SIL-1.1') + 1
    body = []
    for line in text[start:]:
        if line.startswith('License:'):
            break
        line = line[1:] if line.startswith(' ') else line
        body.append('' if line == '.' else line)
    header = [
        'NotoSansSC-CaseNotes.otf is a subset of Noto Sans CJK SC Regular',
        '(Debian package fonts-noto-cjk), made by tools/font/make_font.py.',
        'Copyright 2014-2021 Adobe (http://www.adobe.com/), with Reserved Font Name \'Source\'.',
        'Noto is a trademark of Google Inc.',
        '',
        'This Font Software is licensed under the SIL Open Font License, Version 1.1.',
        '',
    ]
    (out_dir / 'OFL.txt').write_text('\n'.join(header + body).rstrip() + '\n', encoding='utf-8')


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--source', default=SOURCE)
    ap.add_argument('--out', default=str(OUT))
    args = ap.parse_args()

    src = pathlib.Path(args.source)
    if not src.exists():
        raise SystemExit(f'make_font: source font missing: {src} (install fonts-noto-cjk)')
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)

    index = sc_font_index(str(src))
    font = TTCollection(str(src)).fonts[index]
    cmap = font.getBestCmap()
    chars = wanted_characters()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    used = scan_text.used_characters()
    missing_used = [c for c in missing if c in used]
    if missing_used:
        # Shipped text the source cannot draw: say so loudly, the coverage test will fail.
        print('make_font: the source font lacks characters used by shipped texts: '
              + ' '.join(f'{c}(U+{ord(c):04X})' for c in missing_used), file=sys.stderr)

    options = subset.Options()
    options.layout_features = ['kern', 'vert', 'vrt2', 'locl', 'halt', 'palt', 'liga']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.hinting = False  # FreeType's autohinter does as well at game sizes, and it saves space
    options.desubroutinize = False
    options.drop_tables += ['VORG', 'DSIG']
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars if ord(c) in cmap])
    sub.subset(font)

    name = font['name']
    for rec in list(name.names):
        if rec.nameID in (1, 16):
            rec.string = FAMILY
        elif rec.nameID == 4:
            rec.string = FAMILY + ' Regular'
        elif rec.nameID in (3, 6):
            rec.string = 'NotoSansSC-CaseNotes'
    font.save(str(out))
    write_licence(out.parent)
    print(f'make_font: {out.relative_to(REPO) if out.is_relative_to(REPO) else out}: '
          f'{len(chars) - len(missing)} characters, {out.stat().st_size} bytes')


if __name__ == '__main__':
    main()
