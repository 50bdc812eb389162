// The key window's buttons: each family's definitions edited in the window, written to
// xeqklaw.txt, sent to the simulated register and read back, and the file left as it was when
// the disk or the register fails.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "editors/s_e_klaw_tablice_kasa.h"
#include "platform/fileutils.h"
#include "tests/editors/klawisze_okno_support.h"

namespace {

// While it lives the file can be read but neither written nor replaced.
class ZamrozonyPlik {
 public:
  // plik_ is declared before ok_, so it is already built when ok_'s initializer calls ustaw;
  // swapping the two fields would freeze an empty path. ok_ keeps whether the freeze took.
  explicit ZamrozonyPlik(const std::string& plik) : plik_(plik), ok_(ustaw(true)) {}
  // Only a freeze that succeeded is undone, so a file the platform refused is never touched on the
  // way out.
  ~ZamrozonyPlik() {
    if (ok_) ustaw(false);
  }
  // Copies are deleted so two objects can never both release the same flag.
  ZamrozonyPlik(const ZamrozonyPlik&) = delete;
  ZamrozonyPlik& operator=(const ZamrozonyPlik&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ustaw(bool on) { return SetImmutable(plik_, on); }
  std::string plik_;
  bool ok_;
};

// Replaces the first whole line equal to Stara, bounded by CRLF on both sides, so the file's first
// line can never match; i + 2 skips the leading CRLF. Example: in "#3\r\n$65\t0\r\n", Stara
// "$65\t0" is found at 2 and replaced from 4. A missing line fails the test and leaves the text
// unchanged.
std::string Zamien(std::string Plik, const std::string& Stara, const std::string& Nowa) {
  const size_t i = Plik.find("\r\n" + Stara + "\r\n");
  EXPECT_NE(i, std::string::npos) << Stara;
  if (i != std::string::npos) Plik.replace(i + 2, Stara.size(), Nowa);
  return Plik;
}

// Looks through the whole call log since the last ClearCallLog, so callers clear it before the
// click they judge.
bool Wyslano(const std::string& Funkcja) {
  const auto Wywolania = zorpisim::LoggedCalls();
  return std::any_of(Wywolania.begin(), Wywolania.end(),
                     [&](const zorpisim::LoggedCall& c) { return c.function == Funkcja; });
}

class KlawiszePrzyciskiTest : public KlawiszeOknoTestBase,
                              public ::testing::WithParamInterface<RodzinaOkna> {
 protected:
  // The function key of the family's file: Xeq numbers go unchanged, the newer families' are
  // the register's own (logical 5 is physical 7).
  std::string liniaFunkcji() const {
    return GetParam().r == RodzinaKlawiatury::Xeq ? "$66\t2\t5" : "$66\t2\t7";
  }
  std::string nazwaFunkcji() const {
    return GetParam().r == RodzinaKlawiatury::Xeq ? "5 WPŁATA DO KASY" : "05 ZESTAW RAPORTÓW";
  }
  // Level 1 of the family's A cell, by reference, so a test can preset it before otworz and read
  // what the window left there.
  PojedynczaDefinicjaKlawisza& poziomA() {
    return *PoziomKlawisza(GetParam().r, GetParam().kolA, GetParam().wierszA, 1);
  }
};

}  // namespace

TEST_P(KlawiszePrzyciskiTest, AFamilysFileIsEditedSavedSentAndReadBack) {
  const RodzinaOkna& p = GetParam();
  otworz(p.r);
  // Saving the untouched window gives the empty file that every later expectation is derived from.
  o->bZapisPlik->Click();
  const std::string Pusty = readFile("xeqklaw.txt");
  ASSERT_EQ(Pusty.substr(0, 10), "#3\r\n#\r\n#\r\n");

  // A file holding only the function line; reading it must put that function on key B.
  writeFile("xeqklaw.txt", "#3\r\n#\r\n#\r\n" + liniaFunkcji() + "\r\n");
  o->bOdczytPlik->Click();
  wybierzKlawisz(p.r, p.kolB, p.wierszB);
  EXPECT_EQ(wiersze(p.r), (std::vector<std::string>{"KLAWISZ=B", "TYP=" + TablicaTypow[KL_FUNKCJA],
                                                    "NAZWA FUNKCJI=" + nazwaFunkcji()}));

  wybierzKlawisz(p.r, p.kolA, p.wierszA);
  wybierzRodzaj(p.r, KL_PLU);
  // Row 2 is the goods number: selectAll makes the typed digits replace the shown number and
  // Return commits them; row 4 is the price-entry switch.
  kliknij(definicja(p.r), 1, 2);
  definicja(p.r)->SpinEdit()->selectAll();
  pisz("123");
  klawisz(Qt::Key_Return);
  kliknij(definicja(p.r), 1, 4);
  wybierz(definicja(p.r), "TAK");
  o->bZapisPlik->Click();
  // The expected file is the empty one with just two lines swapped in place, so every other line
  // must come out byte for byte, and the function read from disk must survive into the save.
  const std::string Zapisany =
      Zamien(Zamien(Pusty, "$65\t0", "$65\t1\t123\t0\t1\t0"), "$66\t0", liniaFunkcji());
  EXPECT_EQ(readFile("xeqklaw.txt"), Zapisany);
  // The streamed message is only built when the check fails, so front() is only called when boxes
  // is not empty.
  EXPECT_TRUE(boxes.empty()) << boxTexts().front();

  o->bZapisKasa->Click();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Zapisano definicje klawiszy do kasy i do pliku."});
  EXPECT_EQ(boxes.at(0).title, "Informacja");
  EXPECT_EQ(readFile("xeqklaw.txt"), Zapisany);
  // Only presence is checked here; the register's own order is checked after reading back.
  const auto Wyslane = zorpisim::StoredLines("xeqklaw");
  EXPECT_NE(std::find(Wyslane.begin(), Wyslane.end(), "$65\t1\t123\t0\t1\t0"), Wyslane.end());
  EXPECT_NE(std::find(Wyslane.begin(), Wyslane.end(), liniaFunkcji()), Wyslane.end());

  // With the tables refilled and the file gone, anything that shows up afterwards can only have
  // come from the register.
  boxes.clear();
  WypelnijTabliceDefinicjiKlawiszy();
  DeleteFile("xeqklaw.txt");
  o->bOdczytKasa->Click();
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(poziomA().RodzajKlawisza, KL_PLU);
  EXPECT_EQ(poziomA().PLU, 123);
  EXPECT_TRUE(poziomA().WprowadzCene);
  // The grid pads the goods number to four digits.
  EXPECT_EQ(definicja(p.r)->Cells(1, 2), "0123") << "the grid shows what was read";
  // The register gives its lines back in its own order; written again they are the same file,
  // in that order.
  const std::string ZKasy = readFile("xeqklaw.txt");
  o->bZapisPlik->Click();
  EXPECT_EQ(readFile("xeqklaw.txt"), ZKasy);
  EXPECT_TRUE(o->bZapisKasa->Enabled());
  EXPECT_NE(o->Cursor(), crHourGlass);
}

TEST_P(KlawiszePrzyciskiTest, AFileThatCannotBeWrittenStopsBeforeAnythingIsSent) {
  otworz(GetParam().r);
  // The first save gives Przed, the file every failure below must leave alone.
  o->bZapisPlik->Click();
  const std::string Przed = readFile("xeqklaw.txt");
  // A changed level means a write that went through would differ from Przed.
  poziomA().RodzajKlawisza = KL_PLU;
  zorpisim::ClearCallLog();
  ZamrozonyPlik Zamrozony("xeqklaw.txt");
  if (!Zamrozony.ok()) GTEST_SKIP() << "files cannot be made immutable here";
  o->bZapisKasa->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie można zapisać pliku xeqklaw.txt"});
  // Neither the register number nor the definitions are sent: the file write comes first and its
  // failure ends the click.
  EXPECT_FALSE(Wyslano("__ONrKasy"));
  EXPECT_FALSE(Wyslano("__ZDefKlaw"));
  EXPECT_EQ(readFile("xeqklaw.txt"), Przed);
  EXPECT_TRUE(o->bZapisKasa->Enabled());

  boxes.clear();
  o->bZapisPlik->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie można zapisać pliku xeqklaw.txt"});
  EXPECT_EQ(readFile("xeqklaw.txt"), Przed);
}

// The opening reads every family's keys and the page that saves is chosen later: whichever it
// is, its save and its send ask first, quoting the line they would change, and a No keeps the
// file and sends nothing.
TEST_P(KlawiszePrzyciskiTest, AfterTheOpeningTheSavingFamilyAsksOfTheLinesItWouldChange) {
  // The extra UWAGA field makes this a line the save would change; the box quotes it with tabs
  // turned into spaces.
  const std::string Plik = "#3\r\n#\r\n#\r\n" + liniaFunkcji() + "\tUWAGA\r\n";
  std::string Cytat = "„" + liniaFunkcji() + " UWAGA”";
  std::replace(Cytat.begin(), Cytat.end(), '\t', ' ');
  writeFile("xeqklaw.txt", Plik);
  OdczytajDefinicjeKlawiszyDoOkna("xeqklaw.txt");
  otworz(GetParam().r);
  for (TButton* Zapis : {o->bZapisPlik, o->bZapisKasa}) {
    SCOPED_TRACE(Zapis->Caption());
    boxes.clear();
    // One No answers the single question each button is expected to ask.
    answers = {IDNO};
    zorpisim::ClearCallLog();
    Zapis->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(Cytat), std::string::npos) << boxes[0].text;
    // Masked to the default-button bits, the box must make No the default.
    EXPECT_EQ(boxes[0].flags & 0xF00, MB_DEFBUTTON2);
    EXPECT_EQ(readFile("xeqklaw.txt"), Plik);
    // A No sends nothing at all, not even a read of the register number.
    EXPECT_TRUE(zorpisim::LoggedCalls().empty());
  }
  // The file as the family's save wrote it asks nothing and comes back as it was.
  answers = {IDYES};
  o->bZapisPlik->Click();
  const std::string Zapisany = readFile("xeqklaw.txt");
  // The Yes lets the save rewrite the line, so the file differs from the one read.
  ASSERT_NE(Zapisany, Plik);
  // Reading back the file the save wrote and saving it again must ask nothing and change nothing.
  OdczytajDefinicjeKlawiszyDoOkna("xeqklaw.txt");
  boxes.clear();
  o->bZapisPlik->Click();
  EXPECT_TRUE(boxes.empty()) << boxTexts().front();
  EXPECT_EQ(readFile("xeqklaw.txt"), Zapisany);
}

INSTANTIATE_TEST_SUITE_P(Families, KlawiszePrzyciskiTest, ::testing::ValuesIn(kRodzinyOkna),
                         NazwaRodziny);

namespace {
// One failing case: which button is clicked (zapis picks the register save, otherwise the register
// read), which simulated call fails, and the error it fails with.
struct AwariaKasy {
  bool zapis;
  const char* funkcja;
  int blad;
};
std::string NazwaAwariiKasy(const AwariaKasy& a) {
  // funkcja + 2 skips the two leading underscores, so funkcja needs at least two characters:
  // {true, "__ZDefKlaw", 20} gives "Zapis_ZDefKlaw_20".
  return std::string(a.zapis ? "Zapis" : "Odczyt") + "_" + (a.funkcja + 2) + "_" +
         std::to_string(a.blad);
}
// Lets gtest print a failing case by its name.
void PrintTo(const AwariaKasy& a, std::ostream* os) {
  *os << NazwaAwariiKasy(a);
}

// Three errors times four calls give twelve cases: the save can fail on reading the number or on
// writing definitions, the read on reading the number or on reading definitions.
std::vector<AwariaKasy> AwarieKasy() {
  std::vector<AwariaKasy> a;
  for (int b : {6, 20, 222}) {
    a.push_back({true, "__ONrKasy", b});
    a.push_back({true, "__ZDefKlaw", b});
    a.push_back({false, "__ONrKasy", b});
    a.push_back({false, "__ODefKlaw", b});
  }
  return a;
}

class KlawiszeAwarieKasyTest : public KlawiszeOknoTestBase,
                               public ::testing::WithParamInterface<AwariaKasy> {};
}  // namespace

TEST_P(KlawiszeAwarieKasyTest, TheFileAndTheTableStayAsTheyWere) {
  // A level set before opening is the table content that must survive the failure.
  TablicaDefinicjiKestr[2][0][1].RodzajKlawisza = KL_FUNKCJA;
  otworz(RodzinaKlawiatury::Kestr);
  o->bZapisPlik->Click();
  const std::string Przed = readFile("xeqklaw.txt");
  // ASSERT, since without the armed failure the rest proves nothing.
  ASSERT_TRUE(zorpisim::FailNextCall(GetParam().blad, GetParam().funkcja));
  (GetParam().zapis ? o->bZapisKasa : o->bOdczytKasa)->Click();
  EXPECT_FALSE(boxes.empty());
  // Some box must appear, and none may claim the definitions were saved.
  for (const auto& b : boxes) EXPECT_EQ(b.text.find("Zapisano"), std::string::npos) << b.text;
  EXPECT_EQ(readFile("xeqklaw.txt"), Przed);
  EXPECT_EQ(TablicaDefinicjiKestr[2][0][1].RodzajKlawisza, KL_FUNKCJA);
  // The grid still shows the first Kestr key it opened on.
  EXPECT_EQ(definicja(RodzinaKlawiatury::Kestr)->Cells(1, 0), "Ą");
  // Whichever call failed, all four buttons are enabled again and the busy cursor is gone.
  for (TButton* b : {o->bOdczytPlik, o->bZapisPlik, o->bOdczytKasa, o->bZapisKasa})
    EXPECT_TRUE(b->Enabled());
  EXPECT_NE(o->Cursor(), crHourGlass);
}

INSTANTIATE_TEST_SUITE_P(EveryCall, KlawiszeAwarieKasyTest, ::testing::ValuesIn(AwarieKasy()),
                         [](const ::testing::TestParamInfo<AwariaKasy>& i) {
                           return NazwaAwariiKasy(i.param);
                         });
