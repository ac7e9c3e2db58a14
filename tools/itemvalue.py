#!/usr/bin/env python3
"""Reads statement items of an organised-data workbook with xlrd, independently of Corvanta.

    python3 tools/itemvalue.py WORKBOOK SHEET ITEM [PERIOD]

prints the value of ITEM (the text in column A) on SHEET for PERIOD (a header of row 1, such
as 2025年), or one "period<TAB>value" line per period when PERIOD is left out. An empty cell
prints as an empty text. Exits with 1 and a message naming the workbook when the sheet, the
item or the period is not there.

From Python:

    import sys; sys.path.insert(0, 'tools')
    from itemvalue import Statements
    book = Statements('build/test/program/江苏澄锐精密机械股份有限公司.xls')
    book.value('利润表', '营业收入', '2025年')   # 476318600.0
"""

import sys

import xlrd


class Statements:
    """The sheets of a workbook as item -> period -> value (float, or '' for an empty cell)."""

    def __init__(self, path):
        self.path = path
        book = xlrd.open_workbook(path)
        self.sheets = {}
        self.order = {}
        for sheet in book.sheets():
            if sheet.nrows == 0:
                continue
            periods = [str(sheet.cell_value(0, c)) for c in range(1, sheet.ncols)]
            rows = {}
            names = []
            for r in range(1, sheet.nrows):
                name = str(sheet.cell_value(r, 0))
                if name in rows:
                    raise LookupError('%s: %s 的项目“%s”出现了两次' % (path, sheet.name, name))
                names.append(name)
                rows[name] = {p: sheet.cell_value(r, c + 1) for c, p in enumerate(periods) if p}
            self.sheets[sheet.name] = (periods, rows)
            self.order[sheet.name] = names

    def periods(self, sheet):
        return [p for p in self._sheet(sheet)[0] if p]

    def items(self, sheet):
        self._sheet(sheet)
        return list(self.order[sheet])

    def value(self, sheet, item, period):
        values = self._item(sheet, item)
        if period not in values:
            raise LookupError('%s: %s 没有期间“%s”' % (self.path, sheet, period))
        return values[period]

    def _sheet(self, sheet):
        if sheet not in self.sheets:
            raise LookupError('%s: 没有工作表“%s”' % (self.path, sheet))
        return self.sheets[sheet]

    def _item(self, sheet, item):
        rows = self._sheet(sheet)[1]
        if item not in rows:
            raise LookupError('%s: %s 没有项目“%s”' % (self.path, sheet, item))
        return rows[item]


def text(value):
    if isinstance(value, float):
        return repr(int(value)) if value == int(value) else repr(value)
    return str(value)


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write(__doc__.split('\n\n')[1] + '\n')
        return 2
    try:
        book = Statements(argv[1])
        if len(argv) == 5:
            print(text(book.value(argv[2], argv[3], argv[4])))
        else:
            for period in book.periods(argv[2]):
                print('%s\t%s' % (period, text(book.value(argv[2], argv[3], period))))
    except (LookupError, OSError, xlrd.XLRDError) as e:
        sys.stderr.write('%s\n' % e)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
