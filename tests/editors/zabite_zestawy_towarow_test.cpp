// The goods window's sets killed at every step through the real window, and the start after each
// killed at every one of its steps, as root and as a plain user: the goods save in which the
// scales file keeps its bytes, the write to the register that cuts its side files to the marked
// goods, and the delete of a good with no link. After the start every set is all old or all new
// (a file whose bytes did not change is both) or told; the cut side files are whole again; the
// files record what the register holds or the goods are told; the backups are the finished set's
// or told.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devicelink/katalog_danych.h"
#include "editors/s_e_wyb_plik.h"
#include "platform/fileutils.h"
#include "platform/ownfile.h"
#include "tests/editors/okno_towarow_kasa_support.h"
#include "tests/support/envvar.h"
#include "tests/support/kill_steps.h"
#include "tests/support/zwykly_uzytkownik.h"

namespace zabite_zestawy {

const char* const kBaza[] = {"TOWARY.TXT", "wiaz.txt", "twaga.txt"};
const char* const kKopie[] = {"TOWARY.TX_", "wiaz.tx_", "twaga.tx_"};

enum class Rodzaj { ZapisBazy, WysylkaDoKasy, Kasowanie };

struct Przebieg {
  const char* nazwa;
  Rodzaj rodzaj;
  int od, doKroku;  // the steps of the run killed; doKroku 0: to its end
  bool zwykly;      // as a plain user
};

void PrintTo(const Przebieg& p, std::ostream* os) {
  *os << p.nazwa;
}

class ZabiteZestawyTowarow : public GoodsTransferTest,
                             public ::testing::WithParamInterface<Przebieg> {
 protected:
  SyncsSkipped bezSynchronizacji;
  void SetUp() override {
    GoodsTransferTest::SetUp();
    ASSERT_TRUE(zorpisim::SetRegister(103, 1));
  }
  // Goods 1 to 7, 2 and 3 linked, all in the files and the register; the backups older.
  void ustaw() {
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    std::vector<std::string> wKasie;
    std::string towary = "#1\r\n#\r\n#\r\n";
    for (int plu = 1; plu <= 7; ++plu) {
      slot(plu) = towar(static_cast<uint16_t>(plu), "TOWAR " + std::to_string(plu));
    }
    slot(2).PLUTowaruZwiazanego = 5;
    slot(3).PLUTowaruZwiazanego = 6;
    for (int plu = 1; plu <= 7; ++plu) {
      std::string linia;
      DopiszLinieTowaru(linia, slot(plu), false);
      towary += linia;
      wKasie.push_back(linia.substr(0, linia.size() - 2));
    }
    uint32_t ile = 0;
    for (const auto& [nazwa, bajty] : PlikiBazyZPamieci("TOWARY.TXT", {}, ile))
      writeFile(nazwa, nazwa == "TOWARY.TXT" ? towary : bajty);
    for (const char* k : kKopie) writeFile(k, std::string("starsza kopia ") + k + "\r\n");
    ASSERT_TRUE(zorpisim::StoreLines("towary", wKasie));
    okno->WypelnijStringGridTowarami(1, 26);
    przed = pliki();
    wKasiePrzed = wKasie.size();
    switch (GetParam().rodzaj) {
      case Rodzaj::ZapisBazy:
        // PLU 1's barcode and link change; the scales file keeps its bytes.
        slot(1).BKOD = "5901234123457";
        slot(1).PLUTowaruZwiazanego = 4;
        break;
      case Rodzaj::WysylkaDoKasy:
        slot(1).Modyfikowany = true;
        slot(2).Modyfikowany = true;
        break;
      case Rodzaj::Kasowanie:
        slot(7).DoSkasowania = true;
        break;
    }
    okno->WypelnijStringGridTowarami(1, 26);
  }
  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> m;
    for (const char* p : kBaza) m[p] = FileExists(p) ? readFile(p) : "<brak>";
    for (const char* p : kKopie) m[p] = FileExists(p) ? readFile(p) : "<brak>";
    return m;
  }
  std::map<std::string, std::string> baza(const std::map<std::string, std::string>& m) {
    std::map<std::string, std::string> b;
    for (const char* p : kBaza) b[p] = m.at(p);
    return b;
  }
  void uruchom() {
    switch (GetParam().rodzaj) {
      case Rodzaj::ZapisBazy:
        answers = {IDYES};
        okno->bZapiszBaze->Click();
        break;
      case Rodzaj::WysylkaDoKasy:
        okno->bModDoKasy->Click();
        break;
      case Rodzaj::Kasowanie:
        okno->bKasujTowary->Click();
        break;
    }
  }
  // The start in a child: the boxes it shows are kept in a file, since a box shown and closed
  // before the kill has told the user.
  void start() {
    const std::string pokazane = dataDir() + "/pokazane.txt";
    SetMessageBoxHandler([pokazane](const MessageBoxRequest& r) {
      std::ofstream(pokazane, std::ios::app | std::ios::binary) << r.text << "\n";
      return IDOK;
    });
    if (PrzejdzDoKataloguDanych(".") != TWynikZmianyKatalogu::Ustawiony) ::_exit(3);
    PokazNiedokonczoneZapisy();
  }
  bool powiedziano(const char* co) {
    for (const std::string& t : boxTexts())
      if (t.find(co) != std::string::npos) return true;
    std::string wDziecku;
    return ReadFileBytes(dataDir() + "/pokazane.txt", wDziecku) &&
           wDziecku.find(co) != std::string::npos;
  }
  // What the start left, after a whole start of the parent.
  void sprawdz(const std::map<std::string, std::string>& nowe, const std::string& kiedy) {
    SCOPED_TRACE(kiedy);
    boxes.clear();
    ZwolnijKatalogDanych();
    ASSERT_EQ(PrzejdzDoKataloguDanych(dataDir()), TWynikZmianyKatalogu::Ustawiony);
    PokazNiedokonczoneZapisy();
    const auto po = pliki();
    const bool stare = baza(po) == baza(przed), nowy = baza(po) == baza(nowe);
    const bool niedokonczony = powiedziano("nie został dokończony");
    EXPECT_TRUE(stare || nowy || niedokonczony) << testing::PrintToString(po);
    if (GetParam().rodzaj == Rodzaj::Kasowanie) {
      const bool kasaSkasowala = zorpisim::StoredLines("towary").size() != wKasiePrzed;
      // The files never drop a good the register holds, nor keep one it dropped, untold.
      if (kasaSkasowala != (nowy && !stare)) {
        EXPECT_TRUE(powiedziano("Kasa mogła już skasować towary") || niedokonczony)
            << testing::PrintToString(boxTexts());
      }
    }
    // The backups of a finished save are the files it replaced, or the start names the older.
    if (nowy && !stare && GetParam().rodzaj != Rodzaj::WysylkaDoKasy) {
      for (size_t i = 0; i < std::size(kBaza); ++i)
        if (po.at(kKopie[i]) != przed.at(kBaza[i])) {
          EXPECT_TRUE(powiedziano(kKopie[i]) || niedokonczony)
              << kKopie[i] << ": " << testing::PrintToString(boxTexts());
        }
    }
  }
  void przejdz() {
    // The set as a whole run leaves it.
    ustaw();
    uruchom();
    const auto nowe = pliki();
    // The write to the register ends with a save of the base as the files hold it already.
    if (GetParam().rodzaj != Rodzaj::WysylkaDoKasy) {
      ASSERT_NE(baza(nowe), baza(przed));
    }
    // The save's scales file and the delete's links file keep their bytes.
    if (GetParam().rodzaj == Rodzaj::ZapisBazy) {
      ASSERT_EQ(nowe.at("twaga.txt"), przed.at("twaga.txt"));
    }
    if (GetParam().rodzaj == Rodzaj::Kasowanie) {
      ASSERT_EQ(nowe.at("wiaz.txt"), przed.at("wiaz.txt"));
    }
    int zabite = 0;
    for (int n = GetParam().od; GetParam().doKroku == 0 || n <= GetParam().doKroku; ++n) {
      ASSERT_LT(n, 400);
      ustaw();
      if (!KilledAtStep(n, [&] { uruchom(); })) break;
      ++zabite;
      for (int m = 1;; ++m) {
        ASSERT_LT(m, 400);
        // The directory's lock is the started program's to take.
        ZwolnijKatalogDanych();
        DeleteFile(dataDir() + "/pokazane.txt");
        const bool zabity = KilledAtStep(m, [&] { start(); });
        sprawdz(nowe,
                "run killed at step " + std::to_string(n) + ", start at " + std::to_string(m));
        if (!zabity || HasFailure()) break;
        ustaw();
        ASSERT_TRUE(KilledAtStep(n, [&] { uruchom(); }));
      }
      if (HasFailure()) break;
    }
    EXPECT_GT(zabite, 0);
  }
  std::map<std::string, std::string> przed;
  size_t wKasiePrzed = 0;
};

TEST_P(ZabiteZestawyTowarow, TheStartLeavesEverySetWholeOrTellsIt) {
  if (!GetParam().zwykly) return przejdz();
  const std::string stan = dataDir() + "/stan";
  ASSERT_TRUE(CreateDir(stan));
  const char* sim = std::getenv("ZORPI_SIM_DIR");
  ASSERT_NE(sim, nullptr);
  ASSERT_TRUE(zwykly_uzytkownik::Oddaj(sim, ::geteuid() == 0 ? 65534 : ::geteuid()));
  ZwolnijKatalogDanych();
  JakoZwyklyUzytkownik(dataDir(), [&] {
    // Put back after the part: without root it runs in this process.
    EnvVar xdg("XDG_STATE_HOME", stan.c_str());
    ASSERT_EQ(PrzejdzDoKataloguDanych(dataDir()), TWynikZmianyKatalogu::Ustawiony);
    przejdz();
  });
  zwykly_uzytkownik::Oddaj(sim, 0);
}

// The long walks in ranges of the run's steps, so that they run side by side.
std::vector<Przebieg> Przebiegi() {
  struct Zakresy {
    const char* nazwa;
    Rodzaj rodzaj;
    std::vector<int> od;  // each range's first step; the last goes to the run's end
  };
  const Zakresy zakresy[] = {
      {"Save", Rodzaj::ZapisBazy, {1, 15}},
      {"Send", Rodzaj::WysylkaDoKasy, {1, 31, 46, 61, 76, 91}},
      {"Delete", Rodzaj::Kasowanie, {1, 41, 51, 57, 63}},
  };
  static std::vector<std::string> nazwy;
  nazwy.reserve(64);
  std::vector<Przebieg> p;
  for (const bool zwykly : {false, true})
    for (const Zakresy& z : zakresy)
      for (size_t i = 0; i < z.od.size(); ++i) {
        nazwy.push_back(std::string(z.nazwa) + "From" + std::to_string(z.od[i]) +
                        (zwykly ? "AsPlainUser" : ""));
        p.push_back({nazwy.back().c_str(), z.rodzaj, z.od[i],
                     i + 1 < z.od.size() ? z.od[i + 1] - 1 : 0, zwykly});
      }
  return p;
}

INSTANTIATE_TEST_SUITE_P(Kroki, ZabiteZestawyTowarow, ::testing::ValuesIn(Przebiegi()),
                         [](const auto& i) { return std::string(i.param.nazwa); });

}  // namespace zabite_zestawy
