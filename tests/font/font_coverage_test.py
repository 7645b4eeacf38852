#!/usr/bin/python3
"""Fails when a shipped text (assets JSON, layouts, C++ string literals under src/) uses a
character that the shipped font does not have. Fix: run tools/font/make_font.py."""
import pathlib
import sys

from fontTools.ttLib import TTFont

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / 'tools' / 'font'))
import scan_text  # noqa: E402

FONT = REPO / 'assets' / 'Fonts' / 'NotoSansSC-CaseNotes.otf'


def main():
    if not FONT.exists():
        print(f'font missing: {FONT}; run tools/font/make_font.py')
        return 1
    cmap = TTFont(str(FONT)).getBestCmap()
    missing = {}
    texts = 0
    for path, line, text in scan_text.shipped_texts(REPO):
        texts += 1
        for ch in text:
            if scan_text.is_drawn(ch) and ord(ch) not in cmap:
                missing.setdefault(ch, f'{path.relative_to(REPO)}:{line}')
    if missing:
        for ch, where in sorted(missing.items()):
            print(f'missing glyph {ch!r} U+{ord(ch):04X}, first used at {where}')
        print(f'{len(missing)} characters are not in {FONT.name}; run tools/font/make_font.py')
        return 1
    print(f'font covers all {texts} shipped texts ({len(cmap)} glyphs mapped)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
