// Workbooks read into the grid: .xlsx and .ods made here as zipped XML, and the files that no
// reader takes or that hold no such sheet.
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "platform/fileutils.h"
#include "tests/extgrid/biff_writer.h"
#include "tests/extgrid/support.h"
#include "tests/extgrid/zip_writer.h"
#include "tests/support/bounded.h"

namespace {

// Source text kept in UTF-8 whatever the program's own character set.
QByteArray Utf8(const char8_t* s) {
  // The cast keeps every byte of the UTF-8 text; QByteArray stops at the first NUL, and none of
  // the literals here hold one.
  return QByteArray(reinterpret_cast<const char*>(s));
}

// Two sheets whose workbook view makes the second sheet, "Towary", the active one, since activeTab
// counts from zero. Its cells are B2 (shared string 0), C2 (2.5), B3 (shared string 1, joined from
// the runs "Cu" and "kier") and D3, an error. The first sheet, "Ceny", holds only 9 in A1.
void MakeXlsx(const std::string& name) {
  Zip(name,
      {{"xl/workbook.xml",
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<bookViews><workbookView activeTab="1"/></bookViews>
<sheets><sheet name="Ceny" sheetId="1" r:id="rId1"/><sheet name="Towary" sheetId="2" r:id="rId2"/></sheets>
</workbook>)"},
       {"xl/_rels/workbook.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Target="worksheets/sheet2.xml"/></Relationships>)"},
       {"xl/sharedStrings.xml",
        Utf8(u8R"(<sst><si><t>Mąka</t></si><si><r><t>Cu</t></r><r><t>kier</t></r></si></sst>)")},
       {"xl/worksheets/sheet1.xml",
        R"(<worksheet><sheetData><row r="1"><c r="A1"><v>9</v></c></row></sheetData></worksheet>)"},
       {"xl/worksheets/sheet2.xml",
        R"(<worksheet><sheetData>
<row r="2"><c r="B2" t="s"><v>0</v></c><c r="C2"><v>2.5</v></c></row>
<row r="3"><c r="B3" t="s"><v>1</v></c><c r="D3" t="e"><v>#DIV/0!</v></c></row>
</sheetData></worksheet>)"}});
}

// One table: a text cell, then one numeric cell repeated over two columns, then two repeated rows
// of "x", then more than a million repeated empty rows. The empty rows must add nothing to the
// grid. The repeated cell's text "3,00" is there to show that its office:value is what the grid
// takes.
void MakeOds(const std::string& name) {
  Zip(name, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
             {"content.xml", Utf8(u8R"(<office:document-content
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>
<table:table table:name="Arkusz1">
 <table:table-row><table:table-cell office:value-type="string"><text:p>Łódź</text:p></table:table-cell>
  <table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="3"><text:p>3,00</text:p></table:table-cell></table:table-row>
 <table:table-row table:number-rows-repeated="2"><table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>
 <table:table-row table:number-rows-repeated="1048000"><table:table-cell/></table:table-row>
</table:table></office:spreadsheet></office:body></office:document-content>)")}});
}

using WorkbookTest = ExtGridTest;

// Cells is indexed column first, then row, as the expected values show. Loading a named sheet and
// then the active sheet each start from the used range's top-left cell.
TEST_F(WorkbookTest, XlsxSheetByNameAndTheActiveSheet) {
  MakeXlsx("book.xlsx");
  // Sheet names are matched as written; "Ceny" is the first sheet, not the active one.
  grid->LoadXLS("book.xlsx", "Ceny");
  EXPECT_EQ(grid->Cells(0, 0), "9");
  grid->LoadFromXLS("book.xlsx");  // the active sheet: its used range starts at B2
  // The expected bytes are the shared text as the grid stores it, not its UTF-8 form.
  EXPECT_EQ(grid->Cells(0, 0), "M\xB9ka");
  EXPECT_EQ(grid->Cells(1, 0), "2.5");
  EXPECT_EQ(grid->Cells(0, 1), "Cukier");
  EXPECT_EQ(grid->ColCount(), 2);  // an error value is not taken, nor its column
  EXPECT_EQ(grid->RowCount(), 2);
}

// With one fixed row and one fixed column, and SaveFixedCells off, the file's first cell lands at
// (1,1) and not at (0,0).
TEST_F(WorkbookTest, OdsRepeatedCellsAndRowsWithoutBlowingUp) {
  MakeOds("book.ods");
  grid->SaveFixedCells = false;
  grid->SetFixedRowsEx(1);
  grid->SetFixedColsEx(1);
  grid->LoadFromXLS("book.ods");
  EXPECT_EQ(grid->Cells(1, 1),
            "\xA3\xF3"
            "d\x9F");
  EXPECT_EQ(grid->Cells(2, 1), "3");
  // The two-column repeat fills columns 2 and 3 with the same value.
  EXPECT_EQ(grid->Cells(3, 1), "3");
  EXPECT_EQ(grid->Cells(1, 3), "x");
  // One fixed row plus three data rows (the text row and the two "x" rows). The long run of empty
  // rows at the end is not counted.
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->FixedRows(), 1);
}

// Each failing load must throw and leave the 3 by 3 grid and its "keep" cell as they were.
TEST_F(WorkbookTest, FilesNoReaderTakesAndMissingSheetsLeaveTheGridAlone) {
  grid->SetColCountEx(3);
  grid->SetRowCountEx(3);
  grid->setCells(1, 1, "keep");
  // Plain text under an .xls name is handed to no reader. The message expected is the one for a
  // missing Excel server.
  ASSERT_TRUE(ReplaceFileBytes("plain.xls", "just text"));
  try {
    grid->LoadFromXLS("plain.xls");
    FAIL();
  } catch (const EExtGridError& e) {
    EXPECT_EQ(std::string(e.what()), "Excel OLE server not found");
  }
  MakeXlsx("book.xlsx");
  try {
    // A sheet name the workbook lacks is reported by name.
    grid->LoadXLS("book.xlsx", "Brak");
    FAIL();
  } catch (const EExtGridError& e) {
    EXPECT_EQ(std::string(e.what()), "Excel worksheet Brak not found");
  }
  // A ZIP local-header signature followed by junk, so the file looks like a zip archive but cannot
  // be read as one.
  ASSERT_TRUE(ReplaceFileBytes("cut.xlsx", std::string("PK\x03\x04garbage", 11)));
  EXPECT_THROW(grid->LoadFromXLS("cut.xlsx"), EExtGridError);
  EXPECT_EQ(grid->Cells(1, 1), "keep");
  EXPECT_EQ(grid->ColCount(), 3);
}

// The entry's extra-field length is raised to 0xFFFF, so the entry reaches past the end of the
// central directory. The load must fail as an unopenable file, and the grid must stay as it was.
TEST_F(WorkbookTest, ADirectoryEntryRunningPastTheDirectoryIsABrokenFile) {
  grid->SetColCountEx(2);
  grid->setCells(1, 0, "keep");
  MakeXlsx("book.xlsx");
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes("book.xlsx", bytes));
  // This is the signature of the first central-directory entry. Byte 30 of that entry is the low
  // byte of the extra-field length and byte 31 its high byte.
  const std::size_t entry = bytes.find("PK\x01\x02");
  ASSERT_NE(entry, std::string::npos);
  bytes[entry + 30] = '\xFF';  // the extra field's length
  bytes[entry + 31] = '\xFF';
  ASSERT_TRUE(ReplaceFileBytes("long.xlsx", bytes));
  try {
    grid->LoadFromXLS("long.xlsx");
    FAIL();
  } catch (const EExtGridError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file long.xlsx");
  }
  EXPECT_EQ(grid->Cells(1, 0), "keep");
}

// An .ods content.xml holding the rows given, in one table.
std::vector<std::pair<QString, QByteArray>> OdsEntries(const QByteArray& rows) {
  // The table is always named "A". The rows are pasted in as given, so the caller writes whole
  // table-row elements.
  return {
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
      {"content.xml",
       R"(<office:document-content
 xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>
<table:table table:name="A">)" +
           rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}};
}

// A workbook of one sheet, "A", whose sheet data are these rows.
std::vector<std::pair<QString, QByteArray>> XlsxEntries(const QByteArray& rows) {
  // The workbook has no relationships part, no shared strings and no styles. Tests built on it
  // load anyway, so their cells use only numbers or inline text.
  return {
      {"xl/workbook.xml",
       R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}};
}

// Each text:s stands for one blank, or c blanks; text:line-break and each new text:p add "\r\n";
// text:tab adds a tab. A span's text is kept with its own blanks.
TEST_F(WorkbookTest, OdsBlanksTabsAndLineBreaksComeInAsWritten) {
  Zip("text.ods", OdsEntries(Utf8(u8R"(<table:table-row>
<table:table-cell office:value-type="string"><text:p><text:s text:c="2"/>A <text:s/>B <text:s text:c="2"/>C</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>dwie<text:line-break/>linie</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>a<text:tab/>b<text:s/></text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>pierwszy</text:p><text:p>drugi <text:span>ak<text:s text:c="3"/>apit</text:span></text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>
    wcięte   w   pliku
  </text:p></table:table-cell>
</table:table-row>)")));
  grid->LoadFromXLS("text.ods");
  // Two blanks, "A", a blank plus one text:s, "B", a blank plus two, then "C": "  A  B   C".
  EXPECT_EQ(grid->Cells(0, 0), "  A  B   C");
  EXPECT_EQ(grid->Cells(1, 0), "dwie\r\nlinie");
  EXPECT_EQ(grid->Cells(2, 0), "a\tb ");
  EXPECT_EQ(grid->Cells(3, 0), "pierwszy\r\ndrugi ak   apit");
  // White space written as characters (an indented file) is one blank between words.
  EXPECT_EQ(grid->Cells(4, 0),
            "wci\xEA"
            "te w pliku");
}

// A bare "\n" and a "\r\n" in the file both become "\r\n". A "\r\n" is not doubled into "\r\r\n".
TEST_F(WorkbookTest, XlsxLineBreaksComeInAsTheGridKeepsThem) {
  Zip("breaks.xlsx", XlsxEntries("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>dwie\nlinie\r\n"
                                 "trzy</t></is></c></row>"));
  grid->LoadFromXLS("breaks.xlsx");
  EXPECT_EQ(grid->Cells(0, 0), "dwie\r\nlinie\r\ntrzy");
}

// The cells are out of order in the file: row 2 comes before row 1, and B2 before A2. B1 is given
// twice. The handler is still called once per cell, rows in order and columns within each row.
// Only the later B1 value, 2, is reported.
TEST_F(WorkbookTest, CellsReachTheLoadHandlerRowByRowEachOnce) {
  Zip("order.xlsx", XlsxEntries(R"(<row r="2"><c r="B2"><v>4</v></c><c r="A2"><v>3</v></c></row>
<row r="1"><c r="A1"><v>1</v></c><c r="B1"><v>0</v></c><c r="B1"><v>2</v></c></row>)"));
  std::string seen;
  // The handler gets the column first, then the row, and the value by reference.
  grid->OnLoadCell = [&](TObject*, int col, int row, std::string& v) {
    seen += std::to_string(col) + std::to_string(row) + "=" + v + " ";
  };
  grid->LoadFromXLS("order.xlsx");
  EXPECT_EQ(seen, "00=1 10=2 01=3 11=4 ");
}

// Short files that name far more cells than the grid takes: refused with the grid's own error
// before their cells are kept, the grid as it was, and little memory used on the way.
struct HostileCase {
  // Used as the parameter's printed name and as the test's name.
  const char* name;
  const char* file;
  // When this is null, bytes must be set, and the file is written from its raw bytes instead of
  // zipped.
  std::vector<std::pair<QString, QByteArray>> (*entries)();  // a zipped workbook's
  std::string (*bytes)() = nullptr;                          // or the file's bytes
};

// Row 1 has A1, and rows 2 to 5000 each have one cell in XFD, the last column. The used range is
// then 16384 columns by 5000 rows, from a file of a few hundred kilobytes.
QByteArray ManyRowsAtTheLastColumn() {
  QByteArray rows = R"(<row r="1"><c r="A1"><v>1</v></c></row>)";
  for (int r = 2; r <= 5000; ++r)
    rows += QStringLiteral(R"(<row r="%1"><c r="XFD%1"><v>1</v></c></row>)").arg(r).toUtf8();
  return rows;
}

// Each file would have the grid hold billions of cells or characters. Examples: 1048576 rows times
// 16384 columns; four billion blanks in one cell; 100000 rows times 40 cells of about 1001
// characters each, near four billion characters.
const HostileCase kHostile[] = {
    {"OdsRowsTimesRepeatedCells", "rows.ods",
     [] {
       return OdsEntries(
           R"(<table:table-row table:number-rows-repeated="1048576"><table:table-cell table:number-columns-repeated="16384" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>)");
     }},
    {"OdsLongRunOfBlanks", "blanks.ods",
     [] {
       return OdsEntries(
           R"(<table:table-row><table:table-cell office:value-type="string"><text:p>a<text:s text:c="4000000000"/></text:p></table:table-cell></table:table-row>)");
     }},
    {"OdsRepeatedLongText", "text.ods",
     [] {
       return OdsEntries(
           R"(<table:table-row table:number-rows-repeated="100000"><table:table-cell table:number-columns-repeated="40" office:value-type="string"><text:p>a<text:s text:c="1000"/></text:p></table:table-cell></table:table-row>)");
     }},
    {"XlsxRowsSpreadToTheLastColumn", "spread.xlsx",
     [] { return XlsxEntries(ManyRowsAtTheLastColumn()); }},
    // The reader library makes room for every place of a used range before it reads a cell.
    {"XlsUsedRangeOfTheWholeFormat", "range.xls", nullptr,
     [] {
       // A label in the first cell and one at row 65535, column 255 spread the used range over
       // every place the format has: 65536 rows by 256 columns.
       return XlsFile({{"A",
                        {{0, 0, TBiffCell::Kind::Label, "a", 0},
                         {65535, 255, TBiffCell::Kind::Label, "b", 0}}}});
     }},
};

// gtest calls this to print a parameter, so a failure names the case rather than dumping its
// bytes.
void PrintTo(const HostileCase& h, std::ostream* os) {
  *os << h.name;
}

class WorkbookHostile : public WorkbookTest, public ::testing::WithParamInterface<HostileCase> {};

// The file is loaded into a 3 by 2 grid holding one marked cell, with memory held to 256 MiB (256
// << 20 bytes). A load that succeeds, or that throws after changing the grid, gives an answer
// other than the expected message.
TEST_P(WorkbookHostile, IsRefusedWithTheGridUnchanged) {
  const HostileCase& h = GetParam();
  if (h.entries)
    Zip(h.file, h.entries());
  else
    ASSERT_TRUE(ReplaceFileBytes(h.file, h.bytes()));
  grid->SetColCountEx(3);
  grid->SetRowCountEx(2);
  grid->setCells(2, 1, "keep");
  const std::string answer = RunWithMemoryBound(256u << 20, [&]() -> std::string {
    try {
      grid->LoadFromXLS(h.file);
      return "taken";
    } catch (const EExtGridError& e) {
      if (grid->Cells(2, 1) != "keep" || grid->ColCount() != 3 || grid->RowCount() != 2)
        return "grid changed";
      return e.what();
    }
  });
  EXPECT_EQ(answer, std::string("File ") + h.file + " is too large for the grid");
}

// Each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(Files, WorkbookHostile, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(WorkbookTest, RepeatsWithinTheBoundAreTakenWithoutDenseRows) {
  // 512 rows of 512 cells each, and one cell far to the right in a row of its own: the rows
  // between hold nothing and take nothing.
  Zip("square.ods",
      OdsEntries(
          R"(<table:table-row table:number-rows-repeated="512"><table:table-cell table:number-columns-repeated="512" office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="3000"><table:table-cell/></table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="1000"/><table:table-cell office:value-type="float" office:value="7"/></table:table-row>)"));
  const std::string answer = RunWithMemoryBound(256u << 20, [&]() -> std::string {
    grid->LoadFromXLS("square.ods");
    // 1001 columns are the 1000 repeated blanks plus the 7. 3513 rows are 512 filled, 3000 empty
    // and the last one.
    if (grid->ColCount() != 1001 || grid->RowCount() != 3513) return "size";
    // Column 512 lies just past the repeated run, so row 0 is empty there. The 7 sits in the last
    // column and the last row.
    if (grid->Cells(511, 511) != "x" || grid->Cells(512, 0) != "" || grid->Cells(1000, 3512) != "7")
      return "cells";
    return "ok";
  });
  EXPECT_EQ(answer, "ok");
}

}  // namespace
