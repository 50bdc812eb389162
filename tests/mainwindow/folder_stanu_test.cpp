// Where the simulated register keeps its state, seen from the program: a start in the home folder
// as a desktop launcher makes it, and the box that names a refused state folder and why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/support/envvar.h"
#include "tests/support/fixture.h"
#include "tests/support/montowanie.h"
#include "tests/support/zwykly_uzytkownik.h"
#include "zorpi/simcontrol.h"

namespace folder_stanu {

// Every variable that could name a state folder or a settings place, unset for the test.
class BezZmiennych {
 public:
  BezZmiennych()
      : sim_("ZORPI_SIM_DIR", nullptr),
        state_("XDG_STATE_HOME", nullptr),
        config_("XDG_CONFIG_HOME", nullptr),
        data_("XDG_DATA_HOME", nullptr),
        cache_("XDG_CACHE_HOME", nullptr) {}

 private:
  EnvVar sim_, state_, config_, data_, cache_;
};

class FolderStanuTest : public ProgramTest {
 protected:
  std::string panel(int i) const { return OknoGlowne->StatusBar->PanelText(i); }
  // A real click: each is an attempt of its own.
  void polacz() {
    OknoGlowne->Show();
    QTest::mouseClick(OknoGlowne->KlawPolacz, Qt::LeftButton);
  }
  // Outside the data directory and the start folder.
  std::string obok() const { return startDir() + "-obok"; }
  void dwaRazyPolacz(const std::string& folder, const std::string& powod);
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(obok(), ec);
    ProgramTest::TearDown();
  }
};

// A desktop launcher starts the program in the home folder with no parameter: the home folder is
// the data directory, and the register's state is kept in the default folder inside it.
TEST_F(FolderStanuTest, AStartInTheHomeFolderConnectsAndReadsTheRegister) {
  BezZmiennych bez;
  EnvVar home("HOME", startDir().c_str());
  startProgram({});
  ASSERT_EQ(GetCurrentDir(), startDir());

  polacz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(panel(0), "ON LINE");

  boxes.clear();
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i)
    OknoGlowne->Check(i)->setCheckedProp(i == 2);
  OknoGlowne->rgOperacja->setItemIndex(0);
  OknoGlowne->KlawOZK->click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)"});
  std::vector<std::string> linie;
  ASSERT_TRUE(ReadTextLines("GRUPA.TXT", linie));
  // A register met for the first time holds the sample shop.
  ASSERT_GE(linie.size(), 4u);
  EXPECT_EQ(linie[3], "$1\tPIECZYWO           ");
  EXPECT_TRUE(
      std::filesystem::exists(startDir() + "/.local/state/marbolinex-sim/COM1/register.ini"));
}

struct OdmowaFolderu {
  const char* nazwa;
  // Sets the environment (in the test's own folder) and gives the folder the box names.
  std::function<std::string(const std::string& obok, const std::string& dane)> ustaw;
  const char* powod;
};

const std::string kWskazowka =
    ".\r\rFolder stanu kasy wskazuje zmienna ZORPI_SIM_DIR; bez niej jest nim "
    "$XDG_STATE_HOME/marbolinex-sim, a bez tej ~/.local/state/marbolinex-sim. Folder musi należeć "
    "do użytkownika, który może w nim zapisywać pliki, a nikt inny nie może w nim pisać.";

bool Folder(const std::string& sciezka, mode_t tryb) {
  return std::filesystem::create_directories(sciezka) && ::chmod(sciezka.c_str(), tryb) == 0;
}

// Every attempt that meets a refused state folder says the folder and the reason, once however
// many calls of the attempt fail, and never as a busy port.
TEST_F(FolderStanuTest, ARefusedStateFolderIsToldWithItsReasonAtEveryAttempt) {
  std::vector<OdmowaFolderu> przypadki = {
      {"the data directory",
       [](auto&, auto& dane) {
         ::setenv("ZORPI_SIM_DIR", dane.c_str(), 1);
         return dane;
       },
       "to katalog danych programu"},
      {"a group-writable folder",
       [](auto& obok, auto&) {
         const std::string f = obok + "/grupa";
         if (!Folder(f, 0770)) return std::string("<nie utworzono>");
         ::setenv("ZORPI_SIM_DIR", f.c_str(), 1);
         return f;
       },
       "folder należy do innego użytkownika albo mogą w nim pisać inni"},
      {"a folder in a folder others may write in",
       [](auto& obok, auto&) {
         const std::string f = obok + "/wszyscy";
         if (!Folder(f, 0777)) return std::string("<nie utworzono>");
         ::setenv("ZORPI_SIM_DIR", (f + "/sim").c_str(), 1);
         return f + "/sim";
       },
       "folder na drodze do niego należy do innego użytkownika albo mogą w nim pisać inni"},
      {"a file",
       [](auto& obok, auto&) {
         const std::string f = obok + "/plik";
         std::filesystem::create_directories(obok);
         ReplaceFileBytes(f, "x");
         ::setenv("ZORPI_SIM_DIR", f.c_str(), 1);
         return f;
       },
       "pod tą nazwą jest plik, a nie folder"},
      {"a relative path",
       [](auto&, auto&) {
         ::setenv("ZORPI_SIM_DIR", "stan", 1);
         return std::string("stan");
       },
       "ścieżka nie jest bezwzględna (folder znalazłby się w katalogu danych)"},
      {"the root",
       [](auto&, auto&) {
         ::setenv("ZORPI_SIM_DIR", "/", 1);
         return std::string("/");
       },
       ::geteuid() == 0 ? "to katalog główny albo wspólny folder systemu"
                        : "folder należy do innego użytkownika albo mogą w nim pisać inni"},
      {"a HOME whose default folder would be in a group-writable folder",
       [](auto& obok, auto&) {
         const std::string f = obok + "/dom";
         if (!Folder(f, 0775)) return std::string("<nie utworzono>");
         ::unsetenv("ZORPI_SIM_DIR");
         ::setenv("HOME", f.c_str(), 1);
         return f + "/.local/state/marbolinex-sim";
       },
       "folder na drodze do niego należy do innego użytkownika albo mogą w nim pisać inni"},
  };
  // Root may write in every folder: one that holds others' files is not the register's.
  if (::geteuid() == 0)
    przypadki.push_back({"a folder holding others' files",
                         [](auto& obok, auto&) {
                           const std::string f = obok + "/pelny";
                           if (!Folder(f, 0700)) return std::string("<nie utworzono>");
                           ReplaceFileBytes(f + "/notatki.txt", "x");
                           ::setenv("ZORPI_SIM_DIR", f.c_str(), 1);
                           return f;
                         },
                         "w folderze są już pliki, które nie należą do kasy symulowanej"});
  startProgram();
  ASSERT_TRUE(zorpisim::SetRegister(126, 1));
  for (const OdmowaFolderu& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    BezZmiennych bez;
    EnvVar home("HOME", nullptr);
    const std::string folder = p.ustaw(obok(), dataDir());
    const std::string tekst = "Kasa symulowana nie może przechowywać swojego stanu w folderze\r" +
                              folder + ".\r\rPowód: " + p.powod + kWskazowka;
    for (int proba = 1; proba <= 2; ++proba) {
      SCOPED_TRACE(proba);
      boxes.clear();
      polacz();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].title, "Błąd");
      EXPECT_EQ(boxes[0].text, tekst);
      EXPECT_EQ(panel(0), "OFF LINE");
    }
    // Another call of the same attempt failing the same way adds no box.
    NumerBledu = 62;
    ObslugaNumeruBledu("", "", false);
    EXPECT_EQ(boxes.size(), 1u);
    std::error_code ec;
    std::filesystem::remove_all(obok(), ec);
  }
  // Nothing names a folder.
  BezZmiennych bez;
  EnvVar home("HOME", nullptr);
  boxes.clear();
  polacz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Kasa symulowana nie ma folderu na swój stan.\r\rPowód: żadna ze "
                            "zmiennych ZORPI_SIM_DIR, XDG_STATE_HOME i HOME nie wskazuje folderu" +
                            kWskazowka});
}

// The box of the state folder, once in each of two connects, and nothing but it.
void FolderStanuTest::dwaRazyPolacz(const std::string& folder, const std::string& powod) {
  const std::string tekst = "Kasa symulowana nie może przechowywać swojego stanu w folderze\r" +
                            folder + ".\r\rPowód: " + powod + kWskazowka;
  for (int proba = 1; proba <= 2; ++proba) {
    SCOPED_TRACE(proba);
    boxes.clear();
    polacz();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{tekst});
    EXPECT_EQ(panel(0), "OFF LINE");
  }
}

const char* const kTylkoDoOdczytu = "folder leży w systemie plików zamontowanym tylko do odczytu";

// A state folder the user cannot write in is refused and told with its reason at every connect,
// never as a busy port: a read-only mount (root too, whom no mode stops) and, for a plain user, a
// folder at mode 0500.
TEST_F(FolderStanuTest, AStateFolderTheUserCannotWriteInIsToldAtEveryAttempt) {
  startProgram();
  ASSERT_TRUE(Folder(obok() + "/zrodlo", 0700));
  ASSERT_TRUE(Folder(dataDir() + "/zrodlo", 0700));
  // The mounts lie outside the data directory, which goes to the plain user: a read-only mount
  // takes no new owner.
  const Montowanie rootowi = Montowanie::TylkoDoOdczytu(obok() + "/zrodlo", obok() + "/ro");
  const Montowanie uzytkownikowi =
      Montowanie::TylkoDoOdczytu(dataDir() + "/zrodlo", obok() + "/ro-uzytkownika");
  if (rootowi.ok()) {
    EnvVar sim("ZORPI_SIM_DIR", (obok() + "/ro").c_str());
    dwaRazyPolacz(obok() + "/ro", kTylkoDoOdczytu);
  }
  ASSERT_TRUE(Folder(dataDir() + "/stan", 0700));
  JakoZwyklyUzytkownik(dataDir(), [&] {
    ASSERT_EQ(::chmod((dataDir() + "/stan").c_str(), 0500), 0);
    {
      EnvVar sim("ZORPI_SIM_DIR", (dataDir() + "/stan").c_str());
      dwaRazyPolacz(
          dataDir() + "/stan",
          "użytkownik nie może tworzyć, zapisywać ani przemianowywać plików w tym folderze");
    }
    if (uzytkownikowi.ok()) {
      EnvVar sim("ZORPI_SIM_DIR", (obok() + "/ro-uzytkownika").c_str());
      dwaRazyPolacz(obok() + "/ro-uzytkownika", kTylkoDoOdczytu);
    }
  });
  if (!rootowi.ok()) GTEST_SKIP() << "a read-only mount needs root to be made";
}

// A state folder taken whose disk fills is told as the folder's failure, naming the register's
// folder in it, at every connect: under a file-size limit (the register's memory is bigger than
// the program's files) and on a full disk.
TEST_F(FolderStanuTest, AFullStateFolderIsToldWithTheFolderAtEveryAttempt) {
  startProgram();
  const std::string powod =
      "zabrakło miejsca na zapis stanu kasy (pełny dysk, limit miejsca albo rozmiaru pliku)";
  {
    const std::string folder = obok() + "/limit";
    ASSERT_TRUE(Folder(folder, 0700));
    EnvVar sim("ZORPI_SIM_DIR", folder.c_str());
    FileSizeLimit limit(200);
    dwaRazyPolacz(folder + "/COM1", powod);
  }
  const std::string folder = obok() + "/pelny";
  ASSERT_TRUE(Folder(folder, 0700));
  const Montowanie dysk = Montowanie::MalyDysk(folder, "64k", 16);
  if (!dysk.ok()) GTEST_SKIP() << "a full disk needs root to mount it";
  {
    // The library's own log takes the room.
    std::ofstream log(folder + "/calls.log", std::ios::binary);
    const std::string kawalek(4096, 'x');
    while (log.write(kawalek.data(), static_cast<std::streamsize>(kawalek.size())).flush()) {
    }
  }
  EnvVar sim("ZORPI_SIM_DIR", folder.c_str());
  dwaRazyPolacz(folder + "/COM1", powod);
}

}  // namespace folder_stanu
