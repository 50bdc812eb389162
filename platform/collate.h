#pragma once
// Text order of the user's locale (Polish when the locale names none), with and without case:
// the comparison behind the locale-aware sorts. Sort keys make many comparisons of the same
// texts cheap.
#include <QCollatorSortKey>
#include <string>

// Sign of a against b in the locale's order (-1, 0, 1); Windows-1250 text.
int AnsiCompareStr(const std::string& a, const std::string& b);
int AnsiCompareText(const std::string& a, const std::string& b);
// The same for wide text.
int AnsiCompareWide(const std::u16string& a, const std::u16string& b, bool caseSensitive);
// Keys whose compare() gives the same sign as the comparisons above.
QCollatorSortKey AnsiSortKey(const std::string& s, bool caseSensitive);
QCollatorSortKey AnsiSortKeyWide(const std::u16string& s, bool caseSensitive);
