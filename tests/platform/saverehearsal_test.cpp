// A save rehearsed after a load: what it would write is compared with the file's lines, and the
// save's question quotes every line it would not write back as it stands, dropped or rewritten;
// a rehearsal writes nothing, asks nothing and shows nothing.
#include "platform/saverehearsal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/messagebox.h"
#include "platform/replaceconsent.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {

struct Porownanie {
  const char* name;
  std::string file, saved;
  std::vector<TLineChange> changes;
};

void PrintTo(const Porownanie& p, std::ostream* os) {
  *os << p.name;
}

class CompareSavedLinesTest : public testing::TestWithParam<Porownanie> {};

TLineChange Dropped(std::size_t line, const std::string& was) {
  return {line, was, {}, true};
}
TLineChange Rewritten(std::size_t line, const std::string& was, const std::string& becomes) {
  return {line, was, becomes, false};
}

}  // namespace

TEST_P(CompareSavedLinesTest, NamesEveryLineNotWrittenBackAsItStands) {
  const std::vector<TLineChange> c = CompareSavedLines(GetParam().file, GetParam().saved);
  ASSERT_EQ(c.size(), GetParam().changes.size());
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].Line, GetParam().changes[i].Line);
    EXPECT_EQ(c[i].Was, GetParam().changes[i].Was);
    EXPECT_EQ(c[i].Dropped, GetParam().changes[i].Dropped);
    EXPECT_EQ(c[i].Becomes, GetParam().changes[i].Becomes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CompareSavedLinesTest,
    testing::Values(
        Porownanie{
            "Same", "#1\r\n#\r\n#\r\n$1\tA\r\n$2\tB\r\n", "#2\r\n#\r\n#\r\n$1\tA\r\n$2\tB\r\n", {}},
        // Blank and comment lines, header lines and line ends are no data.
        Porownanie{"NoData", "#1\n\n;uwaga\n$1\tA\n   \n", "#1\r\n#\r\n#\r\n$1\tA\r\n", {}},
        Porownanie{"OtherOrder", "$2\tB\r\n$1\tA\r\n", "$1\tA\r\n$2\tB\r\n", {}},
        Porownanie{"ExtraField",
                   "#1\r\n#\r\n#\r\n$10\t7\tuwaga\r\n",
                   "#1\r\n#\r\n#\r\n$10\t7\r\n",
                   {Rewritten(4, "$10\t7\tuwaga", "$10\t7")}},
        Porownanie{"CutValue",
                   "$1\tSZTUKI\r\n$2\tKG\r\n",
                   "$1\tSZTU\r\n$2\tKG\r\n",
                   {Rewritten(1, "$1\tSZTUKI", "$1\tSZTU")}},
        Porownanie{"FieldGone", "$7\t5\r\n", "$7\r\n", {Rewritten(1, "$7\t5", "$7")}},
        Porownanie{
            "Dropped", "$1\tA\r\n$ZLE\r\n$2\tB\r\n", "$1\tA\r\n$2\tB\r\n", {Dropped(2, "$ZLE")}},
        Porownanie{
            "GivenTwice", "$01\t5\t7\r\n$01\t3\t4\r\n", "$01\t3\t4\r\n", {Dropped(1, "$01\t5\t7")}},
        // The lines a Ctrl-Z leaves unread are told of by the file itself.
        Porownanie{"AfterCtrlZ", "$1\tA\r\n\x1A$2\tB\r\n", "$1\tA\r\n", {}},
        // A UTF-8 byte-order mark is no data: the header line it stands before is written back.
        Porownanie{"ByteOrderMark",
                   "\xEF\xBB\xBF#1\r\n#\r\n#\r\n$1\tA\r\n",
                   "#1\r\n#\r\n#\r\n$1\tA\r\n",
                   {}}),
    [](const testing::TestParamInfo<Porownanie>& i) { return std::string(i.param.name); });

class SaveRehearsalTest : public MarbolTest {};

TEST_F(SaveRehearsalTest, WritesNothingAsksNothingAndTheSaveQuotesWhatItChanges) {
  const std::string file = "#1\r\n#\r\n#\r\n$10\t7\tuwaga\r\n$11\t8\r\n$ZLE\r\n";
  writeFile("rabat.txt", file);
  const auto before = EntriesOf(".");
  RehearseSave([] {
    ASSERT_TRUE(ConsentToReplace("rabat.txt"));
    ASSERT_TRUE(CopyFile("rabat.txt", "rabat.tx_"));
    MessageBoxPoint({"Informacja", "Zapisano", MB_OK});
    ASSERT_TRUE(WriteTextLines("rabat.txt", {"#1", "#", "#", "$10\t7", "$11\t8"}));
  });
  EXPECT_EQ(EntriesOf("."), before);
  EXPECT_TRUE(boxes.empty());

  answers = {IDNO};
  EXPECT_FALSE(WriteTextLines("rabat.txt", {"#1", "#", "#", "$10\t7", "$11\t8"}));
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& q = boxes[0].text;
  EXPECT_EQ(boxes[0].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_NE(q.find("wiersz 6 „$ZLE”"), std::string::npos) << q;
  EXPECT_NE(q.find("Zapis usunie je z pliku RABAT.TXT."), std::string::npos) << q;
  EXPECT_NE(q.find("wiersz 4 „$10 7 uwaga” zapisze jako „$10 7”"), std::string::npos) << q;
  EXPECT_EQ(readFile("rabat.txt"), file);

  // A save that writes every line back asks nothing.
  writeFile("rabat.txt", "#1\r\n#\r\n#\r\n$11\t8\r\n");
  RehearseSave([] { WriteTextLines("rabat.txt", {"#1", "#", "#", "$11\t8"}); });
  boxes.clear();
  EXPECT_TRUE(WriteTextLines("rabat.txt", {"#1", "#", "#", "$11\t8"}));
  EXPECT_TRUE(boxes.empty());
}

// Accounts beyond the number kept push out the oldest only: the files a load has just accounted
// for keep theirs, however many files were loaded before.
TEST_F(SaveRehearsalTest, ManyLoadsPushOutOnlyTheOldestAccounts) {
  constexpr int kFiles = 300;
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "plik" + std::to_string(i) + ".txt";
    writeFile(name, "#1\r\n#\r\n#\r\n$1\tA\r\n");
    RecordSaveComparison(name, {{4, "$1\tA", {}, true}});
  }
  for (int i = kFiles - 200; i < kFiles; ++i)
    EXPECT_TRUE(LoadAccountOf("plik" + std::to_string(i) + ".txt").has_value()) << i;
  EXPECT_FALSE(LoadAccountOf("plik0.txt").has_value());
}

namespace {

// The data files' letters as the device core shows them, for the question's quotes: UTF-8 and a
// code page 852 "É" (0x90) both read as the program's "É".
std::string PokazanaWTescie(const std::string& l) {
  std::string s;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l.compare(i, 2, "\xC3\x89") == 0) {
      s += "\xC9";
      ++i;
    } else {
      s += l[i] == '\x90' ? '\xC9' : l[i];
    }
  }
  return s;
}

struct Cytat {
  const char* name;
  std::string was, becomes;
  std::vector<std::string> said;  // each is in the question
  std::vector<std::string> notSaid;
};

void PrintTo(const Cytat& c, std::ostream* os) {
  *os << c.name;
}

class QuestionQuoteTest : public MarbolTest, public testing::WithParamInterface<Cytat> {};

const std::string kTowar =
    "$00002\tTOWAR 2" + std::string(27, ' ') + "\t1\t1\t0\t1\t0\t5901234123457";

}  // namespace

// A rewritten line is quoted so that the user sees what changes: a long line by the fields that
// change (no cut at the same place of both), a line that reads alike by what happens to its bytes.
TEST_P(QuestionQuoteTest, TheQuestionShowsWhatChanges) {
  const Cytat& c = GetParam();
  SetDataLineShown(&PokazanaWTescie);
  writeFile("towary.txt", "#1\r\n#\r\n#\r\n" + c.was + "\r\n");
  RecordSaveComparison("towary.txt", {{4, c.was, c.becomes, false}});
  answers = {IDNO};
  EXPECT_FALSE(ConsentToReplace("towary.txt"));
  SetDataLineShown(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  for (const std::string& s : c.said)
    EXPECT_NE(boxes[0].text.find(s), std::string::npos) << boxes[0].text;
  for (const std::string& s : c.notSaid)
    EXPECT_EQ(boxes[0].text.find(s), std::string::npos) << boxes[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, QuestionQuoteTest,
    testing::Values(
        Cytat{
            "Short", "$1\tSZTUKI", "$1\tSZTU", {"wiersz 4 „$1 SZTUKI” zapisze jako „$1 SZTU”"}, {}},
        Cytat{"LongLineAField",
              kTowar + "\t1,50\t0\t0\t0\t0\t1\t0",
              kTowar + "\t0\t0\t0\t0\t0\t1\t0",
              {"wiersz 4 („$00002”) pole 9 „1,50” zapisze jako „0”"},
              {"…” zapisze jako"}},
        Cytat{"LongLineFieldsGone",
              kTowar + "\t150\t0\t0\t0\t0\t1\t0\tUWAGA",
              kTowar + "\t150\t0\t0\t0\t0\t1\t0",
              {"wiersz 4 („$00002”) od pola 16 „UWAGA” zapisze jako „”"},
              {}},
        Cytat{"Utf8ReadAlike",
              "$1\tCAF\xC3\x89",
              "$1\tCAF\x90",
              {"wiersz 4 „$1 CAFÉ” zapisze tymi samymi literami, w stronie kodowej 852 zamiast "
               "UTF-8"},
              {"zapisze jako"}},
        Cytat{"PaddingNotQuoted",
              "$1\tGOTOWKA" + std::string(12, ' ') + "\t1",
              "$1\tGOTOWKA" + std::string(12, ' ') + "\t0",
              {"wiersz 4 „$1 GOTOWKA 1” zapisze jako „$1 GOTOWKA 0”"},
              {"GOTOWKA  "}},
        Cytat{"OnlyPaddingChanges",
              "$1\tGOTOWKA" + std::string(12, ' ') + "\t1",
              "$1\tGOTOWKA\t1",
              {"wiersz 4 „$1 GOTOWKA 1” zapisze z inną liczbą spacji na końcu pola 2 (12 "
               "zapisze jako 0)"},
              {"zapisze jako „", "bajtem"}},
        Cytat{"BytesReadAlike",
              "$1\tCAF\xC9",
              "$1\tCAF\x90",
              {"wiersz 4 „$1 CAFÉ” zapisze ze zmienionym bajtem 7 (0xC9 zapisze jako 0x90)"},
              {"zapisze jako „"}}),
    [](const testing::TestParamInfo<Cytat>& i) { return std::string(i.param.name); });

// A value put in place of one the load could not read is said with the lines the save changes.
TEST_F(SaveRehearsalTest, TheQuestionOfAComparedLoadSaysWhatASubstituteValueIs) {
  writeFile("towary.txt", "#1\r\n#\r\n#\r\n$1\tA\t1,50\r\n");
  RecordSkipped("towary.txt", 0, "");
  RecordSubstituted("towary.txt", 1, "cena 0");
  RecordSaveComparison("towary.txt", {{4, "$1\tA\t1,50", "$1\tA\t0", false}});
  answers = {IDNO};
  EXPECT_FALSE(ConsentToReplace("towary.txt"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("wiersz 4 „$1 A 1,50” zapisze jako „$1 A 0”"), std::string::npos)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("z wartością zastępczą (cena 0)"), std::string::npos)
      << boxes[0].text;
}
