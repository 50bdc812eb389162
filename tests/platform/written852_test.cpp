// The data files the program wrote in 852 are read as 852 in the next run too, whatever their
// letters and whatever the reading rule would make of them: the memory is by content, in the
// user's state folder, bounded, and a memory that is damaged or cannot be written is as if empty,
// the user's files being written and read all the same.
#include "platform/written852.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/datafilereading.h"
#include "platform/datafiletext.h"
#include "platform/filereplace.h"
#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/saverehearsal.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"
#include "tests/support/fork_alone.h"
#include "tests/support/inny_przebieg.h"
#include "tests/support/odczyt_jako_1250.h"

namespace {

using Written852Test = MarbolTest;

// 852 groups whose bytes are UTF-8 pairs too: "Věž", "těž", "ďá".
const std::vector<std::string> kLinie = {"#1",          "#", "#", "$1\tV\xD8\xA7", "$2\tt\xD8\xA7",
                                         "$3\t\xD4\xA0"};

std::string Bajty(const std::vector<std::string>& linie) {
  std::string b;
  for (const std::string& l : linie) b += l + "\r\n";
  return b;
}

std::string Pamiec(const std::string& plik = WrittenIn852File()) {
  std::string b;
  ReadNativeRegularFile(plik, std::size_t{1} << 22, b);
  return b;
}

// The program's own save and the register's data the device library read into a file, each
// in a run of its own: loaded in this run as 852, line for line.
TEST_F(Written852Test, WhatTheProgramWroteIn852IsReadAs852InTheNextRun) {
  const std::string plik = Bajty(kLinie);
  WInnymPrzebiegu([] { ASSERT_TRUE(WriteTextLines("grupa.txt", kLinie)); });
  WInnymPrzebiegu([&plik] {
    ASSERT_TRUE(ReplaceFileBytes("towary.txt", plik));
    RememberWrittenIn852("towary.txt");
  });
  for (const char* nazwa : {"grupa.txt", "towary.txt"}) {
    SCOPED_TRACE(nazwa);
    EXPECT_EQ(readFile(nazwa), plik);
    std::vector<std::string> linie;
    TCtrlZTail ucieta;
    TDataFileText kodowanie;
    ASSERT_EQ(ReadTextLines(nazwa, linie, ucieta, &kodowanie), TRegularFileRead::Read);
    EXPECT_EQ(kodowanie.Coding, TDataFileCoding::Cp852);
    EXPECT_EQ(linie, kLinie);
    EXPECT_EQ(readFile(nazwa), plik);
  }
}

// By content: the same bytes under another name are the program's, one byte changed is a file
// to judge again, and a rehearsed save wrote nothing to remember.
TEST_F(Written852Test, TheMemoryIsOfTheContentAndHoldsAgainstAnyRule) {
  SetDataFileJudgeForTests(&Zawsze1250);
  ASSERT_TRUE(WriteTextLines("grupa.txt", kLinie));
  ForgetWrittenIn852ForTests();
  EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Cp852);
  writeFile("kopia.txt", Bajty(kLinie));
  EXPECT_EQ(Odczyt("kopia.txt"), TDataFileCoding::Cp852);
  std::vector<std::string> zmienione = kLinie;
  zmienione.back() += "X";
  writeFile("zmieniony.txt", Bajty(zmienione));
  EXPECT_EQ(Odczyt("zmieniony.txt"), TDataFileCoding::Windows1250);
  {
    TSaveRehearsal proba;
    ASSERT_TRUE(WriteTextLines("zmieniony.txt", zmienione));
  }
  EXPECT_EQ(Odczyt("zmieniony.txt"), TDataFileCoding::Windows1250);
  // Plain ASCII is 852 to every rule: nothing to remember.
  const std::string przed = Pamiec();
  ASSERT_TRUE(WriteTextLines("ascii.txt", {"#1", "#", "#", "$1\tKAWA"}));
  EXPECT_EQ(Pamiec(), przed);
}

// The newest few thousand contents are kept, a memory another run left longer than that
// included; the oldest go first.
TEST_F(Written852Test, TheMemoryKeepsTheNewestContents) {
  const std::size_t n = kWrittenIn852Kept + 5;
  std::vector<std::string> klucze;
  for (std::size_t i = 0; i < n; ++i) klucze.push_back(ContentKey("plik " + std::to_string(i)));
  RememberContentIn852("plik 0");
  ASSERT_FALSE(WrittenIn852File().empty());
  std::string pamiec = Pamiec();
  const std::string naglowek = pamiec.substr(0, pamiec.find('\n') + 1);
  pamiec = naglowek;
  const auto tresc = [](std::size_t i) { return "plik " + std::to_string(i); };
  // The lines of every form a memory has had: the digest alone, with the size, with the sample.
  static const char cyfry[] = "0123456789abcdef";
  const auto szesnastkowo = [](const std::string& klucz) {
    std::string l;
    for (const char c : klucz) {
      l += cyfry[static_cast<unsigned char>(c) >> 4];
      l += cyfry[static_cast<unsigned char>(c) & 15];
    }
    return l;
  };
  std::vector<std::string> linie;
  for (std::size_t i = 0; i < n; ++i) {
    std::string l = szesnastkowo(klucze[i]);
    if (i % 3 > 0) l += ' ' + std::to_string(tresc(i).size());
    if (i % 3 > 1) {
      char hex[17];
      std::snprintf(hex, sizeof hex, "%016llx",
                    static_cast<unsigned long long>(ContentSample(tresc(i))));
      l += ' ';
      l += hex;
    }
    linie.push_back(l + '\n');
    pamiec += linie.back();
  }
  ASSERT_TRUE(ReplaceNativeFile(WrittenIn852File(), pamiec, 0));
  ForgetWrittenIn852ForTests();
  EXPECT_FALSE(ContentWrittenIn852(tresc(4)));
  EXPECT_TRUE(ContentWrittenIn852(tresc(5)));
  EXPECT_TRUE(ContentWrittenIn852(tresc(n - 1)));
  RememberContentIn852("nowy");
  ForgetWrittenIn852ForTests();
  EXPECT_TRUE(ContentWrittenIn852("nowy"));
  EXPECT_FALSE(ContentWrittenIn852(tresc(5)));
  EXPECT_TRUE(ContentWrittenIn852(tresc(6)));
  EXPECT_TRUE(ContentWrittenIn852(tresc(7)));
  EXPECT_TRUE(ContentWrittenIn852(tresc(8)));
  // The older lines as they were, the new content with its size and sample.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(ContentSample("nowy")));
  std::string oczekiwana = naglowek;
  for (std::size_t i = 6; i < n; ++i) oczekiwana += linie[i];
  EXPECT_EQ(Pamiec(), oczekiwana + szesnastkowo(ContentKey("nowy")) + " 4 " + hex + "\n");
}

// A content is known by its digest: bytes of the same size whose first and last few kilobytes
// are a remembered content's are not the program's for that.
TEST_F(Written852Test, TheSampleOfAContentIsNoProofOfIt) {
  std::string tresc(3 * kSampleBytes, 'A');
  RememberContentIn852(tresc);
  std::string inna = tresc;
  inna[inna.size() / 2] = 'B';
  ASSERT_EQ(ContentSample(inna), ContentSample(tresc));
  for (bool poRestarcie : {false, true}) {
    if (poRestarcie) ForgetWrittenIn852ForTests();
    EXPECT_TRUE(ContentWrittenIn852(tresc)) << poRestarcie;
    EXPECT_FALSE(ContentWrittenIn852(inna)) << poRestarcie;
  }
}

// A memory file damaged, cut, of another kind or no file at all: as if empty, with no box and
// no crash; the user's file is saved and read byte for byte, and a regular file is written anew.
TEST_F(Written852Test, ADamagedMemoryIsAsIfEmpty) {
  SetDataFileJudgeForTests(&Zawsze1250);
  struct Przypadek {
    const char* nazwa;
    std::string bajty;  // empty: a directory at the memory's name
    bool zapisywalny = true;
  };
  const Przypadek przypadki[] = {
      {"pusty", "\n"},
      {"inny naglowek", "MARBOLINEX\n0123456789abcdef0123456789abcdef\n"},
      {"uciety", std::string(1, '\0') + "\xFF\xFE garbage\n0123"},
      {"katalog", "", false},
      {"FIFO", "fifo", false},
  };
  const std::string plik = Bajty(kLinie);
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    ASSERT_TRUE(WriteTextLines("grupa.txt", kLinie));
    const std::string pamiec = WrittenIn852File();
    ASSERT_FALSE(pamiec.empty());
    ASSERT_EQ(::unlink(pamiec.c_str()), 0);
    if (p.bajty.empty())
      ASSERT_EQ(::mkdir(pamiec.c_str(), 0700), 0);
    else if (p.bajty == "fifo")
      ASSERT_EQ(::mkfifo(pamiec.c_str(), 0600), 0);
    else
      ASSERT_TRUE(ReplaceNativeFile(pamiec, p.bajty, 0));
    ForgetWrittenIn852ForTests();
    boxes.clear();
    EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Windows1250);
    EXPECT_EQ(readFile("grupa.txt"), plik);
    // Saved again: remembered in this run whatever the memory file; for the next one when it
    // could be written.
    ASSERT_TRUE(WriteTextLines("grupa.txt", kLinie));
    ASSERT_TRUE(WriteTextLines("grupa.txt", kLinie));
    EXPECT_EQ(readFile("grupa.txt"), plik);
    EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Cp852);
    ForgetWrittenIn852ForTests();
    EXPECT_EQ(Odczyt("grupa.txt"),
              p.zapisywalny ? TDataFileCoding::Cp852 : TDataFileCoding::Windows1250);
    // What cannot be kept for the next run is said, once.
    ASSERT_EQ(boxes.size(), p.zapisywalny ? 0u : 1u) << ::testing::PrintToString(boxTexts());
    if (!p.zapisywalny) {
      EXPECT_EQ(boxes[0].text.find("Nie można zapamiętać, które pliki program zapisał w kodowaniu "
                                   "852 (plik "),
                0u)
          << boxes[0].text;
      ASSERT_EQ(::remove(pamiec.c_str()), 0);
    }
    ForgetWrittenIn852ForTests();
  }
}

// A state folder that cannot be written (frozen, full, or one others may write in): the save of
// the user's file is whole and the run remembers it; the memory file is left byte for byte.
TEST_F(Written852Test, AMemoryThatCannotBeWrittenLeavesTheSavesWhole) {
  SetDataFileJudgeForTests(&Zawsze1250);
  for (int i = 0; i < 300; ++i) RememberContentIn852("stary " + std::to_string(i));
  const std::string plikPamieci = WrittenIn852File();
  const std::string pamiec = Pamiec(plikPamieci);
  ASSERT_GT(pamiec.size(), 9000u);
  const std::string folder = DirOf(plikPamieci);
  const std::string plik = Bajty(kLinie);
  const auto zapisz = [&](const char* jak) {
    SCOPED_TRACE(jak);
    boxes.clear();
    ASSERT_TRUE(WriteTextLines("grupa.txt", kLinie));
    ASSERT_TRUE(WriteTextLines("grupa.txt", kLinie));
    EXPECT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(readFile("grupa.txt"), plik);
    EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Cp852);
    EXPECT_EQ(Pamiec(plikPamieci), pamiec);
    ForgetWrittenIn852ForTests();
    EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Windows1250);
    EXPECT_EQ(readFile("grupa.txt"), plik);
  };
  {
    FrozenDir zamrozony(folder);
    if (zamrozony.ok()) zapisz("frozen");
  }
  {
    FileSizeLimit pelny(4096);
    zapisz("full");
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  zapisz("others may write");
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
}

// Two runs remembering at once, many contents each or one save each at the same instant: the
// memory holds every content of both.
TEST_F(Written852Test, TwoRunsRememberingAtOnceKeepBothMemories) {
  struct Przypadek {
    const char* nazwa;
    int par, kluczy;
  };
  for (const Przypadek& p : {Przypadek{"wiele naraz", 1, 200}, Przypadek{"po jednym", 40, 1}}) {
    SCOPED_TRACE(p.nazwa);
    for (int para = 0; para < p.par; ++para) {
      std::string prefiks[2];
      int kanal[2];
      ASSERT_EQ(::pipe(kanal), 0);
      pid_t dzieci[2];
      std::fflush(nullptr);
      for (int d = 0; d < 2; ++d) {
        prefiks[d] = std::string(p.nazwa) + " " + std::to_string(para) + " " + std::to_string(d);
        dzieci[d] = ForkAlone();
        ASSERT_GE(dzieci[d], 0);
        if (dzieci[d] == 0) {
          // Both start together: at the end of the pipe's writing side.
          ::close(kanal[1]);
          char c;
          while (::read(kanal[0], &c, 1) > 0) {
          }
          for (int k = 0; k < p.kluczy; ++k)
            RememberContentIn852(prefiks[d] + " " + std::to_string(k));
          ::_exit(0);
        }
      }
      ::close(kanal[0]);
      ::close(kanal[1]);
      for (const pid_t dziecko : dzieci) {
        int status = 0;
        ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      }
      ForgetWrittenIn852ForTests();
      int zachowanych = 0;
      for (const std::string& pr : prefiks)
        for (int k = 0; k < p.kluczy; ++k)
          zachowanych += ContentWrittenIn852(pr + " " + std::to_string(k));
      EXPECT_EQ(zachowanych, 2 * p.kluczy) << "para " << para;
    }
  }
  struct stat st {};
  ASSERT_EQ(::stat(WrittenIn852File().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Every writer of a data file in 852 passes the one writer with the data flag: a whole-file
// write, a set's file and a write in pieces (as the device library writes the register's data)
// are each the program's own in the next run; a write that fails remembers nothing and leaves
// the file byte for byte.
TEST_F(Written852Test, EveryWriteOfADataFileIn852IsRememberedWhereItIsPutInPlace) {
  SetDataFileJudgeForTests(&Zawsze1250);
  struct Pisarz {
    const char* nazwa;
    bool (*zapisz)(const std::string& plik, const std::string& bajty);
  };
  const Pisarz pisarze[] = {
      {"caly plik", [](const std::string& plik,
                       const std::string& bajty) { return ReplaceDataFileBytes(plik, bajty); }},
      {"zestaw",
       [](const std::string& plik, const std::string& bajty) {
         TFileSet zestaw;
         zestaw.Add(plik, bajty, TFileReplacement::Data852);
         return zestaw.Commit();
       }},
      // A set as a window's save writes it (the goods, the discount card, the settings).
      {"zestaw plikow",
       [](const std::string& plik, const std::string& bajty) {
         return ReplaceFileSet({{plik, bajty}}).empty();
       }},
      {"po kawalku",
       [](const std::string& plik, const std::string& bajty) {
         TFileReplacement f(NativePath(plik), TFileReplacement::Data852);
         return f.Write(std::string_view(bajty).substr(0, 5)) &&
                f.Write(std::string_view(bajty).substr(5)) && f.Commit();
       }},
  };
  int n = 0;
  for (const Pisarz& p : pisarze) {
    SCOPED_TRACE(p.nazwa);
    std::vector<std::string> linie = kLinie;
    linie.push_back("$9\t" + std::to_string(++n) + "\xD8");
    const std::string bajty = Bajty(linie);
    const std::string stary = "#1\r\n#\r\n#\r\n$1\tstary\xD8\r\n";
    writeFile("grupa.txt", stary);
    {
      FrozenDir zamrozony;
      ASSERT_TRUE(zamrozony.ok());
      EXPECT_FALSE(p.zapisz("grupa.txt", bajty));
    }
    EXPECT_EQ(readFile("grupa.txt"), stary);
    EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Windows1250);
    ASSERT_TRUE(p.zapisz("grupa.txt", bajty));
    EXPECT_EQ(readFile("grupa.txt"), bajty);
    EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Cp852);
    ForgetWrittenIn852ForTests();
    EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Cp852);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  }
}

// Another run of the program holding the memory's lock: a save waits for it a bounded time, then
// the run keeps its memory for itself and says so once; the user's files are written whole and
// the memory file is left byte for byte.
TEST_F(Written852Test, AMemoryHeldByAnotherRunIsWaitedForABoundedTime) {
  SetDataFileJudgeForTests(&Zawsze1250);
  RememberContentIn852("stary");
  const std::string plikPamieci = WrittenIn852File();
  const std::string pamiec = Pamiec(plikPamieci);
  // Another open description of the lock file: its lock is another run's to this process.
  const int blokada =
      ::open((plikPamieci + ".blokada").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(blokada, 0);
  ASSERT_EQ(::flock(blokada, LOCK_EX), 0);
  SetWrittenIn852LockWaitForTests(20);
  boxes.clear();
  std::vector<std::string> inne = kLinie;
  inne.push_back("$7\t\xD8");
  ASSERT_TRUE(WriteTextLines("grupa.txt", kLinie));
  ASSERT_TRUE(ReplaceFileSet({{"plat.txt", Bajty(inne)}}).empty());
  EXPECT_EQ(readFile("grupa.txt"), Bajty(kLinie));
  EXPECT_EQ(readFile("plat.txt"), Bajty(inne));
  EXPECT_EQ(Odczyt("grupa.txt"), TDataFileCoding::Cp852);
  EXPECT_EQ(Odczyt("plat.txt"), TDataFileCoding::Cp852);
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_NE(boxes[0].text.find("zajmuje inny uruchomiony program"), std::string::npos)
      << boxes[0].text;
  EXPECT_EQ(Pamiec(plikPamieci), pamiec);
  ::close(blokada);
  SetWrittenIn852LockWaitForTests(-1);
}

}  // namespace
