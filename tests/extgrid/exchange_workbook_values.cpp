// What a workbook cell shows: the readings of Far-Eastern text are no part of it, a day count in a
// date or time format reads as that date or time, and a workbook cut short or missing is a file
// that cannot be opened.
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/fileutils.h"
#include "tests/extgrid/support.h"
#include "tests/extgrid/zip_writer.h"

namespace {

// One sheet of one row whose cells are given as XML, with the styles' number formats.
void MakeXlsx(const std::string& name, const QByteArray& cells, bool from1904) {
  // The shared strings carry phonetic readings (rPh) and a phoneticPr element that must not reach
  // the cell text. The cellXfs list maps each style index s to a number format: 1 to 14, 2 to 22,
  // 3 to 46, 4 to 164, 5 to 165, 6 to 166, 7 to 167, 8 to 168, 9 to 2, 10 to 20.
  Zip(name,
      {{"xl/workbook.xml",
        QByteArray(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)") +
            (from1904 ? R"(<workbookPr date1904="1"/>)" : "") +
            R"(<sheets><sheet name="Arkusz1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
       {"xl/_rels/workbook.xml.rels",
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
       {"xl/sharedStrings.xml",
        R"(<sst><si><t>Tokio</t><rPh sb="0" eb="2"><t>tokio-yomi</t></rPh><phoneticPr fontId="1"/></si>
<si><r><t>Cu</t></r><r><t>kier</t></r><rPh sb="0" eb="1"><t>ku</t></rPh></si></sst>)"},
       {"xl/styles.xml", R"(<styleSheet>
<numFmts count="5">
 <numFmt numFmtId="164" formatCode="mmm\ yyyy"/>
 <numFmt numFmtId="165" formatCode="&quot;dni: &quot;0"/>
 <numFmt numFmtId="166" formatCode="[Red]0.00;[Blue]\-0.00"/>
 <numFmt numFmtId="167" formatCode="[$-415]d\.mm\.yyyy\ h:mm;@"/>
 <numFmt numFmtId="168" formatCode="#,##0\ &quot;z&#322;&quot;"/>
</numFmts>
<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>
<cellXfs count="11">
 <xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="22"/><xf numFmtId="46"/><xf numFmtId="164"/>
 <xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="168"/><xf numFmtId="2"/>
 <xf numFmtId="20"/>
</cellXfs></styleSheet>)"},
       {"xl/worksheets/sheet1.xml",
        "<worksheet><sheetData><row r=\"1\">" + cells + "</row></sheetData></worksheet>"}});
}

struct ValueCase {
  const char* name;
  // This is pasted inside the single row, so it must be a complete c element.
  const char* cell;  // the <c> element of cell A1
  // When true, the workbook counts days from 1904, which puts each serial 1462 days below its
  // 1900-count value.
  bool from1904;
  // The cell's expected text in the grid.
  const char* shown;
  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class WorkbookValueTest : public ExtGridTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(WorkbookValueTest, CellShowsItsValue) {
  MakeXlsx("book.xlsx", GetParam().cell, GetParam().from1904);
  // With SaveFixedCells on, A1 is read into grid cell (0,0).
  grid->SaveFixedCells = true;
  grid->LoadFromXLS("book.xlsx");
  EXPECT_EQ(grid->Cells(0, 0), GetParam().shown);
}

// Serial 45306 in the 1900 count is 2024-01-15, and .75 of a day adds 18:00:00. Serial 60 would be
// 29 February 1900, a day that never was, so it is shown as the number. 43844 plus 1462 gives the
// same 45306 in the 1904 count. -1.75 days is -42 hours. 0.99999999 rounds to a full day, which
// shows as 00:00:00. Formats with quoted text, colours or currency are not read as dates. Negative
// serials and text cells keep their own text, even in a date style.
INSTANTIATE_TEST_SUITE_P(
    Cells, WorkbookValueTest,
    ::testing::Values(
        ValueCase{"SharedTextWithoutItsReading", R"(<c r="A1" t="s"><v>0</v></c>)", false, "Tokio"},
        ValueCase{"SharedRunsWithoutTheirReading", R"(<c r="A1" t="s"><v>1</v></c>)", false,
                  "Cukier"},
        ValueCase{
            "InlineTextWithoutItsReading",
            R"(<c r="A1" t="inlineStr"><is><t>Osaka</t><rPh sb="0" eb="1"><t>oo</t></rPh></is></c>)",
            false, "Osaka"},
        ValueCase{"BuiltInDate", R"(<c r="A1" s="1"><v>45306</v></c>)", false, "2024-01-15"},
        ValueCase{"BuiltInDateAndTime", R"(<c r="A1" s="2"><v>45306.75</v></c>)", false,
                  "2024-01-15 18:00:00"},
        ValueCase{"BuiltInElapsedTime", R"(<c r="A1" s="3"><v>0.5</v></c>)", false, "12:00:00"},
        ValueCase{"NegativeElapsedTime", R"(<c r="A1" s="3"><v>-1.75</v></c>)", false, "-42:00:00"},
        ValueCase{"ElapsedTimeUnderHalfASecondBeforeItsStart",
                  R"(<c r="A1" s="3"><v>-0.000001</v></c>)", false, "00:00:00"},
        ValueCase{"BuiltInTimeRoundedToTheSecond", R"(<c r="A1" s="10"><v>0.99999999</v></c>)",
                  false, "00:00:00"},
        ValueCase{"MonthAndYear", R"(<c r="A1" s="4"><v>45306</v></c>)", false, "2024-01-15"},
        ValueCase{"DateBeforeMarch1900", R"(<c r="A1" s="1"><v>59</v></c>)", false, "1900-02-28"},
        ValueCase{"TheDayThatNeverWasStaysANumber", R"(<c r="A1" s="1"><v>60</v></c>)", false,
                  "60"},
        ValueCase{"DateAfterMarch1900", R"(<c r="A1" s="1"><v>61</v></c>)", false, "1900-03-01"},
        ValueCase{"DateOfThe1904Count", R"(<c r="A1" s="1"><v>43844</v></c>)", true, "2024-01-15"},
        ValueCase{"LocaleDateWithTime", R"(<c r="A1" s="7"><v>45306.5</v></c>)", false,
                  "2024-01-15 12:00:00"},
        ValueCase{"QuotedLettersAreNoDate", R"(<c r="A1" s="5"><v>45306</v></c>)", false, "45306"},
        ValueCase{"ColoursAreNoDate", R"(<c r="A1" s="6"><v>45306</v></c>)", false, "45306"},
        ValueCase{"CurrencyIsNoDate", R"(<c r="A1" s="8"><v>1250</v></c>)", false, "1250"},
        ValueCase{"NumberFormat", R"(<c r="A1" s="9"><v>12.5</v></c>)", false, "12.5"},
        ValueCase{"NegativeCountStaysANumber", R"(<c r="A1" s="1"><v>-3</v></c>)", false, "-3"},
        ValueCase{"TextInADateStyle", R"(<c r="A1" s="1" t="str"><v>jutro</v></c>)", false,
                  "jutro"}),
    [](const ::testing::TestParamInfo<ValueCase>& i) { return std::string(i.param.name); });

// A workbook cut short, or one that is not there, is a file that cannot be opened, not a reader
// that cannot start.
using WorkbookOpenTest = ExtGridTest;

// content.xml is 4000 blanks, so half the archive's bytes end inside that entry. The two "brak"
// names are files that are not there. All three must give the open error and leave the marked cell
// as it was.
TEST_F(WorkbookOpenTest, CutOrMissingWorkbookCannotBeOpened) {
  Zip("full.ods", {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                   {"content.xml", QByteArray(4000, ' ')}});
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes("full.ods", bytes));
  ASSERT_TRUE(ReplaceFileBytes("cut.ods", bytes.substr(0, bytes.size() / 2)));
  grid->setCells(1, 1, "keep");
  // Each name is copied into a std::string, so it can be joined into the expected message.
  for (const std::string name : {"cut.ods", "brak.ods", "brak.xlsx"}) {
    try {
      grid->LoadFromXLS(name);
      ADD_FAILURE() << name << " was read";
    } catch (const EExtGridError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open file " + name);
    }
    EXPECT_EQ(grid->Cells(1, 1), "keep");
  }
}

}  // namespace
