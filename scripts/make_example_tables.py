#!/usr/bin/env python3
"""Writes the example tables of examples/: CUSTOMER.DBF with its memo file CUSTOMER.dbt and
ORDERS.DBF, dBASE III with a few records, so that Try the screen and the generated program
have something to show. Usage: make_example_tables.py [DIR] (default: examples/ beside this
script's folder)."""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'fixtures'))
from preview_tables import header  # noqa: E402  the one DBF header writer of the test tables

CUSTOMER = [('CUSTNO', 'N', 6, 0), ('NAME', 'C', 25, 0), ('STREET', 'C', 30, 0), ('CITY', 'C', 20, 0),
            ('ZIP', 'C', 5, 0), ('PHONE', 'C', 14, 0), ('BALANCE', 'N', 10, 2), ('SINCE', 'D', 8, 0),
            ('ACTIVE', 'L', 1, 0), ('NOTES', 'M', 10, 0)]
ORDERS = [('ORDERNO', 'N', 6, 0), ('CUSTNO', 'N', 6, 0), ('ODATE', 'D', 8, 0), ('ITEM', 'C', 30, 0),
          ('QTY', 'N', 4, 0), ('PRICE', 'N', 9, 2), ('PAID', 'L', 1, 0)]

CUSTOMERS = [
    (1001, 'Harbour Lights Books', '12 Quay Street', 'Bristol', '40112', '0117 555 0142', 1250.40,
     '19980312', True, 'Pays at the end of the month.\r\nAsk for Mrs Pryce.'),
    (1002, 'Northgate Hardware', '4 Mill Lane', 'Leeds', '30221', '0113 555 0190', 0.00,
     '20010905', True, ''),
    (1003, 'Alder & Sons Printers', '77 Canal Road', 'Manchester', '20415', '0161 555 0123', 312.75,
     '19950120', True, 'Invoices by post only.'),
    (1004, 'Blue Door Cafe', '1 Market Square', 'York', '10034', '01904 555 018', 48.20,
     '20120617', False, ''),
    (1005, 'Kestrel Garden Supplies', '230 High Street', 'Norwich', '50310', '01603 555 077', 2044.00,
     '20070402', True, 'Seasonal orders in March and September.'),
    (1006, 'Orchard Lane Surgery', '9 Orchard Lane', 'Exeter', '60127', '01392 555 061', 0.00,
     '20190111', True, ''),
]
ORDER_ROWS = [
    (5001, 1001, '20261104', 'Shelving, oak, 2 m', 4, 189.00, True),
    (5002, 1003, '20261109', 'Paper, A4, 80 g, 5 reams', 12, 21.50, True),
    (5003, 1001, '20261118', 'Reading lamp', 6, 34.95, False),
    (5004, 1005, '20261121', 'Seed trays, pack of 50', 20, 12.40, True),
    (5005, 1002, '20261202', 'Wood screws 4 x 40, box', 30, 3.85, True),
    (5006, 1004, '20261207', 'Coffee grinder', 1, 245.00, False),
    (5007, 1005, '20261214', 'Garden twine, 500 m', 15, 4.60, False),
    (5008, 1006, '20261220', 'Filing cabinet, 4 drawers', 2, 159.99, True),
]


def value(kind, length, decimals, v):
    if kind == 'N':
        text = (('%.*f' % (decimals, v)) if decimals else str(v)).encode('ascii')
        assert len(text) <= length, (text, length)
        return text.rjust(length)
    if kind == 'L':
        return b'T' if v else b'F'
    text = str(v).encode('ascii')
    assert len(text) <= length, (text, length)
    return text.ljust(length)


def write_table(path, fields, rows, memo_path=None):
    memo_blocks = bytearray(512)  # block 0 holds the next free block
    next_block = 1
    out = header(0x83 if memo_path else 0x03, fields, len(rows), 0)
    for row in rows:
        rec = bytearray(b' ')
        for (name, kind, length, decimals), v in zip(fields, row):
            if kind == 'M':
                if v:
                    text = v.encode('ascii') + b'\x1a\x1a'
                    blocks = (len(text) + 511) // 512
                    memo_blocks += text.ljust(blocks * 512, b'\0')
                    rec += str(next_block).rjust(length).encode('ascii')
                    next_block += blocks
                else:
                    rec += b' ' * length
            else:
                rec += value(kind, length, decimals, v)
        out += rec
    out += b'\x1a'
    with open(path, 'wb') as f:
        f.write(out)
    if memo_path:
        memo_blocks[0:4] = struct.pack('<I', next_block)
        with open(memo_path, 'wb') as f:
            f.write(memo_blocks)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'examples')
    write_table(os.path.join(folder, 'CUSTOMER.DBF'), CUSTOMER, CUSTOMERS,
                os.path.join(folder, 'CUSTOMER.dbt'))
    write_table(os.path.join(folder, 'ORDERS.DBF'), ORDERS, ORDER_ROWS)


if __name__ == '__main__':
    main()
