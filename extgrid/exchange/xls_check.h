#pragma once
// What the .xls reader library is not given: it trusts the lengths a compound file and its BIFF
// records declare (it reads past its own buffers, or asks for gigabytes), so a file whose lengths
// do not fit is refused before the library sees it.
#include <QByteArray>
#include <optional>

// False when the compound file's directory cannot be followed or names or sizes an entry beyond
// its bounds, or when a workbook stream in it cannot be followed or holds a text longer than its
// record. Anything else is left to the library. largestRange: the most places (rows x columns)
// a used range of the file declares, for which the library makes room before any cell is read.
bool XlsLengthsFit(const QByteArray& file, qint64& largestRange);

// The workbook stream of a compound file (the first of the names "Workbook" and "Book"); nothing
// when the file holds none that can be followed.
std::optional<QByteArray> XlsWorkbookStream(const QByteArray& file);
