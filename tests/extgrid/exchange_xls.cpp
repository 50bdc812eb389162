// .xls workbooks made here (BIFF8 in a compound file) read into the grid: texts, numbers, named
// sheets, and broken files that must leave the grid as it was.
#include <gtest/gtest.h>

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
  ASSERT_TRUE(WriteFileBytes("book.xls", XlsFile(TwoSheets())));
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

// A stream past the small-stream limit lies in ordinary sectors of the compound file.
TEST_F(XlsTest, ReadsAWorkbookLongerThanTheSmallStreamLimit) {
  TBiffSheet sheet{"Dane", {}};
  for (int r = 0; r < 400; ++r) {
    sheet.Cells.push_back({r, 0, K::Rk, "", static_cast<double>(r)});
    sheet.Cells.push_back({r, 1, K::Label, "wiersz " + std::to_string(r), 0});
  }
  const std::string bytes = XlsFile({sheet});
  ASSERT_GT(bytes.size(), 8192u);
  ASSERT_TRUE(WriteFileBytes("long.xls", bytes));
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
  ASSERT_TRUE(WriteFileBytes("shared.xls", XlsFile({sheet})));
  grid->LoadFromXLS("shared.xls");
  EXPECT_EQ(grid->RowCount(), 1501);
  EXPECT_EQ(grid->Cells(0, 1499), "tekst 1499");
  EXPECT_EQ(grid->Cells(1, 1500), longText);
}

TEST_F(XlsTest, AMissingSheetIsNamedAndLeavesTheGridAlone) {
  ASSERT_TRUE(WriteFileBytes("book.xls", XlsFile(TwoSheets())));
  Keep();
  EXPECT_EQ(ErrorOf("book.xls", "Brak"), "Excel worksheet Brak not found");
  ExpectKept();
}

struct BrokenCase {
  const char* name;
  std::string (*make)(const std::string& good);
  const char* error;
};

class XlsBrokenTest : public XlsTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(XlsBrokenTest, GivesAClearErrorAndLeavesTheGridAlone) {
  ASSERT_TRUE(WriteFileBytes("bad.xls", GetParam().make(XlsFile(TwoSheets()))));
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
        // A compound file of another program: no reader takes it.
        BrokenCase{"NoWorkbookStream",
                   [](const std::string& g) { return Patched(g, 1024 + 128, "X"); },
                   "Excel OLE server not found"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
