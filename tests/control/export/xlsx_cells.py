#!/usr/bin/env python3
"""Prints the cells of an XLSX file as JSON: {"sheet name": [[cell, ...], ...]}.

An independent reader for the export tests: the zip and the sheet XML are
parsed with Python's standard library, not with the library that wrote them.
Numbers come out as numbers, strings (inline or shared) as strings.
"""
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}


def column_index(ref):
    letters = re.match(r"[A-Z]+", ref).group(0)
    n = 0
    for ch in letters:
        n = n * 26 + (ord(ch) - 64)
    return n - 1


def main(path):
    book = zipfile.ZipFile(path)
    shared = []
    if "xl/sharedStrings.xml" in book.namelist():
        for si in ET.fromstring(book.read("xl/sharedStrings.xml")).findall("m:si", NS):
            shared.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
    workbook = ET.fromstring(book.read("xl/workbook.xml"))
    rels = ET.fromstring(book.read("xl/_rels/workbook.xml.rels"))
    targets = {r.get("Id"): r.get("Target") for r in rels}
    result = {}
    for sheet in workbook.find("m:sheets", NS):
        target = targets[sheet.get("{%s}id" % NS["r"])]
        xml = ET.fromstring(book.read("xl/" + target.lstrip("/").replace("xl/", "", 1)))
        rows = []
        for row in xml.find("m:sheetData", NS):
            cells = []
            for c in row.findall("m:c", NS):
                index = column_index(c.get("r"))
                while len(cells) < index:
                    cells.append("")
                kind = c.get("t")
                if kind == "inlineStr":
                    value = "".join(t.text or "" for t in c.iter("{%s}t" % NS["m"]))
                elif kind == "s":
                    value = shared[int(c.find("m:v", NS).text)]
                else:
                    value = float(c.find("m:v", NS).text)
                cells.append(value)
            rows.append(cells)
        result[sheet.get("name")] = rows
    json.dump(result, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
