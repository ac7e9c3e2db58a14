#!/usr/bin/python3
"""Reads an organised-data workbook with python3-xlrd, independently of the program, for the
module tests: the default periods, the values of expressions over the statements, and
variants of the workbook written with python3-xlwt.

  workbookvalues.py periods WORKBOOK
      {"periods": [...]}: the three period names of 资产负债表, descending as the program
      lists them (by their GBK bytes).
  workbookvalues.py values WORKBOOK < expressions.json
      evaluates a JSON list of Python expressions; prints a JSON list of numbers (null, with
      the reason in "errors", where one fails). In the expressions, bs(item, p), pl(item, p)
      and cf(item, p) read 资产负债表, 利润表 and 现金流量表 for period p (1 the analysis period,
      2 and 3 the reference periods) through tools/itemvalue.py; an item the sheet lacks, or an
      empty cell, reads 0, as the engine reads it. "numbers" lists every number the workbook
      holds.
  workbookvalues.py variant WORKBOOK OUT [--zero ITEM,ITEM...] [--all-zero] [--negate ITEM,ITEM...]
                                         [--scale ITEM=FACTOR,...]
      writes a copy with the named items (or every value) set to 0 in every period, the items
      given to --scale multiplied by their factor, and those of --negate turned into their
      negatives (a loss-making company).
"""
import json
import os
import sys

import xlrd
import xlwt

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from itemvalue import Statements  # noqa: E402

SHEETS = {'bs': '资产负债表', 'pl': '利润表', 'cf': '现金流量表'}


def read_book(path):
    book = xlrd.open_workbook(path)
    sheets = {}
    for sheet in book.sheets():
        rows = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
        sheets[sheet.name] = rows
    return sheets


def periods_of(book):
    return sorted(book.periods('资产负债表')[:3], key=lambda s: s.encode('gbk'), reverse=True)


def reader(book, periods, sheet_name):
    def value(item, p):
        try:
            cell = book.value(sheet_name, item, periods[p - 1])
        except LookupError:  # an item the sheet lacks reads 0, as the engine reads it
            return 0.0
        return float(cell) if cell not in ('', None) else 0.0
    return value


def values(path, expressions):
    book = Statements(path)
    periods = periods_of(book)
    scope = {short: reader(book, periods, name) for short, name in SHEETS.items()}
    scope['abs'] = abs
    results, errors = [], []
    for expression in expressions:
        try:
            results.append(float(eval(expression, {'__builtins__': {}}, scope)))
            errors.append(None)
        except Exception as e:  # a division by zero, a mistyped name
            results.append(None)
            errors.append('%s: %s' % (expression, e))
    numbers = sorted({abs(v) for rows in read_book(path).values() for row in rows[1:] for v in row[1:]
                      if isinstance(v, float)})
    return {'periods': periods, 'values': results, 'errors': errors, 'numbers': numbers}


def variant(path, out, zero_items, all_zero, factors=None):
    factors = factors or {}
    sheets = read_book(path)
    book = xlwt.Workbook(encoding='utf-8')
    for name, rows in sheets.items():
        sheet = book.add_sheet(name)
        for r, row in enumerate(rows):
            for c, v in enumerate(row):
                if r > 0 and c > 0 and isinstance(v, float) and (all_zero or str(row[0]).strip() in zero_items):
                    v = 0
                if r > 0 and c > 0 and isinstance(v, float) and str(row[0]).strip() in factors:
                    v = v * factors[str(row[0]).strip()]
                if v != '':
                    sheet.write(r, c, v)
    book.save(out)


def main(argv):
    if argv[1] == 'periods':
        print(json.dumps({'periods': periods_of(Statements(argv[2]))}, ensure_ascii=False))
    elif argv[1] == 'values':
        print(json.dumps(values(argv[2], json.load(sys.stdin)), ensure_ascii=False))
    elif argv[1] == 'variant':
        zero_items = set()
        if '--zero' in argv:
            zero_items = set(argv[argv.index('--zero') + 1].split(','))
        factors = {}
        if '--scale' in argv:
            for pair in argv[argv.index('--scale') + 1].split(','):
                item, factor = pair.rsplit('=', 1)
                factors[item] = float(factor)
        if '--negate' in argv:
            for item in argv[argv.index('--negate') + 1].split(','):
                factors[item] = -factors.get(item, 1.0)
        variant(argv[2], argv[3], zero_items, '--all-zero' in argv, factors)
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
