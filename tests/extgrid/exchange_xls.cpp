// .xls workbooks made here (BIFF8 in a compound file) read into the grid: texts, numbers, dates
// and times, truth values and formula results, named sheets, and broken files that must leave the
// grid as it was.
#include <gtest/gtest.h>
#include <malloc.h>

#include <ostream>

#include "platform/fileutils.h"
#include "tests/extgrid/biff_writer.h"
#include "tests/extgrid/support.h"

namespace {

using K = TBiffCell::Kind;

// Two sheets; the second has a Polish name and starts its used range at B2.
std::vector<TBiffSheet> TwoSheets() {
  return {
      {"Ceny", {{0, 0, K::Rk, "", 9}, {0, 1, K::Number, "", 2.5}}},
      {"Żywność",
       {{1, 1, K::SharedText, "Mąka", 0},
        {1, 2, K::Rk, "", 1.5},
        {2, 1, K::Label, "Łódź", 0},
        {2, 3, K::SharedText, "Mąka", 0},
        {3, 2, K::Number, "", -1234567.25}}},
  };
}

// The head of a BIFF8 used-range record (DIMENSIONS, 14 bytes of data).
const std::string kUsedRangeHead = BiffUsedRange(0, 0).substr(0, 4);

class XlsTest : public ExtGridTest {
 protected:
  void Keep() {
    grid->SetColCountEx(3);
    grid->SetRowCountEx(3);
    grid->setCells(1, 1, "keep");
  }
  void ExpectKept() {
    EXPECT_EQ(grid->Cells(1, 1), "keep");
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->RowCount(), 3);
  }
  std::string ErrorOf(const std::string& file, const std::string& sheet) {
    try {
      grid->LoadXLS(file, sheet);
    } catch (const EExtGridError& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(XlsTest, ReadsTextsAndNumbersOfTheFirstOrTheNamedSheet) {
  ASSERT_TRUE(ReplaceFileBytes("book.xls", XlsFile(TwoSheets())));
  grid->LoadFromXLS("book.xls");
  EXPECT_EQ(grid->Cells(0, 0), "9");
  EXPECT_EQ(grid->Cells(1, 0), "2.5");
  EXPECT_EQ(grid->ColCount(), 2);
  EXPECT_EQ(grid->RowCount(), 1);

  grid->LoadXLS("book.xls", "Żywność");
  EXPECT_EQ(grid->Cells(0, 0), "Mąka");
  EXPECT_EQ(grid->Cells(1, 0), "1.5");
  EXPECT_EQ(grid->Cells(0, 1), "Łódź");
  EXPECT_EQ(grid->Cells(2, 1), "Mąka");
  EXPECT_EQ(grid->Cells(1, 2), "-1234567.25");
  EXPECT_EQ(grid->Cells(0, 2), "");
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(grid->RowCount(), 3);
}

// Some writers pad the workbook stream with zeros after the last part, which read as empty records
// of the old used-range type: not a second used range.
TEST_F(XlsTest, ReadsAWorkbookPaddedWithZeros) {
  ASSERT_TRUE(ReplaceFileBytes(
      "book.xls",
      CompoundFile("Workbook", BiffWorkbookStream(TwoSheets()) + std::string(4000, '\0'))));
  grid->LoadXLS("book.xls", "Żywność");
  EXPECT_EQ(grid->Cells(0, 1), "Łódź");
  EXPECT_EQ(grid->RowCount(), 3);
}

// The reader library reads a last sheet without a used range (unlike an earlier one).
TEST_F(XlsTest, ReadsALastSheetWithoutAUsedRange) {
  std::string stream = BiffWorkbookStream(TwoSheets());
  stream[stream.rfind(kUsedRangeHead)] = '\x12';
  ASSERT_TRUE(ReplaceFileBytes("book.xls", CompoundFile("Workbook", stream)));
  grid->LoadXLS("book.xls", "Żywność");
  EXPECT_EQ(grid->Cells(0, 1), "Łódź");
  grid->LoadXLS("book.xls", "Ceny");
  EXPECT_EQ(grid->Cells(0, 0), "9");
}

// A stream past the small-stream limit lies in ordinary sectors of the compound file.
TEST_F(XlsTest, ReadsAWorkbookLongerThanTheSmallStreamLimit) {
  TBiffSheet sheet{"Dane", {}};
  for (int r = 0; r < 400; ++r) {
    sheet.Cells.push_back({r, 0, K::Rk, "", static_cast<double>(r)});
    sheet.Cells.push_back({r, 1, K::Label, "wiersz " + std::to_string(r), 0});
  }
  const std::string bytes = XlsFile({sheet});
  ASSERT_GT(bytes.size(), 8192u);
  ASSERT_TRUE(ReplaceFileBytes("long.xls", bytes));
  grid->LoadFromXLS("long.xls");
  EXPECT_EQ(grid->RowCount(), 400);
  EXPECT_EQ(grid->Cells(0, 399), "399");
  EXPECT_EQ(grid->Cells(1, 250), "wiersz 250");
}

// Shared texts past a record's limit go on in CONTINUE records, a long one split inside its
// characters.
TEST_F(XlsTest, ReadsSharedTextsCarriedOnInFurtherRecords) {
  TBiffSheet sheet{"Dane", {}};
  for (int r = 0; r < 1500; ++r)
    sheet.Cells.push_back({r, 0, K::SharedText, "tekst " + std::to_string(r), 0});
  std::string longText;
  for (int i = 0; i < 3000; ++i) longText += "\xA3\xF3";  // "Łó": two bytes a character
  sheet.Cells.push_back({1500, 1, K::SharedText, longText, 0});
  ASSERT_TRUE(ReplaceFileBytes("shared.xls", XlsFile({sheet})));
  grid->LoadFromXLS("shared.xls");
  EXPECT_EQ(grid->RowCount(), 1501);
  EXPECT_EQ(grid->Cells(0, 1499), "tekst 1499");
  EXPECT_EQ(grid->Cells(1, 1500), longText);
}

TEST_F(XlsTest, AMissingSheetIsNamedAndLeavesTheGridAlone) {
  ASSERT_TRUE(ReplaceFileBytes("book.xls", XlsFile(TwoSheets())));
  Keep();
  EXPECT_EQ(ErrorOf("book.xls", "Brak"), "Excel worksheet Brak not found");
  ExpectKept();
}

// What a cell shows of the value its record holds, as the .xlsx reader shows the same value: a
// day count in a date or time format as that date or time, counted from 1900 or from 1904 and up
// to 31 December 9999; a time gone by with its hours past 24 and its sign; a truth value as a
// word; what a formula last gave; nothing of an error.
struct XlsValueCase {
  const char* name;
  TBiffCell cell;  // placed at B1, between texts
  bool from1904;
  const char* shown;
  friend void PrintTo(const XlsValueCase& c, std::ostream* os) { *os << c.name; }
};

class XlsValueTest : public XlsTest, public ::testing::WithParamInterface<XlsValueCase> {};

TEST_P(XlsValueTest, CellShowsItsValue) {
  TBiffCell cell = GetParam().cell;
  cell.Col = 1;
  const TBiffSheet sheet{
      "Dane",
      {{.How = K::Label, .Text = "przed"}, cell, {.Col = 2, .How = K::Label, .Text = "po"}}};
  ASSERT_TRUE(ReplaceFileBytes("values.xls", XlsFile({sheet}, GetParam().from1904)));
  grid->SaveFixedCells = true;
  grid->LoadFromXLS("values.xls");
  EXPECT_EQ(grid->Cells(1, 0), GetParam().shown);
  EXPECT_EQ(grid->Cells(0, 0), "przed");
  EXPECT_EQ(grid->Cells(2, 0), "po");
}

TBiffCell Num(double v, const char* format, K how = K::Number) {
  return {.How = how, .Value = v, .Format = format};
}
TBiffCell BuiltIn(double v, int id) {
  return {.How = K::Number, .Value = v, .FormatId = id};
}

INSTANTIATE_TEST_SUITE_P(
    Cells, XlsValueTest,
    ::testing::Values(
        XlsValueCase{"DateFromMarch2100", Num(73110, "yyyy-mm-dd"), false, "2100-03-01"},
        XlsValueCase{"DateIn2400", Num(182988, "yyyy-mm-dd", K::Rk), false, "2400-12-31"},
        XlsValueCase{"LastDate", Num(2958465, "yyyy-mm-dd"), false, "9999-12-31"},
        XlsValueCase{"DayPastTheLastDate", Num(2958466, "yyyy-mm-dd"), false, "2958466"},
        XlsValueCase{"FarPastTheLastDate", Num(3000000.5, "d.mm.yyyy hh:mm"), false, "3000000.5"},
        XlsValueCase{"NegativeCountStaysANumber", Num(-3, "yyyy-mm-dd"), false, "-3"},
        XlsValueCase{"TheDayThatNeverWasStaysANumber", Num(60.5, "yyyy-mm-dd hh:mm"), false,
                     "60.5"},
        XlsValueCase{"DayAfterIt", Num(61, "yyyy-mm-dd"), false, "1900-03-01"},
        XlsValueCase{"TimeRoundedToMidnight", Num(0.999999, "hh:mm:ss"), false, "00:00:00"},
        XlsValueCase{"TimeTwoSecondsBeforeMidnight", Num(0.99998, "hh:mm:ss"), false, "23:59:58"},
        XlsValueCase{"DateAndTimeRoundedIntoTheNextDay", Num(45306.999999, "yyyy-mm-dd hh:mm:ss"),
                     false, "2024-01-16 00:00:00"},
        XlsValueCase{"BuiltInDateAndTime", BuiltIn(45306.75, 22), false, "2024-01-15 18:00:00"},
        XlsValueCase{"BuiltInElapsedTime", BuiltIn(1.5, 46), false, "36:00:00"},
        XlsValueCase{"NegativeElapsedTime", Num(-0.5, "[h]:mm:ss"), false, "-12:00:00"},
        XlsValueCase{"NegativeElapsedTimeOfDays", Num(-1.75, "[hh]:mm"), false, "-42:00:00"},
        XlsValueCase{"FirstDayOf1904", Num(0, "yyyy-mm-dd", K::Rk), true, "1904-01-01"},
        XlsValueCase{"LastDateOf1904", Num(2957003, "yyyy-mm-dd"), true, "9999-12-31"},
        XlsValueCase{"DayPastTheLastDateOf1904", Num(2957004, "yyyy-mm-dd"), true, "2957004"},
        XlsValueCase{"NumberFormatIsNoDate", Num(12.5, "0.00"), false, "12.5"},
        XlsValueCase{"True", {.How = K::Truth, .Value = 1}, false, "True"},
        XlsValueCase{"False", {.How = K::Truth, .Value = 0}, false, "False"},
        XlsValueCase{"ErrorIsNotTaken", {.How = K::Error}, false, ""},
        XlsValueCase{"FormulaDate", Num(45306.5, "yyyy-mm-dd hh:mm", K::Formula), false,
                     "2024-01-15 12:00:00"},
        XlsValueCase{"FormulaNumber", {.How = K::Formula, .Value = 0.07}, false, "0.07"},
        XlsValueCase{"FormulaText", {.How = K::FormulaText, .Text = "Łódź"}, false, "Łódź"}),
    [](const ::testing::TestParamInfo<XlsValueCase>& i) { return std::string(i.param.name); });

// A run of numbers in one record keeps each cell's own format.
TEST_F(XlsTest, ARunOfNumbersKeepsEachCellsFormat) {
  const TBiffSheet sheet{"Dane",
                         {{.How = K::MulRk, .Value = 73110, .Format = "yyyy-mm-dd"},
                          {.Col = 1, .How = K::MulRk, .Value = 9},
                          {.Col = 2, .How = K::MulRk, .Value = 1.5, .FormatId = 46}}};
  ASSERT_TRUE(ReplaceFileBytes("run.xls", XlsFile({sheet})));
  grid->LoadFromXLS("run.xls");
  EXPECT_EQ(grid->Cells(0, 0), "2100-03-01");
  EXPECT_EQ(grid->Cells(1, 0), "9");
  EXPECT_EQ(grid->Cells(2, 0), "36:00:00");
}

struct BrokenCase {
  const char* name;
  std::string (*make)(const std::string& good);
  const char* error;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class XlsBrokenTest : public XlsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(XlsBrokenTest, GivesAClearErrorAndLeavesTheGridAlone) {
  ASSERT_TRUE(ReplaceFileBytes("bad.xls", GetParam().make(XlsFile(TwoSheets()))));
  Keep();
  EXPECT_EQ(ErrorOf("bad.xls", ""), GetParam().error);
  EXPECT_EQ(ErrorOf("bad.xls", "Ceny"), GetParam().error);
  ExpectKept();
}

std::string Patched(std::string bytes, std::size_t at, const std::string& with) {
  bytes.replace(at, with.size(), with);
  return bytes;
}

// The workbook stream of TwoSheets with the first record of that type changed at that offset in
// its data.
std::string PatchedRecord(std::uint16_t type, std::size_t at, const std::string& with) {
  std::string stream = BiffWorkbookStream(TwoSheets());
  std::size_t pos = 0;
  while (static_cast<unsigned char>(stream[pos]) +
             256 * static_cast<unsigned char>(stream[pos + 1]) !=
         type)
    pos += 4 + static_cast<unsigned char>(stream[pos + 2]) +
           256 * static_cast<unsigned char>(stream[pos + 3]);
  return CompoundFile("Workbook", Patched(stream, pos + 4 + at, with));
}

// The workbook of TwoSheets with records added at the end of the last sheet, whose used range
// may be given anew.
std::string LastSheetEndingIn(const std::string& records, const std::string& range = "") {
  std::string stream = BiffWorkbookStream(TwoSheets());
  if (!range.empty()) {
    const std::size_t at = stream.rfind(kUsedRangeHead);
    stream.replace(at, range.size(), range);
  }
  stream.insert(stream.rfind(BiffEof()), records);
  return CompoundFile("Workbook", stream);
}

// An embedded chart's part: its own BOF, used range and EOF.
std::string ChartPart(const std::string& range) {
  return BiffBof(0x0020) + range + BiffEof();
}

constexpr const char* kBroken = "Cannot open file bad.xls";

// Offsets inside the small compound file: the FAT at 512, the directory at 1024 (the root, then
// the workbook's entry), the mini FAT at 1536 and the mini stream from 2048 on.
INSTANTIATE_TEST_SUITE_P(
    Files, XlsBrokenTest,
    ::testing::Values(
        BrokenCase{"CutInTheMiddle", [](const std::string& g) { return g.substr(0, g.size() / 2); },
                   kBroken},
        BrokenCase{"HeaderOnly", [](const std::string& g) { return g.substr(0, 512); }, kBroken},
        BrokenCase{"FatPointsPastTheFile",
                   [](const std::string& g) {
                     return Patched(g, 512 + 4 * 3, std::string("\x00\x10\x00\x00", 4));
                   },
                   kBroken},
        BrokenCase{"MiniStreamStartsPastTheFile",
                   [](const std::string& g) { return Patched(g, 1024 + 116, "\x09"); }, kBroken},
        BrokenCase{
            "EntryNameLongerThanItsField",
            [](const std::string& g) { return Patched(g, 1024 + 64, std::string("\x00\x20", 2)); },
            kBroken},
        BrokenCase{"SmallStreamStoreLargerThanTheFile",
                   [](const std::string& g) {
                     return Patched(g, 1024 + 120, std::string("\x00\x00\x00\xC0", 4));
                   },
                   kBroken},
        BrokenCase{"DirectoryOutsideTheFile",
                   [](const std::string& g) { return Patched(g, 0x30, "\xFF\xFF\xFF\xFF"); },
                   kBroken},
        BrokenCase{"RecordRunsPastTheStream",
                   [](const std::string& g) { return Patched(g, 2050, "\xFF\x7F"); }, kBroken},
        BrokenCase{"NoFatSectorCounted",
                   [](const std::string& g) {
                     return Patched(g, 0x2C, std::string("\x00\x00\x00\x00", 4));
                   },
                   kBroken},
        BrokenCase{"MoreFatSectorsCountedThanListed",
                   [](const std::string& g) { return Patched(g, 0x2C, "\x02"); }, kBroken},
        // The mini FAT leads the workbook's stream back to its first piece.
        BrokenCase{"SmallStreamChainComesBack",
                   [](const std::string& g) {
                     return Patched(g, 1536 + 4, std::string("\x00\x00\x00\x00", 4));
                   },
                   kBroken},
        // A text whose count runs past its record: the reader library would copy past its buffer.
        BrokenCase{"LabelTextPastItsRecord",
                   [](const std::string&) { return PatchedRecord(0x0204, 6, "\x01\xFF"); },
                   kBroken},
        BrokenCase{"SheetNamePastItsRecord",
                   [](const std::string&) { return PatchedRecord(0x0085, 6, "\xF0"); }, kBroken},
        BrokenCase{"SharedTextPastItsRecords",
                   [](const std::string&) { return PatchedRecord(0x00FC, 8, "\xFF\xFF"); },
                   kBroken},
        BrokenCase{"MoreSharedTextsThanTheirRecordsHold",
                   [](const std::string&) { return PatchedRecord(0x00FC, 4, "\xFF\xFF\xFF\x0F"); },
                   kBroken},
        // The workbook's entry calls itself a storage, yet holds the text running past its record.
        BrokenCase{"LabelPastItsRecordInAnEntryNotMarkedAStream",
                   [](const std::string&) {
                     return Patched(PatchedRecord(0x0204, 6, "\x01\xFF"), 1024 + 128 + 66, "\x01");
                   },
                   kBroken},
        BrokenCase{"LabelPastItsRecordUnderANameLongerThanItsText",
                   [](const std::string&) {
                     return Patched(PatchedRecord(0x0204, 6, "\x01\xFF"), 1024 + 128 + 64, "\x16");
                   },
                   kBroken},
        // A used range past the format's 65,536 rows or 256 columns: the library makes room for
        // its cells at once and reads past it.
        BrokenCase{"UsedRangeWiderThanTheFormat",
                   [](const std::string&) { return PatchedRecord(0x0200, 10, "\x01\x01"); },
                   kBroken},
        BrokenCase{"UsedRangeLongerThanTheFormat",
                   [](const std::string&) {
                     return PatchedRecord(0x0200, 4, std::string("\x01\x00\x01", 3));
                   },
                   kBroken},
        // The reader library would read the sheet as empty.
        BrokenCase{"SheetWithASecondUsedRange",
                   [](const std::string&) { return LastSheetEndingIn(BiffUsedRange(3, 2)); },
                   kBroken},
        BrokenCase{"SheetWithASecondUsedRangeOfTheOldKind",
                   [](const std::string&) { return LastSheetEndingIn(BiffRecord(0x0000, "")); },
                   kBroken},
        // The first sheet said to start inside its BOF: the first BOUNDSHEET's offset plus 4.
        BrokenCase{"SheetStartingInsideARecord",
                   [](const std::string&) {
                     const std::string stream = BiffWorkbookStream(TwoSheets());
                     const std::size_t bof = stream.find(BiffBof(0x0010));
                     return PatchedRecord(0x0085, 0, BiffLe32(static_cast<std::uint32_t>(bof + 4)));
                   },
                   kBroken},
        BrokenCase{"FirstSheetWithoutAUsedRange",
                   [](const std::string&) {
                     std::string stream = BiffWorkbookStream(TwoSheets());
                     stream[stream.find(kUsedRangeHead)] = '\x12';
                     return CompoundFile("Workbook", stream);
                   },
                   kBroken},
        // The reader library refuses these itself, but only after losing memory.
        BrokenCase{"ChartInsideASheet",
                   [](const std::string&) { return LastSheetEndingIn(ChartPart("")); }, kBroken},
        BrokenCase{
            "ChartWithAUsedRangeInsideASheet",
            [](const std::string&) { return LastSheetEndingIn(ChartPart(BiffUsedRange(3, 2))); },
            kBroken},
        // A compound file of another program: no reader takes it.
        BrokenCase{"NoWorkbookStream",
                   [](const std::string& g) { return Patched(g, 1024 + 128, "X"); },
                   "Excel OLE server not found"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The room the reader library makes for the largest used range is a quarter of a gigabyte; a file
// refused for a second range must not have reached it. (The address checker's allocator is not
// counted here: the plain build shows the fault.)
TEST_F(XlsTest, ARefusedSheetLeavesNoCellRoomBehind) {
  ASSERT_TRUE(ReplaceFileBytes(
      "bad.xls", LastSheetEndingIn(ChartPart(BiffUsedRange(3, 2)), BiffUsedRange(65536, 256))));
  const std::size_t before = HeapInUse();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ErrorOf("bad.xls", ""), kBroken);
  EXPECT_LT(HeapInUse(), before + (64u << 20));
}

}  // namespace
