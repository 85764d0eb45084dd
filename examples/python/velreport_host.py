#!/usr/bin/env python3
"""Example host in Python: the same report as the C host, through ctypes.

Usage: velreport_host.py LIBRARY EXAMPLES_DIR OUTPUT_BASE  (writes OUTPUT_BASE.pdf)
"""
import ctypes
import locale
import os
import sys

FIELD_COUNT, FIELD_SIZE = 26, 255


class FieldRecord(ctypes.Structure):
    _fields_ = [("fields", (ctypes.c_char * FIELD_SIZE) * FIELD_COUNT)]


assert ctypes.sizeof(FieldRecord) == 6630


def main(library, examples, base):
    encoding = locale.getpreferredencoding(False)  # the library reads texts in the locale's encoding
    tables = []  # (name, [fields, ...]) in file order
    with open(os.path.join(examples, "records.tsv"), encoding="utf-8") as records_file:
        for line in records_file:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            name, *fields = line.split("\t")
            if not tables or tables[-1][0] != name:
                tables.append((name, []))
            tables[-1][1].append(fields)

    rows = [fields for _, records in tables for fields in records]
    buffer = (FieldRecord * len(rows))()
    for record, fields in zip(buffer, rows):
        for index, text in enumerate(fields[:FIELD_COUNT]):
            record.fields[index].value = text.encode(encoding)[: FIELD_SIZE - 1]
    counts = (ctypes.c_int * len(tables))(*[len(records) for _, records in tables])
    names = (ctypes.c_char_p * len(tables))(*[name.encode("utf-8") for name, _ in tables])
    bands = ["cover.xml", "directory.xml", "content.xml", "water.xml"]
    templates = (ctypes.c_char_p * len(bands))(
        *[os.fsencode(os.path.join(examples, "templates", band)) for band in bands])

    velreport = ctypes.CDLL(library)
    create = velreport.CreateReport_s_64
    create.restype = ctypes.c_int
    create.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_char_p), ctypes.c_int,
                       ctypes.POINTER(ctypes.c_char_p), ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    result = create(buffer, counts, names, len(tables), templates, len(bands), os.fsencode(base), 0)
    if result != 1:
        print(f"no report written (result {result})", file=sys.stderr)
        return 1
    print(f"PDF written to {base}.pdf")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
