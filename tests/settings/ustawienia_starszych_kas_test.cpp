// The older registers' settings window: its grids per model, the settings files behind them and
// the transfers to and from the register through the main window's data page.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu_pliki.h"
#include "devicelink/s_komunik.h"
#include "devicelink/s_ozk.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "settings/fustawienia1.h"
#include "settings/fustawienia1_rekord.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

const char* const Modele[] = {"Tavi", "Pemu", "Nuvo", "Xeq", "Kestr"};
// A type code of each model that the window serves.
const int TypModelu[] = {107, 102, 100, 116, 103};

const std::vector<std::string> PlikiUstawien = {
    "nrkasy.txt", "wiersz.txt",  "bajty.txt", "waluta.txt",  "rabat.txt",
    "narzut.txt", "szufmax.txt", "halo.txt",  "pbarkod.txt", "dodatki.txt"};

std::string PlikDanych(const std::vector<std::string>& Linie, int Kasa = 1) {
  std::string s = "#" + std::to_string(Kasa) + "\r\n#\r\n#\r\n";
  for (const auto& l : Linie) s += l + "\r\n";
  return s;
}

class StareUstawienia : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = fUstawienia;
    Ustawienia = TUstawienia{};
  }
  void TearDown() override {
    Ustawienia = TUstawienia{};
    ProgramTest::TearDown();
  }

  void wybierz(TModelKasy m) {
    o->cbTypKasy->setItemIndex(m);
    o->cbTypKasyChange(o);
  }
  // The value cell of a real row (all nodes expanded).
  std::string komorka(TModelKasy m, int Wiersz) {
    TExtStringGrid* g = o->Menu(m);
    g->ExpandAll();
    return g->Cells(2, Wiersz);
  }
  void wpisz(TModelKasy m, int Wiersz, const std::string& t) {
    TExtStringGrid* g = o->Menu(m);
    g->ExpandAll();
    g->setCells(2, Wiersz, t);
  }
  void polaczZ(TModelKasy m) { ASSERT_TRUE(UseSimRegister(TypModelu[m])); }
  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> p;
    for (const std::string& n : PlikiUstawien) p[n] = FileExists(n) ? readFile(n) : "<brak>";
    return p;
  }

  TfUstawienia* o = nullptr;
};

// A value of each bound row that differs from what an empty record shows.
std::string InnaWartosc(TModelKasy m, const TWiazanie& w) {
  // "EU" is the currency name of the row above the change type (below).
  const std::vector<std::string> l = EdytorWiersza(m, w.Wiersz, "EU").Lista;
  switch (w.Pole) {
    case TPoleUstawien::NrKasy:
      return "7";
    case TPoleUstawien::Wiersz:
      return "5";
    case TPoleUstawien::Rabat:
      return "12";
    case TPoleUstawien::Narzut:
      return "8";
    case TPoleUstawien::Bit: {
      // A clear bit shows "NIE" where the list has it; any other item sets the bit.
      for (const std::string& t : l)
        if (std::find(l.begin(), l.end(), "NIE") != l.end() && t != "NIE") return t;
      return l.at(1);
    }
    case TPoleUstawien::Dodatek:
      return l.at(2);
    case TPoleUstawien::PrzedrostkiIlosc:
      return "123456";
    case TPoleUstawien::PrzedrostkiCena:
      return "654321";
    case TPoleUstawien::Kurs:
      return "4,5";
    case TPoleUstawien::NazwaWaluty:
      return "EU";
    case TPoleUstawien::KwotaParagonu:
      return "1234,56";
    case TPoleUstawien::KwotaSzuflady:
      return "999,5";
    case TPoleUstawien::CzasWylaczenia:
      return l.at(1);
  }
  return "";
}

// Only the switch-off time lives in no file.
bool WPliku(const TWiazanie& w) {
  return w.Pole != TPoleUstawien::CzasWylaczenia;
}

class KazdyModel : public StareUstawienia, public ::testing::WithParamInterface<TModelKasy> {
 protected:
  // Every bound row changed, the record read back into empty grids afterwards.
  void zmienWszystko(TModelKasy m) {
    wybierz(m);
    for (const TWiazanie& w : WiazaniaMenu(m))
      if (WPliku(w)) wpisz(m, w.Wiersz, InnaWartosc(m, w));
  }
  void wyczysc() {
    Ustawienia = TUstawienia{};
    for (int k = 0; k < IloscModeli; ++k)
      for (const TWiazanie& w : WiazaniaMenu(static_cast<TModelKasy>(k)))
        wpisz(static_cast<TModelKasy>(k), w.Wiersz, "");
  }
  void sprawdzWszystko(TModelKasy m, bool BezDodatku = false) {
    for (const TWiazanie& w : WiazaniaMenu(m)) {
      if (!WPliku(w) || (BezDodatku && w.Pole == TPoleUstawien::Dodatek)) continue;
      EXPECT_EQ(komorka(m, w.Wiersz), InnaWartosc(m, w))
          << "wiersz " << w.Wiersz << " " << WierszeMenu(m)[w.Wiersz].Nazwa;
    }
  }
};

std::string NazwaModelu(const ::testing::TestParamInfo<TModelKasy>& i) {
  return Modele[i.param];
}

TEST_P(KazdyModel, ChoosingTheModelShowsOnlyItsGridUnderItsCaption) {
  const TModelKasy m = GetParam();
  wybierz(m);
  std::string Duze = Modele[m];
  for (char& c : Duze) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(o->Caption(), "USTAWIENIA - KASA " + Duze);
  for (int k = 0; k < IloscModeli; ++k)
    EXPECT_EQ(o->Menu(static_cast<TModelKasy>(k))->isVisibleTo(o), k == m) << k;
  TExtStringGrid* g = o->Menu(m);
  EXPECT_EQ(g->Cells(0, 0), "POZYCJA");
  EXPECT_EQ(g->Cells(2, 0), "WARTOŚĆ");
  EXPECT_LT(g->RowCount(), static_cast<int>(WierszeMenu(m).size())) << "nodes start collapsed";
  for (int r = 1; r < 4; ++r) {
    EXPECT_FALSE(g->IsEditable(0, r));
    EXPECT_FALSE(g->IsEditable(1, r));
  }
}

TEST_P(KazdyModel, EveryRowGoesThroughTheFilesAndBack) {
  const TModelKasy m = GetParam();
  polaczZ(m);
  zmienWszystko(m);
  o->KlawZapisz->Click();
  ASSERT_EQ(boxTexts(), std::vector<std::string>{});
  wyczysc();
  o->bOdczytajZPliku->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(o->cbTypKasy->ItemIndex(), m);
  EXPECT_TRUE(o->Menu(m)->isVisibleTo(o));
  sprawdzWszystko(m);
}

TEST_P(KazdyModel, EveryRowGoesThroughTheRegisterAndBack) {
  const TModelKasy m = GetParam();
  polaczZ(m);
  TOknoGlowne* W = OknoGlowne;
  W->Check(1)->setCheckedProp(true);
  W->Check(8)->setCheckedProp(false);
  W->cbOstrzegaj->setCheckedProp(true);
  W->rgOperacja->setItemIndex(2);
  const TWyborDanych Przed = W->WyborDanych();

  zmienWszystko(m);
  o->bZapisDoKasy->Click();
  for (const std::string& n : PlikiUstawien) DeleteFile(n);
  wyczysc();
  o->bOdczytZKasy->Click();
  // The data page's write of these types carries no farewell text, so the register has none.
  const bool BezDodatku = m == mkNuvo || m == mkPemu;
  // The register takes the window's number 7 on the Yes to its question.
  std::vector<std::string> Komunikaty = {
      "Zapis numeru kasy nadałby kasie nr 1 (COM1) numer 7.\rŻadna inna kasa w pliku KONFIG.TXT "
      "nie ma numeru 7; linia kasy nr 1 otrzyma ten numer.\r\rCzy zmienić numer kasy?",
      "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)",
      "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)"};
  if (BezDodatku) Komunikaty.push_back("niekompletne dane w pliku wejściowym");
  EXPECT_EQ(boxTexts(), Komunikaty);
  sprawdzWszystko(m, BezDodatku);

  const TWyborDanych Po = W->WyborDanych();
  EXPECT_EQ(Po.Wiersze, Przed.Wiersze);
  EXPECT_EQ(Po.Ostrzegaj, Przed.Ostrzegaj);
  EXPECT_EQ(Po.Operacja, Przed.Operacja);
}

TEST_P(KazdyModel, AFailedSaveLeavesEveryFileAsItWas) {
  const TModelKasy m = GetParam();
  polaczZ(m);
  zmienWszystko(m);
  o->KlawZapisz->Click();
  ASSERT_EQ(boxTexts(), std::vector<std::string>{});
  const auto Przed = pliki();
  wpisz(m, WiazaniaMenu(m).front().Wiersz, "9");
  {
    FrozenDir Zamrozony;
    ASSERT_TRUE(Zamrozony.ok());
    zorpisim::ClearCallLog();
    o->bZapisDoKasy->Click();
  }
  EXPECT_FALSE(boxTexts().empty());
  EXPECT_EQ(pliki(), Przed);
  for (const auto& c : zorpisim::LoggedCalls())
    EXPECT_NE(c.function.rfind("__Z", 0), 0u) << c.function;
}

TEST_P(KazdyModel, AFailedReadFromTheRegisterLeavesTheFiles) {
  const TModelKasy m = GetParam();
  polaczZ(m);
  zmienWszystko(m);
  o->KlawZapisz->Click();
  auto Przed = pliki();
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ORabat"));
  o->bOdczytZKasy->Click();
  EXPECT_FALSE(boxTexts().empty());
  // The run ends at the failed data set: it and the ones after it stay as they were.
  for (const char* n : {"rabat.txt", "narzut.txt", "wiersz.txt", "pbarkod.txt", "waluta.txt"})
    EXPECT_EQ(readFile(n), Przed[n]) << n;
}

TEST_P(KazdyModel, AFailedWriteToTheRegisterLeavesTheFiles) {
  const TModelKasy m = GetParam();
  polaczZ(m);
  zmienWszystko(m);
  o->KlawZapisz->Click();
  const auto Przed = pliki();
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ZRabat"));
  answers = {IDNO};  // the register keeps its number
  o->bZapisDoKasy->Click();
  EXPECT_FALSE(boxTexts().empty());
  EXPECT_EQ(pliki(), Przed);
}

INSTANTIATE_TEST_SUITE_P(StareUstawienia, KazdyModel,
                         ::testing::Values(mkTavi, mkPemu, mkNuvo, mkXeq, mkKestr), NazwaModelu);

// "ZAPIS do kasy" goes through the data page's write: a file it sends as it is (sygpar.txt of
// the newer registers, which the window does not write) meets the question at its call; No keeps
// the register's data set and the file, and neither answer ends with "all written".
TEST_F(StareUstawienia, TheWriteToTheRegisterAsksAboutAFileACtrlZCuts) {
  ASSERT_TRUE(UseSimRegister(126));
  wybierz(mkKestr);
  writeFile("ustdod.txt", PlikDanych({"$1\t1"}));
  writeFile("rngrupa.txt", PlikDanych({"$1\t3"}));
  std::string sygpar = PlikDanych({});
  for (int i = 1; i <= 16; ++i)
    sygpar += "$" + std::to_string(i) + "\t" + std::to_string(i) +
              (i == 8 ? "\x1A"
                        "1"
                      : "") +
              "\r\n";
  const std::string pytanie =
      "Odczyt pliku SYGPAR.TXT przerwał znak Ctrl+Z w wierszu 11; nie odczytano 9 wiersz(y) od "
      "tego miejsca do końca pliku.\rNie zostaną one wysłane.\rCzy mimo to wysłać plik "
      "SYGPAR.TXT?";
  for (const int odpowiedz : {IDNO, IDYES}) {
    SCOPED_TRACE(odpowiedz);
    writeFile("sygpar.txt", sygpar);
    ASSERT_TRUE(zorpisim::StoreLines("sygpar", {"$1\tSTARE"}));
    boxes.clear();
    answers = {odpowiedz};
    o->bZapisDoKasy->Click();
    const std::vector<std::string> t = boxTexts();
    EXPECT_EQ(std::count(t.begin(), t.end(), pytanie), 1) << ::testing::PrintToString(t);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)");
    EXPECT_EQ(readFile("sygpar.txt"), sygpar);
    const std::vector<std::string> zestaw = zorpisim::StoredLines("sygpar");
    if (odpowiedz == IDNO) {
      EXPECT_EQ(zestaw, std::vector<std::string>{"$1\tSTARE"});
    } else {
      EXPECT_NE(std::find(zestaw.begin(), zestaw.end(), "$7\t7"), zestaw.end())
          << ::testing::PrintToString(zestaw);
    }
  }
}

// A line in the wrong form ends the load of its file: the save asks before it writes the
// window's value in its place (No the default, every file kept). The currencies after the first,
// which the window does not show, stay as the file has them, one in the wrong form too.
TEST_F(StareUstawienia, TheSaveAsksBeforeItDropsTheLinesTheLoadDidNotTake) {
  const std::vector<std::string> Dalej = {"$2\t2\tUSD", "$3",         "$4\t1\tCHF", "$5\t1\tGBP",
                                          "$6\t1\tCZK", "$7\t1\tNOK", "$8\t1\tSEK"};
  std::vector<std::string> Linie = Dalej;
  Linie.insert(Linie.begin(), "$1\tX\tEUR");
  const std::string waluta = PlikDanych(Linie);
  writeFile("waluta.txt", waluta);
  o->bOdczytajZPliku->Click();
  ASSERT_FALSE(boxes.empty());
  const auto Przed = EntriesOf();
  boxes.clear();
  answers = {IDNO};
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Zapis zmieni w pliku WALUTA.TXT 1 wiersz(y) na wartości pokazane w "
                            "oknie:\rwiersz 4 „$1 X EUR” zapisze jako „$1 0 EU”\rCzy nadpisać "
                            "plik WALUTA.TXT?"});
  EXPECT_EQ(boxes.at(0).flags & MB_DEFBUTTON2, MB_DEFBUTTON2);
  EXPECT_EQ(EntriesOf(), Przed);

  boxes.clear();
  answers = {IDYES};
  o->KlawZapisz->Click();
  std::string Koniec;
  for (const std::string& l : Dalej) Koniec += l + "\r\n";
  const std::string Zapisany = readFile("waluta.txt");
  ASSERT_GT(Zapisany.size(), Koniec.size());
  EXPECT_EQ(Zapisany.substr(Zapisany.size() - Koniec.size()), Koniec);
  EXPECT_EQ(Zapisany.find("$1\tX"), std::string::npos);
}

TEST_F(StareUstawienia, AnUnservedRegisterIsRefusedAndNothingIsSent) {
  ASSERT_TRUE(UseSimRegister(28));
  const int Piski = beeps();
  zorpisim::ClearCallLog();
  o->bOdczytZKasy->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Podłączone urządzenie nie jest obsługiwane");
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_GT(beeps(), Piski);
  for (const auto& c : zorpisim::LoggedCalls())
    EXPECT_NE(c.function.rfind("__Z", 0), 0u) << c.function;
}

TEST_F(StareUstawienia, ARegisterNumberThatIsNoNumberStopsTheTaviSave) {
  wybierz(mkTavi);
  wpisz(mkTavi, 2, "abc");
  o->KlawZapisz->Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Niepoprawna wartość „abc” w wierszu NUMER KASY.");
  EXPECT_EQ(pliki(), (std::map<std::string, std::string>{{"bajty.txt", "<brak>"},
                                                         {"dodatki.txt", "<brak>"},
                                                         {"halo.txt", "<brak>"},
                                                         {"narzut.txt", "<brak>"},
                                                         {"nrkasy.txt", "<brak>"},
                                                         {"pbarkod.txt", "<brak>"},
                                                         {"rabat.txt", "<brak>"},
                                                         {"szufmax.txt", "<brak>"},
                                                         {"waluta.txt", "<brak>"},
                                                         {"wiersz.txt", "<brak>"}}));
}

TEST_F(StareUstawienia, NumbersOutOfRangeLeaveTheirFields) {
  Ustawienia.NrKasy = 4;
  Ustawienia.Rabat = 3;
  wybierz(mkKestr);
  wpisz(mkKestr, 2, "150");
  wpisz(mkKestr, 26, "10");
  wpisz(mkKestr, 27, "5");
  o->KlawZapisz->Click();
  EXPECT_EQ(readFile("nrkasy.txt"), PlikDanych({"$4"}));
  EXPECT_EQ(readFile("rabat.txt"), PlikDanych({"$10"}));
  EXPECT_EQ(readFile("narzut.txt"), PlikDanych({"$5"}));
}

TEST_F(StareUstawienia, ShortBitsFileLeavesTheRestClearWithoutAWord) {
  std::vector<std::string> l;
  for (int i = 1; i <= 100; ++i) l.push_back("$" + std::to_string(i) + "\t1");
  writeFile("bajty.txt", PlikDanych(l));
  OdczytajUstawieniaZPlikow();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_TRUE(Ustawienia.Bity[100]);
  EXPECT_FALSE(Ustawienia.Bity[101]);
  EXPECT_FALSE(Ustawienia.Bity[120]);
}

// The register's three-letter name and the rate's own digits, left as read, are written back as
// the file has them, with no question; a name the user gives is written with two letters.
TEST_F(StareUstawienia, CurrencyLineLeftAsReadIsWrittenBackAndAGivenNameWithTwoLetters) {
  writeFile("waluta.txt", PlikDanych({"$1\t4.3210\tEUR"}));
  OdczytajUstawieniaZPlikow();
  EXPECT_DOUBLE_EQ(Ustawienia.Waluty[1].Przelicznik, 4.321);
  EXPECT_EQ(Ustawienia.Waluty[1].MP, 4);
  EXPECT_EQ(Ustawienia.Waluty[1].Nazwa, "EUR");
  ASSERT_TRUE(ZapiszUstawieniaDoPlikow());
  EXPECT_EQ(readFile("waluta.txt"), PlikDanych({"$1\t4.3210\tEUR"}));
  EXPECT_TRUE(boxes.empty()) << boxTexts().front();
  Ustawienia.Waluty[1].Nazwa = "USD";
  ASSERT_TRUE(ZapiszUstawieniaDoPlikow());
  EXPECT_EQ(readFile("waluta.txt"), PlikDanych({"$1\t4.3210\tUS"}));
  // The file as it was stays in its backup copy.
  EXPECT_EQ(readFile(NazwaKopiiZapasowej("waluta.txt")), PlikDanych({"$1\t4.3210\tEUR"}));
  Ustawienia.Waluty[1].Przelicznik = 4.5;
  ASSERT_TRUE(ZapiszUstawieniaDoPlikow());
  EXPECT_EQ(readFile("waluta.txt"), PlikDanych({"$1\t4.5\tUS"}));
}

TEST_F(StareUstawienia, PrefixesArePaddedToTwoCharacters) {
  Ustawienia.Przedrostki[1] = "2";
  Ustawienia.Przedrostki[2] = "21";
  ASSERT_TRUE(ZapiszUstawieniaDoPlikow());
  EXPECT_EQ(readFile("pbarkod.txt"), PlikDanych({"$2 \t21\t  \t  \t  \t  "}));
}

TEST_F(StareUstawienia, RegisterNumberZeroIsWrittenAsOne) {
  TypINrKasy[2] = 0;
  ASSERT_TRUE(ZapiszUstawieniaDoPlikow());
  EXPECT_EQ(readFile("nrkasy.txt").substr(0, 4), "#1\r\n");
  // The page's register is not taken for one that told its number.
  EXPECT_EQ(TypINrKasy[2], 0);
}

TEST_F(StareUstawienia, MalformedFileIsReportedAndTheOthersStillRead) {
  writeFile("rabat.txt", PlikDanych({"$abc"}));
  writeFile("narzut.txt", PlikDanych({"$7"}));
  OdczytajUstawieniaZPlikow();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Ustawienia.Rabat, 0);
  EXPECT_EQ(Ustawienia.Narzut, 7);
}

TEST_F(StareUstawienia, AnEditedBaudRateIsKeptAcrossARefill) {
  wybierz(mkNuvo);
  TExtStringGrid* g = o->menuNuvo;
  g->ExpandAll();
  g->UpdateEditingCell(2, 2, "02 19200 bitów/s");
  EXPECT_TRUE(Ustawienia.Bity[6]);
  wybierz(mkNuvo);
  EXPECT_EQ(komorka(mkNuvo, 2), "02 19200 bitów/s");
}

TEST_F(StareUstawienia, FarewellTextShowsByEachModelsList) {
  Ustawienia.Dodatek = 3;
  wybierz(mkNuvo);
  EXPECT_EQ(komorka(mkNuvo, 29), "03 DZIĘKUJEMY");
  EXPECT_EQ(komorka(mkPemu, 27), "03 ZAPRASZAMY PONOWNIE");
}

TEST_F(StareUstawienia, TypedPrefixTextIsCutIntoThreePrefixes) {
  wybierz(mkNuvo);
  o->menuNuvo->ExpandAll();
  o->menuNuvo->UpdateEditingCell(2, 25, "12");
  EXPECT_EQ(Ustawienia.Przedrostki[1], "12");
  EXPECT_EQ(Ustawienia.Przedrostki[2], "  ");
  EXPECT_EQ(Ustawienia.Przedrostki[3], "  ");
}

// While it lives, no file can grow past the given size: a write stops part-way as on a full disk.
class MalyDysk {
 public:
  explicit MalyDysk(size_t Bajty) {
    getrlimit(RLIMIT_FSIZE, &stary_);
    signal(SIGXFSZ, SIG_IGN);
    rlimit r = stary_;
    r.rlim_cur = Bajty;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~MalyDysk() {
    setrlimit(RLIMIT_FSIZE, &stary_);
    signal(SIGXFSZ, SIG_DFL);
  }
  MalyDysk(const MalyDysk&) = delete;
  MalyDysk& operator=(const MalyDysk&) = delete;

 private:
  rlimit stary_{};
};

// A bajty.txt of the newer registers: 192 bits, every third one set.
std::string BajtyNowszychKas() {
  std::vector<std::string> l;
  for (int i = 1; i <= 192; ++i) l.push_back("$" + std::to_string(i) + "\t" + (i % 3 ? "0" : "1"));
  return PlikDanych(l);
}

TEST_F(StareUstawienia, SavingKeepsTheBitsPastTheWindowsOwnAsTheFileHadThem) {
  const std::string Przed = BajtyNowszychKas();
  writeFile("bajty.txt", Przed);
  o->bOdczytajZPliku->Click();
  ASSERT_EQ(boxTexts(), std::vector<std::string>{});
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{});
  EXPECT_EQ(readFile("bajty.txt"), Przed);

  // A changed bit changes its own line and no other.
  wybierz(mkNuvo);
  o->menuNuvo->ExpandAll();
  o->menuNuvo->UpdateEditingCell(2, 5, "TAK");  // "DRUKOWANIE JEDNOSTEK", bit 4
  o->KlawZapisz->Click();
  std::string Po = Przed;
  const std::string Bit4 = "$4\t0\r\n";
  Po.replace(Po.find(Bit4), Bit4.size(), "$4\t1\r\n");
  EXPECT_EQ(readFile("bajty.txt"), Po);

  // A disk that fills part-way through the save leaves the whole file as it was.
  o->menuNuvo->UpdateEditingCell(2, 5, "NIE");
  {
    MalyDysk Dysk(Po.size() / 2);
    o->KlawZapisz->Click();
  }
  EXPECT_FALSE(boxTexts().empty());
  EXPECT_EQ(readFile("bajty.txt"), Po);
}

// bajty.txt there but unreadable: its bits past the window's own cannot be kept, so nothing is
// written.
TEST_F(StareUstawienia, ABitsFileThatCannotBeReadStopsTheSaveBeforeAnyFile) {
  ASSERT_EQ(::symlink("/proc/self/mem", "bajty.txt"), 0);
  std::string bajty;
  ASSERT_FALSE(ReadFileBytes("bajty.txt", bajty));
  writeFile("nrkasy.txt", PlikDanych({"7"}));
  EXPECT_FALSE(ZapiszUstawieniaDoPlikow());
  EXPECT_FALSE(boxTexts().empty());
  ASSERT_TRUE(DeleteFile("bajty.txt"));
  EXPECT_EQ(FilesUnder("."),
            (std::map<std::string, std::string>{{"nrkasy.txt", PlikDanych({"7"})}}));
}

TEST_F(StareUstawienia, ANewerRegistersBitsGoThroughTheOlderWindowUntouched) {
  ASSERT_TRUE(UseSimRegister(121));
  const std::string Bity = BajtyNowszychKas();
  writeFile("bajty.txt", Bity);
  o->bOdczytajZPliku->Click();
  o->bZapisDoKasy->Click();
  DeleteFile("bajty.txt");
  o->bOdczytZKasy->Click();
  EXPECT_EQ(readFile("bajty.txt"), Bity);
}

// The change-type list names the currency of the row above it, as its editor does.
TEST_F(StareUstawienia, ChangeTypeShowsTheCurrencyName) {
  struct Przypadek {
    TModelKasy Model;
    int Wiersz;
  };
  Ustawienia.Waluty[1].Nazwa = "EUR";
  Ustawienia.Bity[79] = true;
  for (const Przypadek& p : {Przypadek{mkNuvo, 36}, Przypadek{mkPemu, 33}, Przypadek{mkTavi, 29},
                             Przypadek{mkKestr, 66}}) {
    SCOPED_TRACE(Modele[p.Model]);
    wybierz(p.Model);
    EXPECT_EQ(komorka(p.Model, p.Wiersz - 1), "EUR");
    EXPECT_EQ(komorka(p.Model, p.Wiersz), "2 - EUR");
  }
}

// The Xeq report rows offer two kinds of "TAK" and "NIE" for one bit each: the bit means what
// the same bit's row of every other grid says, and the row shows what the user chose.
TEST_F(StareUstawienia, XeqReportListsKeepTheChosenItemAndShareTheBitsMeaning) {
  for (int Wiersz = 5; Wiersz <= 10; ++Wiersz) {
    const int Bit = 17 + Wiersz - 5;
    for (const std::string& Pozycja : EdytorWiersza(mkXeq, Wiersz, "").Lista) {
      SCOPED_TRACE("wiersz " + std::to_string(Wiersz) + " " + Pozycja);
      wybierz(mkXeq);
      o->menuXeq->ExpandAll();
      o->menuXeq->UpdateEditingCell(2, Wiersz, Pozycja);
      EXPECT_EQ(Ustawienia.Bity[Bit], Pozycja != "NIE");
      wybierz(mkXeq);
      EXPECT_EQ(komorka(mkXeq, Wiersz), Pozycja);
      EXPECT_EQ(komorka(mkNuvo, 14 + Wiersz - 5), Pozycja == "NIE" ? "NIE" : "TAK");
    }
  }
  // A set bit from a file shows the first "TAK" where the row said "NIE".
  wpisz(mkXeq, 5, "NIE");
  Ustawienia.Bity[17] = true;
  wybierz(mkXeq);
  EXPECT_EQ(komorka(mkXeq, 5), "TAK - ZERUJĄCY");
  EXPECT_EQ(komorka(mkXeq, 9), "NIE");
}

}  // namespace
