// Workbooks read into the grid: .xlsx and .ods made here as zipped XML, and the files that no
// reader takes or that hold no such sheet.
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include "platform/fileutils.h"
#include "tests/extgrid/support.h"

namespace {

// Source text kept in UTF-8 whatever the program's own character set.
QByteArray Utf8(const char8_t* s) {
  return QByteArray(reinterpret_cast<const char*>(s));
}

void Zip(const std::string& name, const std::vector<std::pair<QString, QByteArray>>& entries) {
  QuaZip zip(QString::fromStdString(NativePath(name)));
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  for (const auto& [entry, data] : entries) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(entry)));
    f.write(data);
    f.close();
  }
  zip.close();
}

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

TEST_F(WorkbookTest, XlsxSheetByNameAndTheActiveSheet) {
  MakeXlsx("book.xlsx");
  grid->LoadXLS("book.xlsx", "Ceny");
  EXPECT_EQ(grid->Cells(0, 0), "9");
  grid->LoadFromXLS("book.xlsx");  // the active sheet: its used range starts at B2
  EXPECT_EQ(grid->Cells(0, 0), "M\xB9ka");
  EXPECT_EQ(grid->Cells(1, 0), "2.5");
  EXPECT_EQ(grid->Cells(0, 1), "Cukier");
  EXPECT_EQ(grid->ColCount(), 2);  // an error value is not taken, nor its column
  EXPECT_EQ(grid->RowCount(), 2);
}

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
  EXPECT_EQ(grid->Cells(3, 1), "3");
  EXPECT_EQ(grid->Cells(1, 3), "x");
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->FixedRows(), 1);
}

TEST_F(WorkbookTest, FilesNoReaderTakesAndMissingSheetsLeaveTheGridAlone) {
  grid->SetColCountEx(3);
  grid->SetRowCountEx(3);
  grid->setCells(1, 1, "keep");
  ASSERT_TRUE(ReplaceFileBytes("plain.xls", "just text"));
  try {
    grid->LoadFromXLS("plain.xls");
    FAIL();
  } catch (const EExtGridError& e) {
    EXPECT_EQ(std::string(e.what()), "Excel OLE server not found");
  }
  MakeXlsx("book.xlsx");
  try {
    grid->LoadXLS("book.xlsx", "Brak");
    FAIL();
  } catch (const EExtGridError& e) {
    EXPECT_EQ(std::string(e.what()), "Excel worksheet Brak not found");
  }
  ASSERT_TRUE(ReplaceFileBytes("cut.xlsx", std::string("PK\x03\x04garbage", 11)));
  EXPECT_THROW(grid->LoadFromXLS("cut.xlsx"), EExtGridError);
  EXPECT_EQ(grid->Cells(1, 1), "keep");
  EXPECT_EQ(grid->ColCount(), 3);
}

TEST_F(WorkbookTest, ADirectoryEntryRunningPastTheDirectoryIsABrokenFile) {
  grid->SetColCountEx(2);
  grid->setCells(1, 0, "keep");
  MakeXlsx("book.xlsx");
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes("book.xlsx", bytes));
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

}  // namespace
