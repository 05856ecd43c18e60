#!/usr/bin/env python3
"""Prints the records of a CSV file as JSON, read by Python's csv module
(RFC 4180 dialect, UTF-8 with BOM), as an independent check of the writer."""
import csv
import json
import sys

with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    json.dump([row for row in csv.reader(f, strict=True)], sys.stdout, ensure_ascii=False)
