/*
 * Compares text and builds sort keys in the user's locale order through two QCollators, one with
 * case and one without. Windows-1250 text goes through toQ and wide text through fromUtf16 first,
 * and every comparison comes out as -1, 0 or 1.
 */
#include "platform/collate.h"

#include <QCollator>
#include <QLocale>

#include "platform/codepage.h"

namespace {
QLocale sortLocale() {
  const QLocale user;
  // The program's texts are Polish: the bare C locale would put ą and ł after z.
  if (user.language() == QLocale::C) return QLocale(QLocale::Polish, QLocale::Poland);
  return user;
}

// Each collator is built once, on the first call, and reads the default locale at that moment, so
// a later change of the locale is not seen.
const QCollator& collator(bool caseSensitive) {
  static const QCollator withCase = [] {
    QCollator c(sortLocale());
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
  }();
  static const QCollator noCase = [] {
    QCollator c(sortLocale());
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return caseSensitive ? withCase : noCase;
}

// QCollator::compare may give any negative or positive number; this narrows it to the -1, 0 or 1
// the header promises.
int sign(int v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

QString wide(const std::u16string& s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

int AnsiCompareStr(const std::string& a, const std::string& b) {
  return sign(collator(true).compare(toQ(a), toQ(b)));
}

int AnsiCompareText(const std::string& a, const std::string& b) {
  return sign(collator(false).compare(toQ(a), toQ(b)));
}

int AnsiCompareWide(const std::u16string& a, const std::u16string& b, bool caseSensitive) {
  return sign(collator(caseSensitive).compare(wide(a), wide(b)));
}

QCollatorSortKey AnsiSortKey(const std::string& s, bool caseSensitive) {
  return collator(caseSensitive).sortKey(toQ(s));
}

QCollatorSortKey AnsiSortKeyWide(const std::u16string& s, bool caseSensitive) {
  return collator(caseSensitive).sortKey(wide(s));
}
