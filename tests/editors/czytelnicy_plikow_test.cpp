// Every reader of a data file against what is not a regular file of a data file's size: a FIFO
// with no writer, a directory, a link to the zero device and a file over the bound. Each gives
// its error at once, in a child of bounded memory, and changes nothing in memory or on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_e_argu_pliki.h"
#include "editors/fkonwersjaklaw.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw_tablice_plik.h"
#include "editors/s_e_nagl.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_wyb.h"
#include "editors/uKonwersja.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "tests/support/bounded.h"
#include "tests/support/fixture.h"

namespace {

struct Ksztalt {
  const char* opis;
  std::function<bool(const std::string&)> zrob;
};

const Ksztalt kKsztalty[] = {
    {"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
    {"Katalog", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; }},
    {"LinkDoZer", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }},
    // Sparse: longer than the bound without filling the disk.
    {"PonadLimit",
     [](const std::string& p) {
       return ::truncate(p.c_str(), 0) == 0 &&
              ::truncate(p.c_str(), static_cast<off_t>(kMaxDataFileBytes) + 1) == 0;
     }},
};

struct Czytelnik {
  const char* opis;
  const char* plik;
  // Runs the reader in the child; what it answers besides the boxes.
  std::function<std::string()> czytaj;
  std::string wynik;  // the boxes shown and the answer, as the child reports them
};

void PrintTo(const Czytelnik& c, std::ostream* os) {
  *os << c.opis;
}

std::string OtwarciePrzezBiblioteke(const std::string& plik) {
  int32_t uchwyt = 0;
  TypBCString nazwa = String2BCString(plik);
  const bool otwarty = _OtwartoPlik(&uchwyt, nazwa.data(), 0);
  if (otwarty) _ZamknieciePliku(&uchwyt);
  return otwarty ? "otwarty" : "nie otwarty";
}

std::vector<Czytelnik> Czytelnicy() {
  return {
      {"StartKonfig", "KONFIG.TXT",
       [] {
         OknoGlowne->FormActivate(OknoGlowne);
         return "kas: " + std::to_string(OknoGlowne->cbWyborKasy->Items().Count());
       },
       "Nie można odczytać pliku KONFIG.TXT|kas: 0"},
      {"Towary", "TOWARY.TXT",
       [] {
         uint16_t zle = 0;
         const bool w = LadujBazeTowarowaWFormaciePolskimZPlikuDoPamieci1("TOWARY.TXT", true, zle);
         return std::string(w ? "tak" : "nie") +
                ", towar 7: " + std::string(BazaTowarowaWPamieci1[7].Nazwa.view());
       },
       "Nie można odczytać pliku TOWARY.TXT|nie, towar 7: STARY"},
      // The goods window does not open over what memory still holds as if it were the file.
      {"OknoTowarow", "TOWARY.TXT",
       [] {
         OknoGlowne->bEdycjaTowarClick(OknoGlowne);
         return std::string("koniec");
       },
       "Nie można odczytać pliku TOWARY.TXT|koniec"},
      {"Grupy", "grupa.txt",
       [] {
         PokazOknoGrup("grupa.txt");
         return "grupa 1: " + OknoEdGrup->sgGrupy->Cells(1, 1);
       },
       "Nie można odczytać pliku GRUPA.TXT|grupa 1: "},
      {"Jednostki", "jednost.txt",
       [] { return std::string(PokazOknoJednostek("jednost.txt") ? "tak" : "nie"); },
       "Nie można odczytać pliku JEDNOST.TXT|nie"},
      {"Platnosci", "plat.txt",
       [] {
         PokazOknoPlatnosci("plat.txt");
         return std::string("koniec");
       },
       "Nie można odczytać pliku PLAT.TXT|koniec"},
      // A conversion writes nothing from a source it could not read, under the source's name.
      {"KonwersjaBazy", "TOWARY.TXT",
       [] {
         fKonwersjaBazy->bKonwersja->Click();
         return std::string("koniec");
       },
       "Nie można odczytać pliku TOWARY.TXT|koniec"},
      {"KonwersjaKlawiszy", "KLAWISZ.TXT",
       [] {
         fKonwersjaklawiszy->bKonwersja->Click();
         return std::string("koniec");
       },
       "Nie można odczytać pliku KLAWISZ.TXT|koniec"},
      {"Naglowek", "naglowek.txt",
       [] {
         OknoNaglowek->EditNag[0]->setTextProp("ZOSTAJE");
         OknoNaglowek->RadioGroupOZ->setItemIndex(0);
         NazwaPlikuZNaglowkiem = "naglowek.txt";
         OknoNaglowek->KlawOdczytajClick(nullptr);
         return "linia 1: " + OknoNaglowek->EditNag[0]->Text();
       },
       "Nie można odczytać pliku NAGLOWEK.TXT|linia 1: ZOSTAJE"},
      // The key window's three tables come from one read: one box.
      {"Klawisze", "xeqklaw.txt",
       [] {
         OdczytajDefinicjeKlawiszyWszystkichRodzin("xeqklaw.txt");
         return std::string("koniec");
       },
       "Nie można odczytać pliku XEQKLAW.TXT|koniec"},
      // A directory is no file to copy; nothing else may leave a backup either.
      {"KopiaZapasowa", "grupa.txt",
       [] {
         const bool k = KopiaZapasowa("grupa.txt");
         return std::string(FileExists("grupa.tx_") ? "kopia" : "bez kopii") +
                (k && !DirectoryExists("grupa.txt") ? ", udana" : "");
       },
       "bez kopii"},
      {"Biblioteka", "grupa.txt", [] { return OtwarciePrzezBiblioteke("grupa.txt"); },
       "nie otwarty"},
  };
}

// Each entry of the directory: its kind, and a regular file's bytes.
std::map<std::string, std::string> Wpisy(const std::string& katalog) {
  std::map<std::string, std::string> m;
  for (const auto& e : std::filesystem::directory_iterator(katalog)) {
    const auto s = e.symlink_status();
    std::string opis = std::to_string(static_cast<int>(s.type()));
    if (s.type() == std::filesystem::file_type::regular) {
      std::string bajty;
      ReadNativeRegularFile(e.path().string(), kMaxDataFileBytes + 1, bajty);
      opis += ":" + std::to_string(bajty.size()) + ":" +
              std::to_string(std::hash<std::string>{}(bajty));
    }
    m[e.path().filename().string()] = opis;
  }
  return m;
}

class CzytelnicyPlikowTest : public ProgramTest, public ::testing::WithParamInterface<Czytelnik> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
};

}  // namespace

TEST_P(CzytelnicyPlikowTest, WhatIsNoRegularFileGivesTheErrorAndChangesNothing) {
  const Czytelnik& c = GetParam();
  for (const Ksztalt& k : kKsztalty) {
    SCOPED_TRACE(k.opis);
    std::filesystem::remove_all(c.plik);
    if (std::string(k.opis) == "PonadLimit") writeFile(c.plik, "");
    ASSERT_TRUE(k.zrob(c.plik));
    PojedynczyTowar stary;
    stary.PLU = 7;
    stary.Nazwa = "STARY";
    BazaTowarowaWPamieci1[7] = stary;
    const auto przed = Wpisy(".");
    // Room for the windows' own work, far below what the zero device or the long file would
    // take; a reader that blocks is ended by the alarm instead of hanging the suite.
    const std::string odpowiedz = RunWithMemoryBound(std::size_t{16} << 20, [&] {
      ::alarm(10);
      const std::string wynik = c.czytaj();
      std::string w;
      for (const std::string& t : boxTexts()) w += t + "|";
      // No window opens over a file that was not read.
      return w + wynik + (modals.empty() ? "" : ", okno " + modals[0]);
    });
    EXPECT_EQ(odpowiedz, c.wynik);
    EXPECT_EQ(Wpisy("."), przed);
  }
}

INSTANTIATE_TEST_SUITE_P(KazdyCzytelnik, CzytelnicyPlikowTest, ::testing::ValuesIn(Czytelnicy()),
                         [](const ::testing::TestParamInfo<Czytelnik>& i) {
                           return std::string(i.param.opis);
                         });
