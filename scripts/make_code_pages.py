#!/usr/bin/env python3
"""Writes common/code_page_tables.cpp: for each code page a DBF table may name in byte 29,
the CP437 cell that shows each byte 0x80-0xFF, and whether that cell is a stand-in (CP437
has no such character: the ASCII base letter where there is one, else an inverted question
mark). Made from the code page tables of Python's codecs; run it again only to add a page."""
import sys
import unicodedata

PAGES = [437, 850, 852, 857, 860, 861, 862, 863, 865, 866, 737, 874,
         1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258,
         10000, 10006, 10007, 10029]
CODEC = {10000: 'mac_roman', 10006: 'mac_greek', 10007: 'mac_cyrillic', 10029: 'mac_latin2'}


def cell(page, byte):
    try:
        ch = bytes([byte]).decode(CODEC.get(page, 'cp%d' % page))
    except UnicodeDecodeError:
        return 0xA8, True
    try:
        return ch.encode('cp437')[0], False
    except UnicodeEncodeError:
        pass
    base = unicodedata.normalize('NFKD', ch)[:1]
    if base and ' ' < base < '\x7f':
        return ord(base), True
    return 0xA8, True


def main(path):
    out = ['// Made by scripts/make_code_pages.py from the code page tables of Python\'s codecs.',
           '#include "common/code_page_tables.h"', '', 'namespace code_pages {', '',
           'const CodePageTable kTables[] = {']
    for page in PAGES:
        cells, marks = [], [0] * 16
        for b in range(0x80, 0x100):
            c, stand = cell(page, b)
            cells.append(c)
            if stand:
                marks[(b - 0x80) // 8] |= 1 << ((b - 0x80) % 8)
        out.append('    {%d,' % page)
        out.append('     {' + ','.join('0x%02X' % c for c in cells[:64]) + ',')
        out.append('      ' + ','.join('0x%02X' % c for c in cells[64:]) + '},')
        out.append('     {' + ','.join('0x%02X' % m for m in marks) + '}},')
    out += ['};', '', 'const int kTableCount = sizeof(kTables) / sizeof(kTables[0]);', '',
            '}  // namespace code_pages', '']
    with open(path, 'w') as f:
        f.write('\n'.join(out))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'common/code_page_tables.cpp')
