// Files written by programs of others, made at test time from one table: Python's csv module
// and the spreadsheet converter of Gnumeric (ssconvert) write it as delimited text, .xls, .xlsx
// and .ods, and the grid must read back every cell as the table holds it. A writer that is not
// installed (scripts/setup installs them) skips its cases.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <utility>

#include "platform/codepage.h"
#include "platform/fileutils.h"
#include "tests/extgrid/support.h"

namespace {

// The table in UTF-8, a line break as the writers take it (LF); numbers are written as
// numbers where the format has them.
struct Value {
  const char8_t* text;
  bool number = false;
};

const std::vector<std::vector<Value>> kTable = {
    {{u8"Nazwa"}, {u8"Cena"}, {u8"Kod"}, {u8"Opis"}},
    {{u8"Zażółć gęślą jaźń"}, {u8"12.5", true}, {u8"5901234123457"}, {u8"  A  B   C"}},
    {{u8"ŹDŹBŁO ĄĘĆŃÓŚŻ"}, {u8"0.07", true}, {u8"5901234123457", true}, {u8"dwie\nlinie"}},
    {{u8"tab"}, {u8"3,75"}, {u8"0012345678905"}, {u8"a\tb\t\tc"}},
    {{u8"pusty"}, {u8""}, {u8""}, {u8"koniec  "}},
    {{u8"cudzysłów \"x\"; przecinek, średnik"},
     {u8"-4.25", true},
     {u8"1"},
     {u8"trzy\nkrótkie\nlinie"}},
};

QString Utf8(const char8_t* s) {
  return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

// What the grid must hold: Windows-1250, a line break as CR LF.
std::string Expected(const Value& v) {
  std::string s = fromQ(Utf8(v.text));
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Runs a writer; false (with its output) when it fails. The writer runs in the C locale, so the
// suite's own locale does not turn its 12.5 into 12,5.
::testing::AssertionResult RunWriter(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C");
  p.setProcessEnvironment(env);
  p.start(program, args);
  if (!p.waitForStarted(-1))
    return ::testing::AssertionFailure() << "cannot start " << program.toStdString();
  p.waitForFinished(-1);
  const QByteArray out = p.readAll();
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return ::testing::AssertionFailure()
           << program.toStdString() << " failed: " << out.toStdString();
  return ::testing::AssertionSuccess();
}

// A Python string literal of UTF-8 text: every byte escaped.
std::string PyText(const char8_t* s) {
  std::string lit = "b'";
  static const char* d = "0123456789abcdef";
  for (const char8_t* p = s; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    lit += "\\x";
    lit += d[c >> 4];
    lit += d[c & 15];
  }
  return lit + "'.decode('utf-8')";
}

std::string PythonCsvScript(char delimiter) {
  std::string rows = "[";
  for (const auto& row : kTable) {
    rows += "[";
    for (const Value& v : row) rows += PyText(v.text) + ",";
    rows += "],";
  }
  rows += "]";
  return "import csv, sys\n"
         "with open(sys.argv[1], 'w', newline='', encoding='cp1250') as f:\n"
         "    csv.writer(f, delimiter='" +
         std::string(1, delimiter) + "').writerows(" + rows + ")\n";
}

// Gnumeric's own file format, which ssconvert reads and converts.
QByteArray GnumericSource() {
  QString cells;
  for (std::size_t r = 0; r < kTable.size(); ++r)
    for (std::size_t c = 0; c < kTable[r].size(); ++c) {
      const Value& v = kTable[r][c];
      if (!*v.text) continue;
      QString text = Utf8(v.text).toHtmlEscaped();
      text.replace(u'\t', QStringLiteral("&#9;")).replace(u'\n', QStringLiteral("&#10;"));
      cells += QStringLiteral("<gnm:Cell Row=\"%1\" Col=\"%2\" ValueType=\"%3\">%4</gnm:Cell>\n")
                   .arg(r)
                   .arg(c)
                   .arg(v.number ? 40 : 60)
                   .arg(text);
    }
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<gnm:Workbook xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\">\n"
             "<gnm:SheetNameIndex><gnm:SheetName>Arkusz1</gnm:SheetName></gnm:SheetNameIndex>\n"
             "<gnm:Sheets><gnm:Sheet><gnm:Name>Arkusz1</gnm:Name>\n"
             "<gnm:MaxCol>%1</gnm:MaxCol><gnm:MaxRow>%2</gnm:MaxRow><gnm:Cells>\n%3"
             "</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>\n")
      .arg(kTable.front().size() - 1)
      .arg(kTable.size() - 1)
      .arg(cells)
      .toUtf8();
}

enum class Writer { PythonCsv, Ssconvert };

struct InteropCase {
  const char* name;
  Writer writer;
  const char* file;
  char delimiter;  // delimited text: the writer's delimiter; '\0' for a workbook
};

void PrintTo(const InteropCase& c, std::ostream* os) {
  *os << c.name;
}

class Interop : public ExtGridTest, public ::testing::WithParamInterface<InteropCase> {};

TEST_P(Interop, EveryCellReadsAsWritten) {
  const InteropCase& c = GetParam();
  const QString file = QString::fromStdString(dataDir() + "/" + c.file);
  if (c.writer == Writer::PythonCsv) {
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed: no CSV written by Python";
    writeFile("write.py", PythonCsvScript(c.delimiter));
    ASSERT_TRUE(RunWriter(python, {QString::fromStdString(dataDir() + "/write.py"), file}));
  } else {
    const QString ssconvert = QStandardPaths::findExecutable("ssconvert");
    if (ssconvert.isEmpty())
      GTEST_SKIP() << "ssconvert (package gnumeric) is not installed: no files written by it";
    const QByteArray source = GnumericSource();
    writeFile("table.gnumeric",
              std::string(source.constData(), static_cast<size_t>(source.size())));
    QStringList args;
    if (c.delimiter)
      args << "--export-type=Gnumeric_stf:stf_assistant"
           << "-O" << QStringLiteral("separator=%1 charset=windows-1250").arg(QChar(c.delimiter));
    args << QString::fromStdString(dataDir() + "/table.gnumeric") << file;
    ASSERT_TRUE(RunWriter(ssconvert, args));
  }
  grid->SaveFixedCells = true;
  grid->SetColCountEx(1);  // delimited text only widens the grid
  grid->SetRowCountEx(1);
  if (c.delimiter)
    grid->LoadFromCSV(c.file);
  else
    grid->LoadFromXLS(c.file);
  ASSERT_EQ(grid->RowCount(), static_cast<int>(kTable.size()));
  ASSERT_EQ(grid->ColCount(), static_cast<int>(kTable.front().size()));
  for (std::size_t r = 0; r < kTable.size(); ++r)
    for (std::size_t col = 0; col < kTable[r].size(); ++col)
      EXPECT_EQ(grid->Cells(static_cast<int>(col), static_cast<int>(r)), Expected(kTable[r][col]))
          << "row " << r << ", column " << col;
}

INSTANTIATE_TEST_SUITE_P(
    Writers, Interop,
    ::testing::Values(
        InteropCase{"PythonCsvComma", Writer::PythonCsv, "python_comma.csv", ','},
        InteropCase{"PythonCsvSemicolon", Writer::PythonCsv, "python_semi.csv", ';'},
        InteropCase{"SsconvertCsvComma", Writer::Ssconvert, "gnumeric_comma.csv", ','},
        InteropCase{"SsconvertCsvSemicolon", Writer::Ssconvert, "gnumeric_semi.csv", ';'},
        InteropCase{"SsconvertXls", Writer::Ssconvert, "gnumeric.xls", '\0'},
        InteropCase{"SsconvertXlsx", Writer::Ssconvert, "gnumeric.xlsx", '\0'},
        InteropCase{"SsconvertOds", Writer::Ssconvert, "gnumeric.ods", '\0'}),
    [](const ::testing::TestParamInfo<InteropCase>& info) { return std::string(info.param.name); });

// Cells whose file holds more than their value: a date or a time kept as a day count with its
// format, and a comment on a cell. Each reads as the text the format shows, without the comment;
// a time gone by shows its hours past 24, and a count past the last date stays a number.
struct FormattedValue {
  const char* value;   // as Gnumeric keeps it: a day count for a date or time, else the text
  const char* format;  // the number format, nullptr for text
  const char8_t* comment;
  const char8_t* shown;
};

// One row of a workbook that counts its days from 1900 or from 1904.
struct FormattedRow {
  bool from1904;
  std::vector<FormattedValue> values;
};

const FormattedRow kFormatted1900 = {
    false,
    {
        {"Cukier", nullptr, u8"Uwaga: cena się zmienia", u8"Cukier"},
        {"45306", "yyyy-mm-dd", nullptr, u8"2024-01-15"},
        {"0.75", "hh:mm:ss", nullptr, u8"18:00:00"},
        {"45306.5", "yyyy-mm-dd hh:mm:ss", u8"Dostawa", u8"2024-01-15 12:00:00"},
        {"12.5", "0.00", nullptr, u8"12.5"},
    }};

// Times gone by, as a built-in format ([h]:mm:ss) and as a format of the file's own (.xls: see
// the ends below).
const FormattedRow kElapsed = {false,
                               {
                                   {"1.5", "[h]:mm:ss", nullptr, u8"36:00:00"},
                                   {"1.5", "[hh]:mm:ss", nullptr, u8"36:00:00"},
                                   {"0.5", "[h]:mm:ss", nullptr, u8"12:00:00"},
                               }};

// Days counted from 1904 up to the last date and one past it (.xls: see the ends below). No
// .ods: Gnumeric writes no text of a day past 9999 into it.
const FormattedRow kFormatted1904 = {
    true,
    {
        {"43844", "yyyy-mm-dd", nullptr, u8"2024-01-15"},
        {"2957003", "yyyy-mm-dd", nullptr, u8"9999-12-31"},
        {"2957004", "yyyy-mm-dd", nullptr, u8"2957004"},
        {"2957003.5", "yyyy-mm-dd hh:mm:ss", nullptr, u8"9999-12-31 12:00:00"},
    }};

// Dates and times at the ends of what a workbook holds: the 29 February 1900 that never was, past
// 28 February 2100, the last date and past it, times rounded to midnight, times gone by before
// their start. ssconvert shows each as the grid does (its minus sign is the grid's hyphen), but
// for a day that is no date, which it leaves blank and the grid keeps as its number.
const FormattedRow kEnds1900 = {
    false,
    {
        {"60", "yyyy-mm-dd", nullptr, u8"60"},
        {"73110", "yyyy-mm-dd", nullptr, u8"2100-03-01"},
        {"182988", "yyyy-mm-dd", nullptr, u8"2400-12-31"},
        {"2958465", "yyyy-mm-dd", nullptr, u8"9999-12-31"},
        {"2958466", "yyyy-mm-dd", nullptr, u8"2958466"},
        {"0.999999", "hh:mm:ss", nullptr, u8"00:00:00"},
        {"0.99998", "hh:mm:ss", nullptr, u8"23:59:58"},
        {"45306.999999", "yyyy-mm-dd hh:mm:ss", nullptr, u8"2024-01-16 00:00:00"},
        {"1.5", "[h]:mm:ss", nullptr, u8"36:00:00"},
        {"-0.5", "[h]:mm:ss", nullptr, u8"-12:00:00"},
        {"-1.75", "[h]:mm:ss", nullptr, u8"-42:00:00"},
    }};

const FormattedRow kEnds1904 = {
    true,
    {
        {"0", "yyyy-mm-dd", nullptr, u8"1904-01-01"},
        {"1", "yyyy-mm-dd", nullptr, u8"1904-01-02"},
        {"2957003", "yyyy-mm-dd", nullptr, u8"9999-12-31"},
        {"2957004", "yyyy-mm-dd", nullptr, u8"2957004"},
        {"2957003.5", "yyyy-mm-dd hh:mm:ss", nullptr, u8"9999-12-31 12:00:00"},
        {"-0.25", "[hh]:mm:ss", nullptr, u8"-06:00:00"},
    }};

// The fields of one line of delimited text as ssconvert writes it: quoted when they hold a blank.
QStringList CsvFields(const QString& line) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (const QChar c : line) {
    if (c == u'"')
      quoted = !quoted;
    else if (c == u',' && !quoted)
      fields << std::exchange(field, QString());
    else
      field += c;
  }
  return fields << field;
}

QByteArray GnumericFormattedSource(const FormattedRow& row) {
  QString styles, cells, comments;
  for (std::size_t c = 0; c < row.values.size(); ++c) {
    const FormattedValue& v = row.values[c];
    if (v.format)
      styles += QStringLiteral(
                    "<gnm:StyleRegion startCol=\"%1\" startRow=\"0\" endCol=\"%1\" "
                    "endRow=\"0\"><gnm:Style Format=\"%2\"/></gnm:StyleRegion>\n")
                    .arg(c)
                    .arg(QString::fromLatin1(v.format));
    cells += QStringLiteral("<gnm:Cell Row=\"0\" Col=\"%1\" ValueType=\"%2\">%3</gnm:Cell>\n")
                 .arg(c)
                 .arg(v.format ? 40 : 60)
                 .arg(QString::fromLatin1(v.value));
    if (v.comment)
      comments +=
          QStringLiteral("<gnm:CellComment ObjectBound=\"%1\" Author=\"Jan\" Text=\"%2\"/>\n")
              .arg(QChar(u'A' + static_cast<char16_t>(c)) + QStringLiteral("1"))
              .arg(Utf8(v.comment).toHtmlEscaped());
  }
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<gnm:Workbook xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\">\n%5"
             "<gnm:SheetNameIndex><gnm:SheetName>Arkusz1</gnm:SheetName></gnm:SheetNameIndex>\n"
             "<gnm:Sheets><gnm:Sheet><gnm:Name>Arkusz1</gnm:Name>\n"
             "<gnm:MaxCol>%1</gnm:MaxCol><gnm:MaxRow>0</gnm:MaxRow>\n"
             "<gnm:Styles>\n%2</gnm:Styles>\n<gnm:Cells>\n%3</gnm:Cells>\n"
             "<gnm:Objects>\n%4</gnm:Objects>\n</gnm:Sheet></gnm:Sheets></gnm:Workbook>\n")
      .arg(row.values.size() - 1)
      .arg(styles, cells, comments,
           row.from1904 ? QStringLiteral("<gnm:Calculation DateConvention=\"Apple:1904\"/>\n")
                        : QString())
      .toUtf8();
}

struct FormattedCase {
  const char* name;
  const FormattedRow* row;
  const char* extension;
  bool asWriterShows = false;  // each shown text checked against ssconvert's own text of the file
  const char* exportType = nullptr;  // ssconvert's writer, when not the extension's (older .xls)
};

void PrintTo(const FormattedCase& c, std::ostream* os) {
  *os << c.name;
}

class InteropFormatted : public ExtGridTest, public ::testing::WithParamInterface<FormattedCase> {};

TEST_P(InteropFormatted, DatesShowAsDatesAndCommentsStayOut) {
  const QString ssconvert = QStandardPaths::findExecutable("ssconvert");
  if (ssconvert.isEmpty())
    GTEST_SKIP() << "ssconvert (package gnumeric) is not installed: no files written by it";
  const FormattedRow& row = *GetParam().row;
  const QByteArray source = GnumericFormattedSource(row);
  writeFile("formatted.gnumeric",
            std::string(source.constData(), static_cast<size_t>(source.size())));
  const std::string file = std::string("formatted.") + GetParam().extension;
  QStringList args;
  if (GetParam().exportType) args << QStringLiteral("--export-type=%1").arg(GetParam().exportType);
  ASSERT_TRUE(RunWriter(ssconvert, args << QString::fromStdString(dataDir() + "/formatted.gnumeric")
                                        << QString::fromStdString(dataDir() + "/" + file)));
  if (GetParam().asWriterShows) {
    ASSERT_TRUE(
        RunWriter(ssconvert, {"--export-type=Gnumeric_stf:stf_assistant", "-O", "format=preserve",
                              QString::fromStdString(dataDir() + "/" + file),
                              QString::fromStdString(dataDir() + "/shown.csv")}));
    const QStringList shown =
        CsvFields(QString::fromUtf8(QByteArray::fromStdString(readFile("shown.csv")))
                      .trimmed()
                      .replace(QChar(0x2212), u'-'));
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(row.values.size()));
    for (std::size_t c = 0; c < row.values.size(); ++c) {
      const FormattedValue& v = row.values[c];
      const QString writer = shown[static_cast<qsizetype>(c)];
      EXPECT_EQ(writer.isEmpty() ? QString::fromLatin1(v.value) : writer, Utf8(v.shown))
          << "column " << c;
    }
  }
  grid->SaveFixedCells = true;
  grid->LoadFromXLS(file);
  ASSERT_EQ(grid->RowCount(), 1);
  ASSERT_EQ(grid->ColCount(), static_cast<int>(row.values.size()));
  for (std::size_t c = 0; c < row.values.size(); ++c)
    EXPECT_EQ(grid->Cells(static_cast<int>(c), 0), fromQ(Utf8(row.values[c].shown)))
        << "column " << c;
}

INSTANTIATE_TEST_SUITE_P(Ssconvert, InteropFormatted,
                         ::testing::Values(FormattedCase{"xls", &kFormatted1900, "xls"},
                                           FormattedCase{"xlsx", &kFormatted1900, "xlsx"},
                                           FormattedCase{"ods", &kFormatted1900, "ods"},
                                           FormattedCase{"xlsxElapsed", &kElapsed, "xlsx"},
                                           FormattedCase{"odsElapsed", &kElapsed, "ods"},
                                           FormattedCase{"xlsx1904", &kFormatted1904, "xlsx"},
                                           FormattedCase{"xlsEnds", &kEnds1900, "xls", true},
                                           FormattedCase{"xlsEnds1904", &kEnds1904, "xls", true},
                                           FormattedCase{"xls95Ends1904", &kEnds1904, "xls", false,
                                                         "Gnumeric_Excel:excel_biff7"},
                                           FormattedCase{"xlsxEnds", &kEnds1900, "xlsx", true}),
                         [](const ::testing::TestParamInfo<FormattedCase>& info) {
                           return std::string(info.param.name);
                         });

// The same ends written by a second writer, Python's xlwt, from the dates, times and times gone
// by of Python itself; each cell must read as Python writes that value as text. Two workbooks: days
// counted from 1900 and from 1904.
constexpr const char* kXlwtScript = R"(import datetime as dt, sys, xlwt

def clock(seconds):
    s = abs(round(seconds))
    return ('-' if seconds < 0 else '') + '%02d:%02d:%02d' % (s // 3600, s // 60 % 60, s % 60)

D, T, DT, H = 'YYYY-MM-DD', 'hh:mm:ss', 'YYYY-MM-DD hh:mm:ss', '[h]:mm:ss'
books = {
    'xlwt1900': (False, [(dt.date(2100, 3, 1), D), (dt.date(2400, 12, 31), D),
                         (dt.date(9999, 12, 31), D), (dt.datetime(9999, 12, 31, 23, 59, 59), DT),
                         (dt.date(1900, 3, 1), D), (dt.time(23, 59, 59), T),
                         (dt.datetime(2024, 1, 15, 23, 59, 59), DT), (dt.timedelta(hours=36), H),
                         (dt.timedelta(hours=-12), H), (dt.timedelta(days=-1, hours=-18), H)]),
    'xlwt1904': (True, [(dt.date(1904, 1, 1), D), (dt.date(1904, 1, 2), D),
                        (dt.date(9999, 12, 31), D), (dt.datetime(9999, 12, 31, 12, 0, 0), DT),
                        (dt.timedelta(hours=-6), H)]),
}
for name, (from1904, cells) in books.items():
    book = xlwt.Workbook()
    book.dates_1904 = from1904
    sheet = book.add_sheet('Arkusz1')
    texts = []
    for col, (value, code) in enumerate(cells):
        style = xlwt.easyxf(num_format_str=code)
        if isinstance(value, dt.timedelta):
            sheet.write(0, col, value.total_seconds() / 86400, style)
            texts.append(clock(value.total_seconds()))
        else:
            sheet.write(0, col, value, style)
            texts.append(value.isoformat(' ') if isinstance(value, dt.datetime)
                         else value.isoformat())
    book.save(sys.argv[1] + '/' + name + '.xls')
    with open(sys.argv[1] + '/' + name + '.txt', 'w') as f:
        f.write('\n'.join(texts))
)";

using InteropXlwt = ExtGridTest;

TEST_F(InteropXlwt, DatesAndTimesReadAsPythonWroteThem) {
  // The package is made for the system's Python, which may not be the first on the path.
  QString python;
  for (const QString& p : {QStandardPaths::findExecutable("python3", {"/usr/bin"}),
                           QStandardPaths::findExecutable("python3")})
    if (python.isEmpty() && !p.isEmpty() && RunWriter(p, {"-c", "import xlwt"})) python = p;
  if (python.isEmpty()) GTEST_SKIP() << "xlwt (package python3-xlwt) is not installed";
  writeFile("write_xls.py", kXlwtScript);
  ASSERT_TRUE(RunWriter(python, {QString::fromStdString(dataDir() + "/write_xls.py"),
                                 QString::fromStdString(dataDir())}));
  grid->SaveFixedCells = true;
  for (const std::string book : {"xlwt1900", "xlwt1904"}) {
    const QStringList texts =
        QString::fromUtf8(QByteArray::fromStdString(readFile(book + ".txt"))).split(u'\n');
    grid->LoadFromXLS(book + ".xls");
    ASSERT_EQ(grid->ColCount(), texts.size()) << book;
    for (int c = 0; c < grid->ColCount(); ++c)
      EXPECT_EQ(grid->Cells(c, 0), fromQ(texts[c])) << book << ", column " << c;
  }
}

}  // namespace
