// An INI file that cannot be read or written: a file over the bound or no regular file reads as
// empty and is never overwritten; every failure says in Polish what went wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/inifile.h"
#include "platform/sysutils.h"
#include "tests/support/fixture.h"

namespace {

using IniAwarieTest = MarbolTest;

// The message of the write, empty when it went through.
std::string Zapis(const std::string& plik) {
  try {
    TIniFile(plik).WriteString("settings", "CurrentDir", "/dane");
  } catch (const EInOutError& e) {
    return e.what();
  }
  return {};
}

TEST_F(IniAwarieTest, AFileThatCannotBeReadIsNeitherReadNorOverwritten) {
  const std::string dlugi =
      "[settings]\r\nCurrentDir=/dawny\r\nx=" + std::string(TIniFile::MaxFileBytes, 'x') + "\r\n";
  writeFile("duzy.ini", dlugi);
  ASSERT_EQ(::mkdir("katalog.ini", 0755), 0);
  for (const char* plik : {"duzy.ini", "katalog.ini"}) {
    SCOPED_TRACE(plik);
    const TIniFile ini(plik);
    EXPECT_TRUE(ini.ReadFailed());
    EXPECT_EQ(ini.ReadString("settings", "CurrentDir", "brak"), "brak");
    EXPECT_EQ(Zapis(plik), std::string("Nie można odczytać pliku ") + plik +
                               " (brak dostępu, nie jest zwykłym plikiem lub jest większy niż 1 "
                               "MB). Plik nie został zmieniony.");
  }
  EXPECT_EQ(readFile("duzy.ini"), dlugi);
  // A missing file is no failure: it is made at the first write.
  EXPECT_FALSE(TIniFile("nowy.ini").ReadFailed());
  EXPECT_EQ(Zapis("nowy.ini"), "");
}

TEST_F(IniAwarieTest, AWriteThatFailsSaysSoInPolish) {
  writeFile("ustawienia.ini", "[settings]\r\nName34=1\r\n");
  FrozenDir zamrozony(".");
  if (!zamrozony.ok()) GTEST_SKIP() << "needs the immutable flag (root)";
  EXPECT_EQ(Zapis("ustawienia.ini"), "Nie można zapisać pliku ustawienia.ini");
  EXPECT_EQ(readFile("ustawienia.ini"), "[settings]\r\nName34=1\r\n");
}

}  // namespace
