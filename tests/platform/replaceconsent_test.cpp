// A user's file that holds what the program never read (lines after a Ctrl-Z, or a file that is
// there but cannot be read) is replaced only when the user agrees: every text writer asks, No
// leaves every file byte for byte, and one answer serves the steps of one save.
#include "platform/replaceconsent.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/loadaccount.h"
#include "platform/regularfile.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {

const std::string kCut = "#1\r\n#\r\n#\r\n$01\tA\r\n\x1A$02\tB\r\n$03\tC\r\n";
const std::string kWhole = "#1\r\n#\r\n#\r\n$01\tA\r\n";
// A last line ended by a Ctrl-Z, as old editors wrote files, loses nothing.
const std::string kEndedByCtrlZ = "#1\r\n#\r\n#\r\n$01\tA\x1A";

enum class Shape { Missing, Whole, EndedByCtrlZ, Cut, Fifo, Directory, TooLong };

struct Case {
  const char* name;
  Shape shape;
  TFileDoubtKind doubt;
};

std::map<std::string, std::string> Snapshot() {
  return EntriesOf(".");
}

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

std::string PrintCase(const testing::TestParamInfo<Case>& i) {
  return i.param.name;
}

class ReplaceConsentTest : public MarbolTest, public testing::WithParamInterface<Case> {
 protected:
  const std::string name_ = "GRUPA.TXT";
  void make(Shape s) {
    switch (s) {
      case Shape::Missing:
        break;
      case Shape::Whole:
        writeFile(name_, kWhole);
        break;
      case Shape::EndedByCtrlZ:
        writeFile(name_, kEndedByCtrlZ);
        break;
      case Shape::Cut:
        writeFile(name_, kCut);
        break;
      case Shape::Fifo:
        ASSERT_EQ(::mkfifo(name_.c_str(), 0600), 0);
        break;
      case Shape::Directory:
        ASSERT_EQ(::mkdir(name_.c_str(), 0700), 0);
        break;
      case Shape::TooLong: {
        // Sparse: one byte over the bound without the disk.
        writeFile(name_, "#1\r\n");
        ASSERT_EQ(::truncate(name_.c_str(), static_cast<off_t>(kMaxDataFileBytes + 1)), 0);
        break;
      }
    }
  }
};

TEST_P(ReplaceConsentTest, EveryWriterAsksAboutWhatWasNotReadAndNoKeepsTheFile) {
  const Case& c = GetParam();
  make(c.shape);
  EXPECT_EQ(DoubtOf(name_).Kind, c.doubt);
  const auto before = Snapshot();
  const bool asks = c.doubt != TFileDoubtKind::None;

  using Writer = std::function<bool()>;
  const std::vector<std::pair<const char*, Writer>> writers = {
      {"WriteTextLines",
       [&] {
         return WriteTextLines(name_, {"#1", "#", "#"});
       }},
      {"ReplaceFileSet",
       [&] {
         return ReplaceFileSet({{"inny.txt", "x\r\n"}, {name_, "#1\r\n"}}).empty();
       }},
      {"SaveToFile",
       [&] {
         TStringList l;
         l.Add("#1");
         return l.SaveToFile(name_);
       }},
  };
  for (const auto& [what, write] : writers) {
    SCOPED_TRACE(what);
    if (!asks) continue;  // a file with nothing unread is written without a word (below)
    boxes.clear();
    answers = {IDNO};
    EXPECT_FALSE(write());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
    EXPECT_NE(boxes[0].text.find("GRUPA.TXT"), std::string::npos);
    EXPECT_TRUE(ConsentDeclined());
    EXPECT_EQ(Snapshot(), before);
  }
  if (c.shape == Shape::Fifo || c.shape == Shape::Directory) return;  // nothing replaces those
  boxes.clear();
  answers = {IDYES};
  EXPECT_TRUE(WriteTextLines(name_, {"#1", "#", "#"}));
  EXPECT_EQ(boxes.size(), asks ? 1u : 0u);
  EXPECT_EQ(readFile(name_), "#1\r\n#\r\n#\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReplaceConsentTest,
    testing::Values(Case{"Missing", Shape::Missing, TFileDoubtKind::None},
                    Case{"Whole", Shape::Whole, TFileDoubtKind::None},
                    Case{"EndedByCtrlZ", Shape::EndedByCtrlZ, TFileDoubtKind::None},
                    Case{"Cut", Shape::Cut, TFileDoubtKind::CutByCtrlZ},
                    Case{"Fifo", Shape::Fifo, TFileDoubtKind::Unreadable},
                    Case{"Directory", Shape::Directory, TFileDoubtKind::Unreadable},
                    Case{"TooLong", Shape::TooLong, TFileDoubtKind::Unreadable}),
    PrintCase);

using ReplaceConsentSaveTest = MarbolTest;

TEST_F(ReplaceConsentSaveTest, TheQuestionTellsWhereTheReadStoppedAndOneAnswerServesTheSave) {
  writeFile("grupa.txt", kCut);
  answers = {IDYES};
  ASSERT_TRUE(ConsentToReplace("grupa.txt"));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0],
            "Odczyt pliku GRUPA.TXT przerwał znak Ctrl+Z w wierszu 5; nie odczytano 2 wiersz(y) od "
            "tego miejsca do końca pliku.\rZapis usunie je z pliku GRUPA.TXT.\rCzy nadpisać plik "
            "GRUPA.TXT?");
  // The backup and the write of the same save ask no more about the same file.
  EXPECT_TRUE(WriteTextLines("grupa.txt", {"#1"}));
  EXPECT_EQ(boxes.size(), 1u);
  // The new file holds everything it has: the next save asks nothing.
  EXPECT_TRUE(WriteTextLines("grupa.txt", {"#1"}));
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ReplaceConsentSaveTest, AnAnswerHoldsOnlyForTheFileAsItWasAskedAbout) {
  writeFile("grupa.txt", kCut);
  answers = {IDYES};
  ASSERT_TRUE(ConsentToReplace("grupa.txt"));
  writeFile("grupa.txt", kCut + "$04\tD\r\n");  // changed by someone else meanwhile
  answers = {IDNO};
  EXPECT_FALSE(WriteTextLines("grupa.txt", {"#1"}));
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(readFile("grupa.txt"), kCut + "$04\tD\r\n");
  // Consent to send is not consent to replace.
  answers = {IDYES, IDNO};
  EXPECT_TRUE(ConsentToSend("grupa.txt"));
  EXPECT_FALSE(ConsentToReplace("grupa.txt"));
}

TEST_F(ReplaceConsentSaveTest, ASendAsksOnlyAboutLinesAfterACtrlZ) {
  writeFile("grupa.txt", kCut);
  answers = {IDNO};
  EXPECT_FALSE(ConsentToSend("grupa.txt"));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("Nie zostaną one wysłane.\rCzy mimo to wysłać plik GRUPA.TXT?"),
            std::string::npos);
  // An unreadable file is the device library's to report.
  ASSERT_EQ(::mkfifo("rabat.txt", 0600), 0);
  EXPECT_TRUE(ConsentToSend("rabat.txt"));
  EXPECT_TRUE(ConsentToSend("brak.txt"));
  EXPECT_EQ(boxes.size(), 1u);
}

void AppendToFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::app) << bytes;
}

// A box that changes the file while it is open, then answers.
void AnswerAfter(std::function<void()> meanwhile, int answer, int& shown) {
  SetMessageBoxHandler([meanwhile, answer, &shown](const MessageBoxRequest&) {
    ++shown;
    if (shown == 1) meanwhile();
    return shown == 1 ? answer : IDNO;
  });
}

TEST_F(ReplaceConsentSaveTest, AYesIsForTheFileAsItWasWhenAskedAndAChangeMeanwhileIsAskedAgain) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const std::vector<Change> changes = {
      {"lines appended", [] { AppendToFile("grupa.txt", "$04\tD\r\n$05\tE\r\n"); }},
      {"same size, time put back",
       [] {
         struct stat st {};
         ::stat("grupa.txt", &st);
         std::string b = kCut;
         b[b.size() - 3] = 'X';
         ReplaceFileBytes("grupa.txt", b);
         const struct timespec times[2] = {st.st_atim, st.st_mtim};
         ::utimensat(AT_FDCWD, "grupa.txt", times, 0);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    writeFile("grupa.txt", kCut);
    const std::string before = readFile("grupa.txt");
    int shown = 0;
    AnswerAfter(c.make, IDYES, shown);
    EXPECT_FALSE(WriteTextLines("grupa.txt", {"#1"}));
    EXPECT_EQ(shown, 2);  // asked again, and the second No keeps the changed file
    EXPECT_NE(readFile("grupa.txt"), before);
    EXPECT_TRUE(ConsentDeclined());
  }
  SetMessageBoxHandler(nullptr);
}

TEST_F(ReplaceConsentSaveTest, RecordsALoadSkippedAreAskedAboutWhileTheFileIsTheOneLoaded) {
  writeFile("towary.txt", kWhole);
  RecordSkipped("towary.txt", 2, "błędny format pliku");
  ASSERT_TRUE(LoadAccountOf("towary.txt"));
  const auto before = Snapshot();
  answers = {IDNO};
  EXPECT_FALSE(WriteTextLines("towary.txt", {"#1"}));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0],
            "Z pliku TOWARY.TXT nie odczytano 2 wiersz(y) (błędny format pliku).\rZapis usunie je "
            "z pliku TOWARY.TXT.\rCzy nadpisać plik TOWARY.TXT?");
  EXPECT_EQ(boxes[0].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(Snapshot(), before);
  // A Ctrl-Z and skipped records are told in one question.
  writeFile("grupa.txt", kCut);
  RecordSkipped("grupa.txt", 1, "błędny format pliku");
  answers = {IDNO};
  EXPECT_FALSE(ConsentToReplace("grupa.txt"));
  EXPECT_NE(boxTexts().back().find("wiersz(y) od tego miejsca do końca pliku.\rZ pliku GRUPA.TXT "
                                   "nie odczytano 1 wiersz(y)"),
            std::string::npos);
  // Once written whole the file is another: nothing more to ask.
  answers = {IDYES};
  EXPECT_TRUE(WriteTextLines("towary.txt", {"#1"}));
  EXPECT_FALSE(LoadAccountOf("towary.txt"));
  EXPECT_TRUE(WriteTextLines("towary.txt", {"#2"}));
  EXPECT_EQ(boxes.size(), 3u);
  // A load that took every record ends the account of the same file.
  writeFile("rabat.txt", kWhole);
  RecordSkipped("rabat.txt", 3, "błędny format pliku");
  RecordSkipped("rabat.txt", 0, "");
  EXPECT_FALSE(LoadAccountOf("rabat.txt"));
}

TEST_F(ReplaceConsentSaveTest, AYesOverAnUnreadableFileIsCarriedOutWithoutABackup) {
  // Over the size bound: refused by the reader whoever runs the test.
  writeFile("grupa.txt", "#1\r\n");
  ASSERT_EQ(::truncate("grupa.txt", static_cast<off_t>(kMaxDataFileBytes + 1)), 0);
  EXPECT_FALSE(AgreedToReplaceUnreadable("grupa.txt"));
  answers = {IDYES};
  ASSERT_TRUE(ConsentToReplace("grupa.txt"));
  EXPECT_NE(boxTexts()[0].find("kopii zapasowej nie da się utworzyć"), std::string::npos);
  EXPECT_TRUE(AgreedToReplaceUnreadable("grupa.txt"));
  EXPECT_TRUE(WriteTextLines("grupa.txt", {"#1"}));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(readFile("grupa.txt"), "#1\r\n");
  // A file of mode 000 replaced (asked about where its owner cannot read it) is readable and
  // writable by its owner afterwards.
  writeFile("rabat.txt", kWhole);
  ASSERT_EQ(::chmod("rabat.txt", 0), 0);
  answers = {IDYES};
  EXPECT_TRUE(WriteTextLines("rabat.txt", {"#1"}));
  struct stat st {};
  ASSERT_EQ(::stat("rabat.txt", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(S_IRUSR | S_IWUSR));
}

TEST_F(ReplaceConsentSaveTest, OffTheWindowThreadAFileInDoubtIsKeptWithoutAQuestion) {
  writeFile("grupa.txt", kCut);
  bool written = true;
  std::thread([&] { written = WriteTextLines("grupa.txt", {"#1"}); }).join();
  EXPECT_FALSE(written);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(readFile("grupa.txt"), kCut);
}

TEST_F(ReplaceConsentSaveTest, TheReaderTellsWhatItLeftUnread) {
  writeFile("grupa.txt", kCut);
  TextFileReader r;
  ASSERT_TRUE(r.Open("grupa.txt"));
  EXPECT_EQ(r.Result(), TRegularFileRead::Read);
  EXPECT_EQ(r.Unread().Line, 5u);
  EXPECT_EQ(r.Unread().Lines, 2u);
  std::vector<std::string> lines;
  TCtrlZTail unread;
  EXPECT_EQ(ReadTextLines("grupa.txt", lines, unread), TRegularFileRead::Read);
  EXPECT_EQ(unread.Lines, 2u);
  EXPECT_EQ(lines.size(), 4u);
  writeFile("grupa.txt", kEndedByCtrlZ);
  ASSERT_TRUE(r.Open("grupa.txt"));
  EXPECT_EQ(r.Unread().Lines, 0u);
  EXPECT_FALSE(r.Open("brak.txt"));
  EXPECT_EQ(r.Result(), TRegularFileRead::Missing);
  ASSERT_EQ(::mkdir("katalog.txt", 0700), 0);
  EXPECT_FALSE(r.Open("katalog.txt"));
  EXPECT_EQ(r.Result(), TRegularFileRead::Refused);
}

// The account a reader keeps: a line holding data counts as not taken until the loader takes it,
// whether it was handed out or never reached; a line taken again into the same slot frees the
// earlier; blank lines, comments, header lines and the lines from a Ctrl-Z on are not counted.
TEST_F(ReplaceConsentSaveTest, TheReaderCountsEveryLineTheLoaderDidNotTake) {
  writeFile("grupa.txt", "#1\r\n$1\tA\r\n\r\n;uwaga\r\n$1\tB\r\n$2\tC\r\n$3\tD\r\n$4\x1A$5\r\n");
  {
    TextFileReader r;
    ASSERT_TRUE(r.Open("grupa.txt"));
    r.KeepAccount("powód");
    std::string l;
    ASSERT_TRUE(r.ReadLn(l));
    r.Take();
    ASSERT_TRUE(r.ReadLn(l));
    r.Take(1);
    r.GiveBack();
    ASSERT_TRUE(r.ReadLn(l));
    EXPECT_EQ(l, "$1\tA");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.ReadLn(l));
    EXPECT_EQ(l, "$1\tB");
    r.Take(1);  // the line of slot 1 before is not taken any more
    ASSERT_TRUE(r.ReadLn(l));
    r.Reject("inny");
    EXPECT_EQ(r.NotTaken(), 3u);  // $1 A, $2 C (rejected), $3 D (never handed out)
    EXPECT_EQ(r.FirstNotTaken(), 2u);
  }
  const std::optional<TLoadAccount> a = LoadAccountOf("grupa.txt");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->Skipped, 3u);
  EXPECT_EQ(a->SkippedWhy, "powód; inny");
  // A reader that keeps no account records nothing, and one whose loader took all clears it.
  {
    TextFileReader r;
    ASSERT_TRUE(r.Open("grupa.txt"));
  }
  EXPECT_TRUE(LoadAccountOf("grupa.txt").has_value());
  {
    TextFileReader r;
    ASSERT_TRUE(r.Open("grupa.txt"));
    r.KeepAccount("powód");
    for (std::string l; r.ReadLn(l);) r.Take();
  }
  EXPECT_FALSE(LoadAccountOf("grupa.txt").has_value());
}

}  // namespace
