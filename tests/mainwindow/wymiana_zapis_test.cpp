// The write run against the simulated register: every row from its file, the register number
// stamped into each file sent, the settings with the speed change and the kept timeout, and the
// cashier rows a register refuses.
#include <unistd.h>

#include <algorithm>
#include <ostream>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_komunik.h"
#include "platform/sysutils.h"
#include "tests/mainwindow/wymiana_support.h"
#include "tests/zorpi/zorpi_test_util.h"

namespace {

struct ZestawPliku {
  const char* plik;    // the file the write sends
  const char* zestaw;  // where the register keeps it
  std::vector<std::string> linie;
};

// Letters in the register's code page (852): NABIAŁ, GOTÓWKA.
std::vector<ZestawPliku> ZestawyZapisu() {
  return {
      {"TOWARY.TXT", "towary", {GoodsLine(1, "SOL"), GoodsLine(4, "CUKIER")}},
      {"GRUPA.TXT", "grupa", {"$1\tNABIA\x9D"}},
      {"JEDNOST.TXT", "jednost", {"$1\tszt."}},
      {"PLAT.TXT", "plat", {"$1\tGOT\xE0WKA"}},
      {"xeqklaw.txt", "xeqklaw", {"$1\t65", "$3\t66"}},
      {"WIAZ.TXT", "wiaz", {"$1\t2"}},
      {"ustdod.txt", "ustdod", {"$1\t1"}},
      {"sygpar.txt", "sygpar", {"$1\t2"}},
      {"rngrupa.txt", "rngrupa", {"$1\t3"}},
      {"dodatki.txt", "dodatki", {"$1\t4"}},
      {"halo.txt", "halo", {"$1\t5"}},
      {"szufmax.txt", "szufmax", {"$1\t6"}},
      {"bajty.txt", "bajty", {"$1\t1", "$6\t0"}},
      {"RABAT.TXT", "rabat", {"$1\t50"}},
      {"NARZUT.TXT", "narzut", {"$1\t20"}},
      {"WIERSZ.TXT", "wiersz", {"$1\t3"}},
      {"PBARKOD.TXT", "pbarkod", {"$1\t27"}},
      {"KARTRAB.TXT", "kartrab", {"$0\t3\t209"}},
      {"BARKOD.TXT", "barkod", {"$1\t5900000000001"}},
      {"TWAGA.TXT", "twaga", {"$1\t2", "$4\t3"}},
      {"KASJER.TXT", "kasjer", {"$1\tJAN"}},
      {"uprkas.txt", "uprkas", {"$1\t1"}},
      {"rkasjer.txt", "rkasjer", {"$1\t7"}},
      {"rodzaje.txt", "rodzaje", {"$1\tKIEROWNIK"}},
      {"WALUTA.TXT", "waluta", {"$1\tEUR"}},
  };
}

// Every line sent is among what the register keeps (settings keep their other slots).
bool Zawiera(const std::vector<std::string>& zestaw, const std::vector<std::string>& linie) {
  for (const auto& l : linie)
    if (std::find(zestaw.begin(), zestaw.end(), l) == zestaw.end()) return false;
  return true;
}

// Field 3 of KONFIG.TXT's line: the register's timeout.
std::string TimeoutWKonfig(const std::vector<std::string>& linie) {
  const std::string& l = linie.at(0);
  const size_t a = l.find('\t', l.find('\t') + 1) + 1;
  return l.substr(a, l.find('\t', a) - a);
}

}  // namespace

using ZapisTest = WymianaTest;

TEST_F(ZapisTest, EveryRowIsWrittenFromItsFile) {
  for (const auto& z : ZestawyZapisu()) writeFile(z.plik, PlikDanych(z.linie));
  writeFile("NRKASY.TXT", PlikDanych({"$1"}));
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) W->Check(i)->setCheckedProp(true);
  answers = {IDNO};  // do not skip the scale assignments
  uruchom(Zapis);

  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].text,
            "Zapis przypisań towarów do wag może być operacją długotrwałą.\r"
            "        Wykryto, że system wag Gorlo jest nieużywany.\r\r"
            "                    Czy pominąć ten zapis?");
  EXPECT_EQ(boxes[1].text, "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)");
  EXPECT_EQ(boxes[1].title, "Informacja");
  for (const auto& z : ZestawyZapisu()) {
    SCOPED_TRACE(z.plik);
    EXPECT_TRUE(Zawiera(zorpisim::StoredLines(z.zestaw), z.linie))
        << ::testing::PrintToString(zorpisim::StoredLines(z.zestaw));
  }
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) {
    if (i == 16) continue;  // the tax rates have no write
    SCOPED_TRACE(W->Check(i)->Name());
    EXPECT_EQ(W->Pasek(i)->Progress(), W->Pasek(i)->MaxValue());
  }
  EXPECT_EQ(W->PasekTowary->MaxValue(), 2);  // two goods lines in the file
  EXPECT_FALSE(wywolano("__ZKlawisz"));      // this register takes key definitions
  kontrolkiOddane();
}

TEST_F(ZapisTest, EachFileSentCarriesTheRegistersNumber) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 7));
  polacz();
  ASSERT_EQ(TypINrKasy[2], 7);
  writeFile("GRUPA.TXT", PlikDanych({"$1\tNABIA\x9D"}, 1));  // NABIAŁ in 852
  writeFile("WALUTA.TXT", PlikDanych({"$1\tEUR"}, 3));
  writeFile("PLAT.TXT", PlikDanych({"$1\tGOT\xE0WKA"}, 1));
  tylko({2, 19});
  uruchom(Zapis);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)"});
  EXPECT_EQ(linie("GRUPA.TXT"), (std::vector<std::string>{"#7", "#", "#", "$1\tNABIA\x9D"}));
  EXPECT_EQ(linie("WALUTA.TXT").at(0), "#7");
  EXPECT_EQ(linie("PLAT.TXT").at(0), "#1");  // not sent, not touched
  EXPECT_EQ(zorpisim::StoredLines("grupa"), std::vector<std::string>{"$1\tNABIA\x9D"});
  EXPECT_EQ(zorpisim::StoredLines("waluta"), std::vector<std::string>{"$1\tEUR"});
}

TEST_F(ZapisTest, GoodsWithoutHeaderLinesAreRefusedWholeNotCut) {
  const std::string towary = GoodsLine(1, "SOL") + "\r\n" + GoodsLine(4, "CUKIER") + "\r\n";
  writeFile("TOWARY.TXT", towary);
  tylko({1});
  uruchom(Zapis);
  EXPECT_EQ(readFile("TOWARY.TXT"), towary);
  EXPECT_TRUE(zorpisim::StoredLines("towary").empty());
  EXPECT_EQ(boxTexts().back(),
            "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)");
}

TEST_F(ZapisTest, AStampThatCannotBeWrittenSendsNothingForItsRow) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 7));
  polacz();
  const std::string grupy = PlikDanych({"$1\tNABIA\x9D"}, 1);
  // The user keeps the groups file, through a link, in a folder where no file can be made; the
  // run's own files in the data directory can be.
  ASSERT_TRUE(CreateDir("zamrozony"));
  writeFile("zamrozony/GRUPA.TXT", grupy);
  ASSERT_EQ(::symlink("zamrozony/GRUPA.TXT", "GRUPA.TXT"), 0);
  writeFile("WALUTA.TXT", PlikDanych({"$1\tEUR"}, 7));
  tylko({2, 19});
  {
    FrozenDir zamrozony("zamrozony");
    ASSERT_TRUE(zamrozony.ok());
    uruchom(Zapis);
  }
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{
                "Nie można zapisać pliku GRUPA.TXT.",
                "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)"}));
  EXPECT_EQ(readFile("GRUPA.TXT"), grupy);
  EXPECT_FALSE(wywolano("__ZGrupa"));
  EXPECT_EQ(W->PasekGrupy->Progress(), 0);
  EXPECT_EQ(zorpisim::StoredLines("waluta"), std::vector<std::string>{"$1\tEUR"});
  kontrolkiOddane();
}

TEST_F(ZapisTest, ARegisterNumberThatCannotBeReadEndsTheRunBeforeAnyFile) {
  writeFile("GRUPA.TXT", PlikDanych({"$1\tA"}, 5));
  tylko({2});
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ONrKasy"));
  uruchom(Zapis);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(linie("GRUPA.TXT").at(0), "#5");
  EXPECT_FALSE(wywolano("__ZGrupa"));
  kontrolkiOddane();
}

TEST_F(ZapisTest, SettingsChangeTheSpeedFirstAndKeepTheTimeout) {
  for (const auto& z : ZestawyZapisu()) writeFile(z.plik, PlikDanych(z.linie));
  std::vector<std::string> bajty = {"$1\t0", "$2\t0", "$3\t0", "$4\t0", "$5\t0", "$6\t1"};
  writeFile("bajty.txt", PlikDanych(bajty));
  const std::string timeout = TimeoutWKonfig(linie("KONFIG.TXT"));
  tylko({7});
  uruchom(Zapis);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)"});
  EXPECT_EQ(ParametryKomunikacji.BaudRate, 19200);
  EXPECT_EQ(W->StatusBar->PanelText(2), "COM1,  19200");
  EXPECT_EQ(W->GrupaSzybkosc->ItemIndex(), 1);
  EXPECT_NE(linie("KONFIG.TXT").at(0).find(":19200:"), std::string::npos);
  EXPECT_EQ(TimeoutWKonfig(linie("KONFIG.TXT")), timeout);
  // The speed setting went to the register before the settings bytes.
  const auto f = wywolania();
  const auto zbajty = std::find(f.begin(), f.end(), "__ZBajty");
  const auto zbajtmax = std::find(f.begin(), f.end(), "__ZBajtMax");
  EXPECT_LT(zbajty, zbajtmax);
  EXPECT_EQ(zorpisim::StoredLines("bajty").at(5), "$6\t1");
}

TEST_F(ZapisTest, AFailedSettingsFileKeepsTheRowAtZero) {
  for (const auto& z : ZestawyZapisu()) writeFile(z.plik, PlikDanych(z.linie));
  tylko({7});
  ASSERT_TRUE(zorpisim::FailNextCall(12, "__X000026X"));
  uruchom(Zapis);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "niepoprawne dane w pliku wejściowym\r\rZatrzymano przetwarzania na 0 linii pliku "
            "ustdod.txt");
  EXPECT_EQ(boxes[1].text, "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)");
  EXPECT_EQ(W->PasekBajty->Progress(), 0);
  EXPECT_TRUE(Zawiera(zorpisim::StoredLines("bajty"), {"$1\t1", "$6\t0"}));
}

TEST_F(ZapisTest, SkippingTheScaleWriteSendsNothingForIt) {
  writeFile("TWAGA.TXT", PlikDanych({"$1\t2"}));
  tylko({15});
  uruchom(Zapis);  // Yes: skip
  EXPECT_FALSE(W->CheckWaga->Checked());
  EXPECT_FALSE(wywolano("__ZTWaga"));
  EXPECT_EQ(boxTexts().back(), "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)");
}

TEST_F(ZapisTest, ARegisterThatTakesNoCashiersIsRefused) {
  writeFile("KASJER.TXT", PlikDanych({"$1\tJAN"}));
  writeFile("rodzaje.txt", PlikDanych({"$1\tKIEROWNIK"}));
  tylko({17, 18});
  W->rgOperacja->setItemIndex(Zapis);
  // The register turns out to be a second-generation one without cashier kinds.
  ASSERT_TRUE(zorpisim::SetRegisterValue("type", "116"));
  uruchom(Zapis);
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{
                "Zapis kasjerów nie jest możliwy.", "Zapis rodzajów kasjerów nie jest możliwy.",
                "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)"}));
  EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONWARNING | MB_TASKMODAL);
  EXPECT_FALSE(wywolano("__ZKasjer"));
  EXPECT_FALSE(wywolano("__ZRodzKas"));
}

TEST_F(ZapisTest, GoodsWithoutDataLinesAreNothingToSend) {
  writeFile("TOWARY.TXT", PlikDanych({}));
  tylko({1});
  uruchom(Zapis);
  EXPECT_EQ(W->PasekTowary->MaxValue(), 1);
  EXPECT_EQ(W->PasekTowary->Progress(), 1);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)"});
}

// A file whose last lines a Ctrl-Z hides goes to the register only when the user agrees, and then
// without them: either way the run does not say that all was written, and the file keeps every
// byte after its first line.
TEST_F(ZapisTest, AFileCutByACtrlZIsSentOnlyWhenTheUserAgrees) {
  ASSERT_TRUE(zorpisim::SetRegister(126, 7));
  polacz();
  std::string grupy = PlikDanych({}, 1);
  for (int i = 1; i <= 16; ++i) {
    std::string l = "$" + std::to_string(i) + "\tGRUPA " + std::to_string(i);
    if (i == 8) l.insert(5, "\x1A");
    grupy += l + "\r\n";
  }
  const std::string pytanie =
      "Odczyt pliku GRUPA.TXT przerwał znak Ctrl+Z w wierszu 11; nie odczytano 9 wiersz(y) od "
      "tego miejsca do końca pliku.\rNie zostaną one wysłane.\rCzy mimo to wysłać plik GRUPA.TXT?";
  for (const int odpowiedz : {IDNO, IDYES}) {
    SCOPED_TRACE(odpowiedz);
    writeFile("GRUPA.TXT", grupy);
    tylko({2});
    boxes.clear();
    zorpisim::ClearCallLog();
    answers = {odpowiedz};
    uruchom(Zapis);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              pytanie,
                              "Zakończono zapis danych (nie wszystkie wybrane dane zostały "
                              "zapisane)"}));
    EXPECT_EQ(readFile("GRUPA.TXT"), odpowiedz == IDNO ? grupy : "#7" + grupy.substr(2));
    EXPECT_EQ(wywolano("__ZGrupa"), odpowiedz == IDYES);
    kontrolkiOddane();
  }
}

// Files cut by a Ctrl-Z among those the settings and cashier rows send: the question meets them
// before the stamp. No keeps the register's data set and the file as they
// were; Yes sends what the Ctrl-Z leaves; either way the run does not say all was written.
struct PlikBezStempla {
  const char* plik;
  const char* zestaw;
  int wiersz;
  const char* funkcja;
  std::vector<const char*> inne;  // the row's other files, sent whole
};

void PrintTo(const PlikBezStempla& p, std::ostream* os) {
  *os << p.plik;
}

class WysylkaBezStempla : public WymianaTest,
                          public ::testing::WithParamInterface<PlikBezStempla> {};

TEST_P(WysylkaBezStempla, AFileCutByACtrlZIsAskedAboutAtItsCall) {
  const PlikBezStempla& p = GetParam();
  // Read from register 5: a Yes sends it with the connected register's number.
  std::string plik = PlikDanych({}, 5);
  for (int i = 1; i <= 16; ++i) {
    std::string l = "$" + std::to_string(i) + "\t" + std::to_string(i);
    if (i == 8)
      l += "\x1A"
           "1";
    plik += l + "\r\n";
  }
  const std::string Duzy = UpperCase(p.plik);
  const std::string pytanie = "Odczyt pliku " + Duzy +
                              " przerwał znak Ctrl+Z w wierszu 11; nie odczytano 9 wiersz(y) od "
                              "tego miejsca do końca pliku.\rNie zostaną one wysłane.\rCzy mimo "
                              "to wysłać plik " +
                              Duzy + "?";
  for (const int odpowiedz : {IDNO, IDYES}) {
    SCOPED_TRACE(odpowiedz);
    for (const auto& z : ZestawyZapisu())
      for (const char* n : p.inne)
        if (SameText(z.plik, n)) writeFile(z.plik, PlikDanych(z.linie));
    writeFile(p.plik, plik);
    ASSERT_TRUE(zorpisim::StoreLines(p.zestaw, {"$1\tSTARE"}));
    tylko({p.wiersz});
    boxes.clear();
    zorpisim::ClearCallLog();
    answers = {odpowiedz};
    uruchom(Zapis);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                              pytanie,
                              "Zakończono zapis danych (nie wszystkie wybrane dane zostały "
                              "zapisane)"}));
    EXPECT_EQ(boxes.at(0).flags & MB_DEFBUTTON2, static_cast<unsigned>(MB_DEFBUTTON2));
    EXPECT_EQ(readFile(p.plik), odpowiedz == IDYES ? "#1" + plik.substr(2) : plik);
    EXPECT_EQ(wywolano(p.funkcja), odpowiedz == IDYES);
    const std::vector<std::string> zestaw = zorpisim::StoredLines(p.zestaw);
    if (odpowiedz == IDNO) {
      EXPECT_EQ(zestaw, std::vector<std::string>{"$1\tSTARE"});
    } else {
      EXPECT_TRUE(Zawiera(zestaw, {"$1\t1", "$7\t7", "$8\t8"})) << ::testing::PrintToString(zestaw);
      EXPECT_FALSE(Zawiera(zestaw, {"$9\t9"})) << ::testing::PrintToString(zestaw);
    }
    kontrolkiOddane();
  }
}

INSTANTIATE_TEST_SUITE_P(
    ZapisTest, WysylkaBezStempla,
    ::testing::Values(PlikBezStempla{"rodzaje.txt", "rodzaje", 18, "__ZRodzKas", {}},
                      PlikBezStempla{
                          "rkasjer.txt", "rkasjer", 17, "__ZRKasjer", {"KASJER.TXT", "uprkas.txt"}},
                      PlikBezStempla{"ustdod.txt",
                                     "ustdod",
                                     7,
                                     "__X000026X",
                                     {"sygpar.txt", "rngrupa.txt", "dodatki.txt", "halo.txt",
                                      "szufmax.txt", "bajty.txt"}},
                      PlikBezStempla{"sygpar.txt",
                                     "sygpar",
                                     7,
                                     "__ZSygPara",
                                     {"ustdod.txt", "rngrupa.txt", "dodatki.txt", "halo.txt",
                                      "szufmax.txt", "bajty.txt"}}),
    [](const auto& i) {
      std::string n = i.param.plik;
      n.erase(n.find('.'));
      return n;
    });

// The same files read from another register, and a failure on the way to the connected one: the
// stamp that cannot be written sends nothing, the register's error keeps what the stamp wrote and
// nothing more; every file of the row is the user's byte for byte but for that header, and the
// register's data set is as it was.
enum class AwariaStempla { PlikNiezapisywalny, BladKasy };

struct StempelPoAwarii {
  PlikBezStempla plik;
  AwariaStempla awaria;
};

void PrintTo(const StempelPoAwarii& p, std::ostream* os) {
  *os << p.plik.plik << (p.awaria == AwariaStempla::BladKasy ? "/RegisterError" : "/Unwritable");
}

class StempelNowychPlikow : public WymianaTest,
                            public ::testing::WithParamInterface<StempelPoAwarii> {};

TEST_P(StempelNowychPlikow, AFailureKeepsTheFilesAndTheRegistersData) {
  const PlikBezStempla& p = GetParam().plik;
  ASSERT_TRUE(zorpisim::SetRegister(126, 7));
  polacz();
  for (const auto& z : ZestawyZapisu())
    for (const char* n : p.inne)
      if (SameText(z.plik, n)) writeFile(z.plik, PlikDanych(z.linie, 7));
  const std::string plik = PlikDanych({"$1\tNOWE"}, 1);
  ASSERT_TRUE(zorpisim::StoreLines(p.zestaw, {"$1\tSTARE"}));
  tylko({p.wiersz});
  if (GetParam().awaria == AwariaStempla::PlikNiezapisywalny) {
    // Kept, through a link, in a folder where no file can be made.
    ASSERT_TRUE(CreateDir("zamrozony"));
    writeFile(std::string("zamrozony/") + p.plik, plik);
    ASSERT_EQ(::symlink((std::string("zamrozony/") + p.plik).c_str(), p.plik), 0);
    FrozenDir zamrozony("zamrozony");
    ASSERT_TRUE(zamrozony.ok());
    uruchom(Zapis);
  } else {
    writeFile(p.plik, plik);
    ASSERT_TRUE(zorpisim::FailNextCall(222, p.funkcja));
    uruchom(Zapis);
  }
  const std::vector<std::string> teksty = boxTexts();
  EXPECT_EQ(teksty.back(), "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)");
  if (GetParam().awaria == AwariaStempla::PlikNiezapisywalny) {
    EXPECT_NE(std::find(teksty.begin(), teksty.end(),
                        "Nie można zapisać pliku " + std::string(p.plik) + "."),
              teksty.end())
        << ::testing::PrintToString(teksty);
    EXPECT_EQ(readFile(p.plik), plik);
    EXPECT_FALSE(wywolano(p.funkcja));
  } else {
    EXPECT_EQ(readFile(p.plik), "#7" + plik.substr(2));
    EXPECT_TRUE(wywolano(p.funkcja));
  }
  EXPECT_EQ(zorpisim::StoredLines(p.zestaw), std::vector<std::string>{"$1\tSTARE"});
  for (const auto& z : ZestawyZapisu()) {
    for (const char* n : p.inne) {
      if (!SameText(z.plik, n)) continue;
      EXPECT_EQ(readFile(z.plik), PlikDanych(z.linie, 7)) << z.plik;
    }
  }
  kontrolkiOddane();
}

std::vector<StempelPoAwarii> StempleNowychPlikow() {
  const PlikBezStempla pliki[] = {
      {"rodzaje.txt", "rodzaje", 18, "__ZRodzKas", {}},
      {"rkasjer.txt", "rkasjer", 17, "__ZRKasjer", {"KASJER.TXT", "uprkas.txt"}},
      {"ustdod.txt",
       "ustdod",
       7,
       "__X000026X",
       {"sygpar.txt", "rngrupa.txt", "dodatki.txt", "halo.txt", "szufmax.txt", "bajty.txt"}},
      {"sygpar.txt",
       "sygpar",
       7,
       "__ZSygPara",
       {"ustdod.txt", "rngrupa.txt", "dodatki.txt", "halo.txt", "szufmax.txt", "bajty.txt"}}};
  std::vector<StempelPoAwarii> w;
  for (const PlikBezStempla& p : pliki)
    for (AwariaStempla a : {AwariaStempla::PlikNiezapisywalny, AwariaStempla::BladKasy})
      w.push_back({p, a});
  return w;
}

INSTANTIATE_TEST_SUITE_P(ZapisTest, StempelNowychPlikow, ::testing::ValuesIn(StempleNowychPlikow()),
                         [](const auto& i) {
                           std::string n = i.param.plik.plik;
                           n.erase(n.find('.'));
                           return n + (i.param.awaria == AwariaStempla::BladKasy ? "_RegisterError"
                                                                                 : "_Unwritable");
                         });

// A file in another encoding would reach the register with other letters: the send tells which
// and sends nothing, the file kept as it is.
TEST_F(ZapisTest, AFileInAnotherEncodingIsToldAndNotSent) {
  const std::string plik = PlikDanych({"$1\tNABIA\xA3 \xAFYWIEC"}, 1);  // Windows-1250
  writeFile("GRUPA.TXT", plik);
  tylko({2});
  uruchom(Zapis);
  ASSERT_FALSE(boxes.empty());
  // Named by its letters, which both one-byte readings give alike.
  EXPECT_NE(boxes[0].text.find("GRUPA.TXT jest zapisany w kodowaniu Windows-1250 lub ISO-8859-2"),
            std::string::npos)
      << boxes[0].text;
  EXPECT_TRUE(zorpisim::StoredLines("grupa").empty());
  EXPECT_EQ(readFile("GRUPA.TXT"), plik);
}
