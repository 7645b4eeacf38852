"""Collects every character that the shipped texts use.

Shipped texts are all JSON files under assets/ (case list, answers, tutorial, layouts) and the
string literals of the C++ sources under src/. The font subset and the font coverage test both
use this one scanner, so they cannot disagree about what "shipped text" means.
"""
import json
import pathlib
import re

REPO = pathlib.Path(__file__).resolve().parents[2]

# A C++ string literal with an optional prefix (u8, L, u, U); raw strings are handled apart.
_LITERAL = re.compile(r'(?:u8|L|u|U)?"((?:[^"\\\n]|\\.)*)"')
_RAW = re.compile(r'(?:u8|L|u|U)?R"([^(\s]*)\((.*?)\)\1"', re.S)
_UNI_ESCAPE = re.compile(r'\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})')


def _strip_comments(code):
    # Remove comments without touching string literals: walk literals and comments together.
    out = []
    i = 0
    token = re.compile(r'(?:u8|L|u|U)?R"([^(\s]*)\(.*?\)\1"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*.*?\*/', re.S)
    for m in token.finditer(code):
        out.append(code[i:m.start()])
        text = m.group(0)
        if text.startswith('//') or text.startswith('/*'):
            out.append('\n' * text.count('\n'))
        else:
            out.append(text)
        i = m.end()
    out.append(code[i:])
    return ''.join(out)


def cpp_literals(path):
    """Yields (line number, text) of every string literal in a C++ file."""
    code = _strip_comments(path.read_text(encoding='utf-8', errors='replace'))
    spans = []
    for m in _RAW.finditer(code):
        spans.append((m.start(), m.end()))
        yield code.count('\n', 0, m.start()) + 1, m.group(2)
    for m in _LITERAL.finditer(code):
        if any(a <= m.start() < b for a, b in spans):
            continue
        text = _UNI_ESCAPE.sub(lambda e: chr(int(e.group(1) or e.group(2), 16)), m.group(1))
        yield code.count('\n', 0, m.start()) + 1, text


def _json_strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, list):
        for item in node:
            yield from _json_strings(item)
    elif isinstance(node, dict):
        for key, value in node.items():
            yield key
            yield from _json_strings(value)


def json_texts(path):
    """Yields (line number, text) of every string of a JSON file; a broken file yields its raw lines."""
    raw = path.read_text(encoding='utf-8', errors='replace')
    try:
        data = json.loads(raw)
    except ValueError:
        for n, line in enumerate(raw.splitlines(), 1):
            yield n, line
        return
    lines = raw.splitlines()
    for text in _json_strings(data):
        # Find a line for the report; the first line holding the text's first non-ASCII char.
        probe = next((c for c in text if ord(c) > 127), None)
        line = 0
        if probe:
            line = next((n for n, l in enumerate(lines, 1) if probe in l), 0)
        yield line, text


# Sources whose texts only ever reach a developer's terminal, never the game's screen.
CONSOLE_ONLY = {'src/services/save_reset.cpp'}


def shipped_files(repo=REPO):
    assets = repo / 'assets'
    for p in sorted(assets.rglob('*.json')):
        yield 'json', p
    for pattern in ('*.h', '*.hpp', '*.cpp'):
        for p in sorted((repo / 'src').rglob(pattern)):
            if p.relative_to(repo).as_posix() in CONSOLE_ONLY:
                continue
            yield 'cpp', p


def shipped_texts(repo=REPO):
    """Yields (path, line, text) for every shipped text."""
    for kind, path in shipped_files(repo):
        source = json_texts(path) if kind == 'json' else cpp_literals(path)
        for line, text in source:
            yield path, line, text


def is_drawn(ch):
    """Characters that are drawn as glyphs (control characters and escapes are not)."""
    cp = ord(ch)
    if cp < 0x20 or 0x7f <= cp < 0xa0:
        return False
    if cp in (0xfeff, 0x200b, 0x200c, 0x200d, 0xfe0f, 0xfe0e):
        return False
    return True


def used_characters(repo=REPO):
    chars = set()
    for _path, _line, text in shipped_texts(repo):
        chars.update(c for c in text if is_drawn(c))
    return chars
