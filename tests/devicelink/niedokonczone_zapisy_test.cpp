// The start's box of the sets it could not end: which hidden file holds what, that the box returns
// at every start until they are removed, and the missing key folder when that made the program
// keep them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "devicelink/katalog_danych.h"
#include "platform/fileset_key.h"
#include "tests/support/envvar.h"
#include "tests/support/fixture.h"

namespace {

class NiedokonczoneZapisyTest : public MarbolTest {
 protected:
  void TearDown() override {
    ZwolnijKatalogDanych();
    MarbolTest::TearDown();
  }
  // A set whose note proves nothing while its new file is in place: kept whole and told.
  void zostawZestaw() {
    const std::string d = dataDir() + "/";
    writeFile(d + "TOWARY.TXT", "stare");
    ASSERT_EQ(::link((d + "TOWARY.TXT").c_str(), (d + ".TOWARY.TXT" + rdzen + "old").c_str()), 0);
    writeFile(d + "nowe", "nowe");
    std::filesystem::rename(d + "nowe", d + "TOWARY.TXT");
    writeFile(d + ".TOWARY.TXT" + rdzen + "set", "");
  }
  std::string start() {
    ZwolnijKatalogDanych();
    EXPECT_EQ(PrzejdzDoKataloguDanych(dataDir()), TWynikZmianyKatalogu::Ustawiony);
    return KomunikatNiedokonczonychZapisow();
  }
  const std::string rdzen = ".~marbolinex~." + std::to_string(::getpid()) + ".5.1f.";
};

TEST_F(NiedokonczoneZapisyTest, TheBoxSaysWhichHiddenFileHoldsWhatAndThatItReturnsUntilRemoved) {
  zostawZestaw();
  const std::string tekst = start();
  for (const std::string& linia :
       {"\r\nPliki ukryte:\r\n.TOWARY.TXT" + rdzen + "old: poprzednia wersja pliku TOWARY.TXT\r\n" +
            ".TOWARY.TXT" + rdzen + "set: opis przerwanego zapisu\r\n",
        std::string("\r\n\r\nTen komunikat pojawi się przy każdym uruchomieniu programu w tym "
                    "katalogu, dopóki te pliki ukryte nie zostaną usunięte. Po sprawdzeniu "
                    "plików (i zastąpieniu ich w razie potrzeby poprzednią lub nową wersją) usuń "
                    "pliki ukryte.")})
    EXPECT_NE(tekst.find(linia), std::string::npos) << linia << "\n" << tekst;
  EXPECT_EQ(tekst.find("Program nie ma prywatnego folderu"), std::string::npos) << tekst;
  // Told again while the files are there, and no more once they are removed.
  EXPECT_EQ(start(), tekst);
  for (const char* rodzaj : {"old", "set"})
    ASSERT_TRUE(std::filesystem::remove(dataDir() + "/.TOWARY.TXT" + rdzen + rodzaj));
  EXPECT_EQ(start(), "");
}

// With no private folder for the key, the box names the folder and says that made the program
// keep the files.
TEST_F(NiedokonczoneZapisyTest, TheBoxNamesTheKeyFolderThatCouldNotBeUsed) {
  const std::string wspolny = startDir() + "/wspolny";
  ASSERT_TRUE(std::filesystem::create_directory(wspolny));
  ASSERT_EQ(::chmod(wspolny.c_str(), 0777), 0);
  EnvVar xdg("XDG_STATE_HOME", wspolny.c_str());
  ASSERT_EQ(SetNoteKey(), "");
  zostawZestaw();
  const std::string tekst = start();
  EXPECT_NE(tekst.find("Program nie ma prywatnego folderu na swój klucz (" + wspolny +
                       "/marbolinex): folder musi należeć do użytkownika, a nikt inny nie może w "
                       "nim ani w folderach nad nim zapisywać."),
            std::string::npos)
      << tekst;
}

}  // namespace
