#pragma once
// One save of several files (a set) under the failures a set must survive: a disk that fills after
// the first file, a later file's directory that takes no file, a last file that cannot be replaced
// and a writer killed at any instant. After each failure every file of the set is as before, byte
// for byte, and the box names the file that failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fileset.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "tests/support/fixture.h"

struct Zestaw {
  const char* nazwa;
  std::vector<std::string> pliki;         // in the order the save writes them, as it names them
  std::function<void(int wersja)> ustaw;  // version 0 or 1 of the data into memory or the window
  std::function<void()> zapisz;           // raises the save's exception on a failure
  unsigned long poPierwszym;  // a file-size limit the first new file fits and the second does
                              // not; 0 where the first file is always the largest
};

inline void PrintTo(const Zestaw& z, std::ostream* os) {
  *os << z.nazwa;
}

inline std::string NazwaZestawu(const ::testing::TestParamInfo<Zestaw>& i) {
  return i.param.nazwa;
}

inline std::map<std::string, std::string> PlikiZestawu(const Zestaw& z) {
  std::map<std::string, std::string> m;
  for (const std::string& p : z.pliki) {
    std::string bajty;
    m[p] = ReadFileBytes(p, bajty) ? bajty : "(brak)";
  }
  return m;
}

// The text of the failure the save raised; empty when it went through.
inline std::string BladZapisu(const Zestaw& z) {
  try {
    z.zapisz();
  } catch (const Exception& e) {
    return e.what();
  }
  return {};
}

inline void SprawdzAwarieZestawu(const Zestaw& z) {
  z.ustaw(0);
  ASSERT_EQ(BladZapisu(z), "");
  const auto stare = PlikiZestawu(z);
  z.ustaw(1);
  struct Awaria {
    const char* opis;
    size_t plik;                                         // the file that fails
    std::function<bool(std::function<void()>)> wywolaj;  // the save under the failure
  };
  const std::string drugi = z.pliki[1], ostatni = z.pliki.back();
  const Awaria awarie[] = {
      {"a disk that fills after the first file", 1,
       [&](std::function<void()> zapis) {
         if (z.poPierwszym == 0) return false;
         FileSizeLimit limit(z.poPierwszym);
         zapis();
         return true;
       }},
      {"the second file's directory takes no file", 1,
       [&](std::function<void()> zapis) {
         std::filesystem::create_directory("zamrozony");
         std::filesystem::rename(NativePath(drugi), "zamrozony/" + drugi);
         std::filesystem::create_symlink("zamrozony/" + drugi, drugi);
         bool zrobione = false;
         {
           FrozenDir zamrozony("zamrozony");
           if (zamrozony.ok()) {
             zapis();
             zrobione = true;
           }
         }
         std::filesystem::remove(drugi);
         std::filesystem::rename("zamrozony/" + drugi, drugi);
         return zrobione;
       }},
      // The earlier files are in place already when the last one refuses: they go back.
      {"the last file cannot be replaced", z.pliki.size() - 1,
       [&](std::function<void()> zapis) {
         if (!SetImmutable(NativePath(ostatni), true)) return false;
         zapis();
         SetImmutable(NativePath(ostatni), false);
         return true;
       }},
  };
  for (const Awaria& a : awarie) {
    SCOPED_TRACE(a.opis);
    std::string blad;
    if (!a.wywolaj([&] { blad = BladZapisu(z); })) {
      std::cout << "not run here: " << a.opis << "\n";
      continue;
    }
    EXPECT_EQ(blad, "Nie można zapisać pliku " + z.pliki[a.plik]);
    EXPECT_EQ(PlikiZestawu(z), stare);
  }
  // Without a failure every file of the set takes its new bytes.
  ASSERT_EQ(BladZapisu(z), "");
  const auto nowe = PlikiZestawu(z);
  for (const std::string& p : z.pliki) EXPECT_NE(nowe.at(p), stare.at(p)) << p;
}

// Killed at random instants and started again (which finishes a set half put in place): the old
// set or the new one, whole.
inline void SprawdzZabityZapisZestawu(const Zestaw& z, int razy) {
  z.ustaw(0);
  ASSERT_EQ(BladZapisu(z), "");
  const auto stare = PlikiZestawu(z);
  z.ustaw(1);
  ASSERT_EQ(BladZapisu(z), "");
  const auto nowe = PlikiZestawu(z);
  KillWhileSaving(
      [&](int runda) {
        z.ustaw(runda % 2);
        BladZapisu(z);
      },
      razy,
      [&](int zabicie) {
        RemoveStaleTemporaries(".");
        const auto teraz = PlikiZestawu(z);
        EXPECT_TRUE(teraz == stare || teraz == nowe) << "kill " << zabicie;
      });
}
