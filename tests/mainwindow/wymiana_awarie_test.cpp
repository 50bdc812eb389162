// What a failing register leaves of the user's files: every row of the read and of the write
// run once with an error at each library call the row makes, every data file compared byte for
// byte with its state before; and no file holding a password readable by anyone but its owner
// after a full run of transfers.
#include <sys/stat.h>

#include <QDir>
#include <map>

#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "platform/codepage.h"
#include "platform/fileutils.h"
#include "tests/mainwindow/wymiana_support.h"
#include "tests/zorpi/zorpi_test_util.h"

namespace {

struct PlikDanych_ {
  const char* plik;    // the file in the data directory (valid for the write)
  const char* zestaw;  // where the register keeps it ("" for files no set stands for)
  std::vector<std::string> wPliku;
  std::vector<std::string> wKasie;  // what a read would bring instead
};

// Every data file of the rows, as the user has it and as the register holds it (its letters in
// the register's code page, 852).
const std::vector<PlikDanych_>& Pliki() {
  static const std::vector<PlikDanych_> p = {
      {"TOWARY.TXT", "towary", {GoodsLine(1, "SOL")}, {GoodsLine(1, "CUKIER")}},
      {"GRUPA.TXT", "grupa", {"$1\tNABIA\x9D"}, {"$1\tPIECZYWO"}},
      {"JEDNOST.TXT", "jednost", {"$1\tszt."}, {"$1\tkg"}},
      {"PLAT.TXT", "plat", {"$1\tGOT\xE0WKA"}, {"$1\tKARTA"}},
      {"xeqklaw.txt", "xeqklaw", {"$1\t65"}, {"$1\t66"}},
      {"WIAZ.TXT", "wiaz", {"$1\t2"}, {"$1\t3"}},
      {"ustdod.txt", "ustdod", {"$1\t1"}, {"$1\t2"}},
      {"sygpar.txt", "sygpar", {"$1\t2"}, {"$1\t3"}},
      {"rngrupa.txt", "rngrupa", {"$1\t3"}, {"$1\t4"}},
      {"dodatki.txt", "dodatki", {"$1\t4"}, {"$1\t5"}},
      {"halo.txt", "halo", {"$1\t5"}, {"$1\t6"}},
      {"szufmax.txt", "szufmax", {"$1\t6"}, {"$1\t7"}},
      {"bajty.txt", "bajty", {"$1\t1", "$6\t0"}, {"$1\t0", "$6\t0"}},
      {"NRKASY.TXT", "", {"$1"}, {}},
      {"RABAT.TXT", "rabat", {"$1\t50"}, {"$1\t40"}},
      {"NARZUT.TXT", "narzut", {"$1\t20"}, {"$1\t30"}},
      {"WIERSZ.TXT", "wiersz", {"$1\t3"}, {"$1\t4"}},
      {"PBARKOD.TXT", "pbarkod", {"$1\t27"}, {"$1\t28"}},
      {"KARTRAB.TXT", "kartrab", {"$0\t3\t209"}, {"$0\t3\t210"}},
      {"kartust.txt", "", {"$15\t0"}, {}},
      {"BARKOD.TXT", "barkod", {"$1\t5900000000001"}, {"$1\t5900000000002"}},
      {"TWAGA.TXT", "twaga", {"$1\t2"}, {"$1\t3"}},
      {"VAT.TXT", "", {"$1\t8.00"}, {}},
      {"KASJER.TXT", "kasjer", {"$1\tJAN"}, {"$1\tEWA"}},
      {"uprkas.txt", "uprkas", {"$1\t1"}, {"$1\t0"}},
      {"rkasjer.txt", "rkasjer", {"$1\tJAN\t1234\t1"}, {"$1\tEWA\t4321\t2"}},
      {"rodzaje.txt", "rodzaje", {"$1\tKIEROWNIK"}, {"$1\tSPRZEDAWCA"}},
      {"WALUTA.TXT", "waluta", {"$1\tEUR"}, {"$1\tUSD"}},
  };
  return p;
}

// Working files of the program and the library, and backups: not the user's data.
bool Roboczy(const std::string& nazwa) {
  static const char* const robocze[] = {"in",          "out",        "in1",     "in2",
                                        "raport.txt",  "serwer",     "xyz.xyz", "KONFIG.TXT",
                                        "modkonf.txt", "ECRTBUF.TXT"};
  for (const char* r : robocze)
    if (QString::fromStdString(nazwa).compare(r, Qt::CaseInsensitive) == 0) return true;
  return QString::fromStdString(nazwa).endsWith(".tx_", Qt::CaseInsensitive);
}

// Every user file of the data directory with its bytes.
std::map<std::string, std::string> Stan() {
  std::map<std::string, std::string> s;
  for (const QString& n : QDir(".").entryList(QDir::Files | QDir::Hidden)) {
    const std::string nazwa = fromQ(n);
    if (Roboczy(nazwa)) continue;
    ReadFileBytes(nazwa, s[nazwa]);
  }
  return s;
}

struct Wiersz {
  int operacja;
  int wiersz;
  const char* nazwa;
};

std::string Nazwa(const Wiersz& w) {
  return std::string(w.operacja == Odczyt ? "Odczyt_" : "Zapis_") + w.nazwa;
}
std::string NazwaTestu(const ::testing::TestParamInfo<Wiersz>& i) {
  return Nazwa(i.param);
}
void PrintTo(const Wiersz& w, std::ostream* os) {
  *os << Nazwa(w);
}

std::vector<Wiersz> Wiersze() {
  const char* nazwy[] = {"",         "Towary",   "Grupy",       "Jednostki",  "Platnosci",
                         "Klawisze", "Wiazania", "Ustawienia",  "NrKasy",     "Rabat",
                         "Narzut",   "Wysuwy",   "Przedrostki", "KartyRab",   "Barkody",
                         "Wagi",     "Podatki",  "Kasjerzy",    "RodzajeKas", "Waluty"};
  std::vector<Wiersz> w;
  for (int op : {Odczyt, Zapis})
    for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i)
      if (!(op == Zapis && i == 16)) w.push_back({op, i, nazwy[i]});  // tax rates: no write
  return w;
}

const int Bledy[] = {6, 11, 20, 21, 103, 222};

class AwarieTest : public WymianaTest, public ::testing::WithParamInterface<Wiersz> {
 protected:
  void przygotuj() {
    for (const auto& p : Pliki()) {
      writeFile(p.plik, PlikDanych(p.wPliku));
      if (*p.zestaw) {
        ASSERT_TRUE(zorpisim::StoreLines(p.zestaw, p.wKasie));
      }
    }
    ASSERT_TRUE(zorpisim::StoreLines("dkbajty", {"$14\t0", "$15\t1", "$16\t0"}));
  }
  void przebieg() {
    boxes.clear();
    answers = {IDNO};  // the scale question: do not skip
    tylko({GetParam().wiersz});
    uruchom(GetParam().operacja);
    answers.clear();
  }
  // The library calls of the run with this one row ticked, in order, each once.
  std::vector<std::string> wywolaniaWiersza() {
    przygotuj();
    zorpisim::ClearCallLog();
    przebieg();
    std::vector<std::string> f;
    for (const auto& n : wywolania())
      if (n.rfind("__", 0) == 0 && std::find(f.begin(), f.end(), n) == f.end()) f.push_back(n);
    return f;
  }
};

TEST_P(AwarieTest, AnErrorAtAnyCallOfTheRowLeavesEveryDataFileAsItWas) {
  const std::vector<std::string> funkcje = wywolaniaWiersza();
  ASSERT_FALSE(funkcje.empty());
  int udane = 0;
  for (const std::string& f : funkcje)
    for (int blad : Bledy) {
      SCOPED_TRACE(f + " " + std::to_string(blad));
      przygotuj();
      const auto przed = Stan();
      ASSERT_TRUE(zorpisim::FailNextCall(blad, f));
      przebieg();
      // Some answers only say what the register lacks (no scale system): the row then goes on
      // and is read whole, as it should be.
      const bool udany = W->Pasek(GetParam().wiersz)->Progress() != 0;
      if (udany) {
        ++udane;
        continue;
      }
      const auto po = Stan();
      for (const auto& [plik, bajty] : przed) {
        auto it = po.find(plik);
        if (it == po.end())
          ADD_FAILURE() << plik << " is gone";
        else
          EXPECT_EQ(it->second, bajty) << plik;
      }
      for (const auto& [plik, bajty] : po) EXPECT_TRUE(przed.count(plik)) << plik << " is new";
      EXPECT_FALSE(boxes.empty());
      kontrolkiOddane();
    }
  // Most failures fail the row.
  EXPECT_LE(2 * udane, static_cast<int>(funkcje.size() * std::size(Bledy)));
}

INSTANTIATE_TEST_SUITE_P(KazdyWiersz, AwarieTest, ::testing::ValuesIn(Wiersze()), NazwaTestu);

// The user keeps every data file elsewhere behind a link: a read that fails at any call of its
// row leaves each link in place and each file it points to as it was.
using LinkiTest = AwarieTest;

TEST_P(LinkiTest, AFailedReadKeepsEveryLinkAndTheFileItPointsTo) {
  for (const auto& p : Pliki())
    ASSERT_EQ(::symlink((startDir() + "/" + p.plik).c_str(), p.plik), 0) << p.plik;
  const std::vector<std::string> funkcje = wywolaniaWiersza();
  ASSERT_FALSE(funkcje.empty());
  for (const std::string& f : funkcje)
    for (int blad : Bledy) {
      SCOPED_TRACE(f + " " + std::to_string(blad));
      przygotuj();
      const auto przed = FilesUnder(startDir());
      ASSERT_TRUE(zorpisim::FailNextCall(blad, f));
      przebieg();
      if (W->Pasek(GetParam().wiersz)->Progress() != 0) continue;  // read whole after all
      for (const auto& p : Pliki()) {
        struct stat st {};
        EXPECT_TRUE(::lstat(p.plik, &st) == 0 && S_ISLNK(st.st_mode)) << p.plik;
      }
      EXPECT_EQ(FilesUnder(startDir()), przed);
    }
}

std::vector<Wiersz> WierszeOdczytu() {
  std::vector<Wiersz> w;
  for (const Wiersz& x : Wiersze())
    if (x.operacja == Odczyt) w.push_back(x);
  return w;
}

INSTANTIATE_TEST_SUITE_P(KazdyWiersz, LinkiTest, ::testing::ValuesIn(WierszeOdczytu()), NazwaTestu);

using HaslaTest = WymianaTest;

TEST_F(HaslaTest, NoFileHoldingAPasswordIsReadableByOthersAfterAllTransfers) {
  for (const auto& p : Pliki()) {
    if (*p.zestaw) {
      ASSERT_TRUE(zorpisim::StoreLines(p.zestaw, p.wPliku));
    }
  }
  ASSERT_TRUE(zorpisim::StoreLines("dkbajty", {"$14\t0", "$15\t1", "$16\t0"}));
  // Files left readable by everyone by an older version get their backups and new contents.
  for (const char* plik : {"ustdod.txt", "rkasjer.txt"}) {
    writeFile(plik, PlikDanych({"$1\tSTARE"}));
    ASSERT_EQ(::chmod(NativePath(plik).c_str(), 0644), 0);
  }
  for (int op : {Odczyt, Zapis}) {
    for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) W->Check(i)->setCheckedProp(true);
    answers = {IDNO};
    uruchom(op);
    answers.clear();
  }
  ASSERT_EQ(boxTexts().back(), "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)");
  std::vector<std::string> hasla;
  for (const QString& n : QDir(".").entryList(QDir::Files | QDir::Hidden)) {
    const std::string nazwa = fromQ(n);
    if (!HoldsPassword(nazwa)) continue;
    hasla.push_back(nazwa);
    struct stat st {};
    ASSERT_EQ(::stat(NativePath(nazwa).c_str(), &st), 0) << nazwa;
    EXPECT_EQ(st.st_mode & 077, 0u) << nazwa;
  }
  std::sort(hasla.begin(), hasla.end());
  EXPECT_EQ(hasla, (std::vector<std::string>{"KONFIG.TXT", "rkasjer.tx_", "rkasjer.txt",
                                             "ustdod.tx_", "ustdod.txt"}));
}

}  // namespace
