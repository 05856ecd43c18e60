#pragma once
// Reading a finished XLSX back before it takes the target's name. The XLSX
// library writes every part of the package through temporary files of its
// own and does not notice when writing them fails: a full temporary folder
// gives a workbook with empty sheets, and no error. So every part must
// inflate whole and be complete XML, and each sheet's rows must be exactly
// the rows the library was given for it.

#include <QList>
#include <QString>

namespace control {

// A sheet's rows as the library stored them while they were written (the
// XML between <sheetData> and </sheetData>): their length and CRC-32.
struct SheetDigest {
  quint64 size = 0;
  quint32 crc = 0;
};

// The CRC-32 of `size` bytes, continuing `crc` (0 to start).
quint32 Crc32(quint32 crc, const char* data, qsizetype size);

// Empty when the package at `path` is whole and sheet i holds exactly the
// rows of sheets[i]; else the part that is not ("xl/worksheets/sheet1.xml").
QString IncompleteXlsxPart(const QString& path, const QList<SheetDigest>& sheets);

}  // namespace control
