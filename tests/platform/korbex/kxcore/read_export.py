"""Prints the rows of an exported file as independent readers see them, one field after another."""

import csv
import sqlite3
import sys

import dbfread
import xlrd


def xls_rows(path):
    book = xlrd.open_workbook(path, logfile=sys.stderr)
    for row in book.sheet_by_index(0).get_rows():
        yield [
            xlrd.xldate_as_datetime(cell.value, book.datemode).date()
            if cell.ctype == xlrd.XL_CELL_DATE
            else cell.value
            for cell in row
        ]


def csv_rows(path):
    with open(path, newline="", encoding="cp1252") as file:
        yield from csv.reader(file)


def dbf_rows(path):
    table = dbfread.DBF(path)
    assert table.header.numrecords == len(table)
    yield table.field_names
    yield from (record.values() for record in table)


def sql_rows(path):
    database = sqlite3.connect(":memory:")
    with open(path, encoding="cp1252") as file:
        database.executescript(file.read())
    cursor = database.execute('select * from "table"')
    yield [column[0] for column in cursor.description]
    yield from cursor


READERS = {"xls": xls_rows, "csv": csv_rows, "dbf": dbf_rows, "sql": sql_rows}

sys.stdout.reconfigure(encoding="cp1252")
for fields in READERS[sys.argv[1][-3:]](sys.argv[1]):
    print("|".join(f"{field:g}" if isinstance(field, float) else str(field) for field in fields))
