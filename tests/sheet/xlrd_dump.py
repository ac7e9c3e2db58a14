#!/usr/bin/python3
"""Prints what python3-xlrd reads from a workbook, for the writer tests: one line per sheet
("sheet", name, rows, hidden columns), then one per cell (A1 name, xlrd type, value, formula
text as xlrd decompiles it from the FORMULA record, fill colour index). Tab-separated, UTF-8."""
import struct
import sys

import xlrd
from xlrd import compdoc, formula

# xlrd's decompiler forgets to pass the formula's own cell for relative 3-D areas
# (tArea3d); the 2-D branch passes it. Supply it the same way.
_current_cell = [0, 0]
_get_cell_range_addr = formula.get_cell_range_addr

def _range_addr(data, pos, bv, reldelta, browx=None, bcolx=None):
    if browx is None:
        browx, bcolx = _current_cell
    return _get_cell_range_addr(data, pos, bv, reldelta, browx, bcolx)

formula.get_cell_range_addr = _range_addr

def formulas(book, data):
    """FORMULA records of each sheet: (sheet index, row, col) -> xlrd's text of the tokens."""
    stream = compdoc.CompDoc(data).get_named_stream('Workbook')
    # Where each sheet's BOF lies in the stream (xlrd counts from where the stream lies in
    # the file when it reads it in place).
    offsets = [p - book.base for p in book._sh_abs_posn]
    out, sheet, pos = {}, -1, 0
    while pos + 4 <= len(stream):
        rid, length = struct.unpack('<HH', stream[pos:pos + 4])
        if pos in offsets:
            sheet = offsets.index(pos)
        if rid == 0x0006:
            rec = stream[pos + 4:pos + 4 + length]
            row, col = struct.unpack('<HH', rec[0:4])
            size = struct.unpack('<H', rec[20:22])[0]
            _current_cell[:] = [row, col]
            out[(sheet, row, col)] = formula.decompile_formula(
                book, rec[22:22 + size], size, formula.FMLA_TYPE_CELL, row, col)
        pos += 4 + length
    return out

def main(path):
    data = open(path, 'rb').read()
    book = xlrd.open_workbook(file_contents=data, formatting_info=True)
    texts = formulas(book, data)
    lines = []
    for si, sheet in enumerate(book.sheets()):
        hidden = sorted(c for c, info in sheet.colinfo_map.items() if info.hidden)
        lines.append('\t'.join(['sheet', sheet.name, str(sheet.nrows), ' '.join(map(str, hidden))]))
        for r in range(sheet.nrows):
            for c in range(sheet.row_len(r)):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                xf = book.xf_list[cell.xf_index]
                fill = xf.background.pattern_colour_index if xf.background.fill_pattern else 64
                value = repr(cell.value) if cell.ctype == xlrd.XL_CELL_NUMBER else str(cell.value)
                name = xlrd.formula.cellname(r, c)
                lines.append('\t'.join([name, str(cell.ctype), value, texts.get((si, r, c), ''), str(fill)]))
    sys.stdout.buffer.write(('\n'.join(lines) + '\n').encode('utf-8'))

main(sys.argv[1])
