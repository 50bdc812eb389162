// Files an office program or a Windows editor exported in Windows-1250 or ISO-8859-2, taken through
// the payments and header windows to the simulated register: the load names the encoding in one
// box, the window shows the letters, and the register gets their 852 bytes; the same texts in 852
// load with no box and reach the register as they are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/raporty.h"
#include "devicelink/s_komunik.h"
#include "editors/s_e_nagl.h"
#include "editors/s_e_plat.h"
#include "mainwindow/serwis_00.h"
#include "platform/datafilereading.h"
#include "tests/editors/naglowek_support.h"
#include "tests/mainwindow/wymiana_support.h"

namespace eksporty_w_oknach {

// One file's texts as the window shows them, the file's own bytes, and the register's 852 bytes.
struct TEksport {
  const char* nazwa;
  std::vector<std::string> litery;  // Windows-1250, the program's text
  std::vector<std::string> wPliku;  // as the exporting program wrote them
  std::vector<std::string> w852;    // the same letters in the data files' code page
  const char* kodowanie;            // the load's box names it; nullptr: 852, no box
};

void PrintTo(const TEksport& e, std::ostream* os) {
  *os << e.nazwa;
}

std::string Dopelnij(const std::string& s, std::size_t szerokosc) {
  return s + std::string(szerokosc - s.size(), ' ');
}

// Numbered data lines: "$" number TAB text (padded to the width, 0: as it is) and the rest.
std::vector<std::string> Linie(const std::vector<std::string>& teksty, std::size_t szerokosc,
                               const std::string& reszta) {
  std::vector<std::string> l;
  for (std::size_t k = 0; k < teksty.size(); ++k)
    l.push_back("$" + std::to_string(k + 1) + "\t" +
                (szerokosc ? Dopelnij(teksty[k], szerokosc) : teksty[k]) + reszta);
  return l;
}

std::string Plik(const std::vector<std::string>& linie, const std::string& naglowek = "#1") {
  std::string s = naglowek + "\r\n#\r\n#\r\n";
  for (const std::string& l : linie) s += l + "\r\n";
  return s;
}

// The load's question of a file in another encoding: its judged reading the default, named by
// the letters (one alike in both one-byte readings named by both).
std::string PytanieOdczytu(const MessageBoxRequest& b) {
  return b.title + ": " + (b.captions.empty() ? std::string() : b.captions[0]);
}
std::string PytanieOdczytu(const char* kodowanie) {
  return std::string("Pytanie: ") + kodowanie;
}

void Kliknij(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  QApplication::processEvents();
}

// ----- the payments window; its file goes to the register by the data page's write -----

// Upper case as a till's payment names are typed, and mixed case as an office list holds them;
// Ś, ś, Ą and ą are bytes of their own in each encoding.
const std::vector<std::string> kWielkie = {"GOTÓWKA", "CZEK", "BON ŚWIĄTECZNY"};
const std::vector<std::string> kWielkie852 = {"GOT\xE0WKA", "CZEK", "BON \x97WI\xA4TECZNY"};
const std::vector<std::string> kMieszane = {"Gotówka", "Karta płatnicza", "Bon świąteczny"};
const std::vector<std::string> kMieszane852 = {"Got\xA2wka",
                                               "Karta p\x88"
                                               "atnicza",
                                               "Bon \x98wi\xA5teczny"};

std::vector<TEksport> Platnosci() {
  return {
      {"WielkieWindows1250",
       kWielkie,
       {"GOT\xD3WKA", "CZEK", "BON \x8CWI\xA5TECZNY"},
       kWielkie852,
       "Windows-1250"},
      {"WielkieIso88592",
       kWielkie,
       {"GOT\xD3WKA", "CZEK", "BON \xA6WI\xA1TECZNY"},
       kWielkie852,
       "ISO-8859-2"},
      {"Wielkie852", kWielkie, kWielkie852, kWielkie852, nullptr},
      {"MieszaneWindows1250",
       kMieszane,
       {"Got\xF3wka",
        "Karta p\xB3"
        "atnicza",
        "Bon \x9Cwi\xB9teczny"},
       kMieszane852,
       "Windows-1250"},
      {"MieszaneIso88592",
       kMieszane,
       {"Got\xF3wka",
        "Karta p\xB3"
        "atnicza",
        "Bon \xB6wi\xB1teczny"},
       kMieszane852,
       "ISO-8859-2"},
      {"Mieszane852", kMieszane, kMieszane852, kMieszane852, nullptr},
  };
}

// A payments line: "$" row TAB name; the window writes the name 19 wide.
std::vector<std::string> LiniePlatnosci(const std::vector<std::string>& nazwy, bool dopelnione) {
  return Linie(nazwy, dopelnione ? TOknoEdPlat::DlugoscNazwy : 0, "");
}

class EksportPlatnosciTest : public WymianaTest {
 protected:
  // The payments window opened as the main window opens it, with what it showed and the
  // "Zapisz" clicked in it.
  std::vector<std::string> otworzIZapisz() {
    std::vector<std::string> widac;
    modalAnswers.push_back([&widac](TForm& f) {
      f.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
      for (int r = 1; r <= TOknoEdPlat::IloscPlatnosci; ++r)
        widac.push_back(OknoEdPlat->ListaPlat->Cells(1, r));
      Kliknij(OknoEdPlat->KlawZapisz);
      f.Hide();
      return mrCancel;
    });
    W->bEdycjaPlatnosci->Click();
    return widac;
  }
  // The data page's write of the payments row.
  void zapiszDoKasy() {
    tylko({4});
    uruchom(Zapis);
  }
};

class EksportPlatnosci : public EksportPlatnosciTest,
                         public testing::WithParamInterface<TEksport> {};

const std::string kZakonczono = "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)";
const std::string kNieWszystkie =
    "Zakończono zapis danych (nie wszystkie wybrane dane zostały zapisane)";

TEST_P(EksportPlatnosci, TheRegisterGetsThe852BytesOfTheLettersShown) {
  const TEksport& e = GetParam();
  const std::string wyeksportowany = Plik(LiniePlatnosci(e.wPliku, false));
  writeFile("plat.txt", wyeksportowany);

  // The file as it is: 852 goes as it stands; another encoding would bring other letters.
  zapiszDoKasy();
  if (e.kodowanie == nullptr) {
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kZakonczono});
    EXPECT_EQ(zorpisim::StoredLines("plat"), LiniePlatnosci(e.w852, false));
    EXPECT_EQ(readFile("plat.txt"), wyeksportowany);
  } else {
    // A reading not certain is asked first, the judged one the default; the refusal follows.
    std::erase_if(boxes, [](const MessageBoxRequest& b) { return IsChoice(b); });
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(
        boxes[0].text.find("Plik PLAT.TXT jest zapisany w kodowaniu " + std::string(e.kodowanie)),
        std::string::npos)
        << boxes[0].text;
    EXPECT_TRUE(zorpisim::StoredLines("plat").empty());
    EXPECT_EQ(readFile("plat.txt"), wyeksportowany);
    EXPECT_EQ(boxTexts().back(), kNieWszystkie);
  }
  // Emptied, so what the register holds at the end came from the write after the save.
  ASSERT_TRUE(zorpisim::StoreLines("plat", {}));
  boxes.clear();
  ForgetDataFileReadingsForTests();

  // Loaded in the window: one box names the file and the encoding; the save asks before it
  // writes the letters in 852.
  answers = {IDCHOICE, IDYES};
  const std::vector<std::string> widac = otworzIZapisz();
  ASSERT_EQ(widac.size(), e.litery.size());
  for (std::size_t k = 0; k < e.litery.size(); ++k)
    EXPECT_EQ(widac[k], Dopelnij(e.litery[k], TOknoEdPlat::DlugoscNazwy)) << k + 1;
  const std::vector<std::string> teksty = boxTexts();
  if (e.kodowanie == nullptr) {
    EXPECT_EQ(teksty, std::vector<std::string>{"Zapisano płatności."});
  } else {
    ASSERT_EQ(teksty.size(), 3u) << ::testing::PrintToString(teksty);
    EXPECT_EQ(PytanieOdczytu(boxes[0]), PytanieOdczytu(e.kodowanie));
    EXPECT_NE(teksty[1].find("zapisze tymi samymi literami, w stronie kodowej 852 zamiast " +
                             std::string(e.kodowanie)),
              std::string::npos)
        << teksty[1];
    EXPECT_EQ(teksty[2], "Zapisano płatności.");
  }
  const std::string zapisany = Plik(LiniePlatnosci(e.w852, true));
  EXPECT_EQ(readFile("plat.txt"), zapisany);

  // The data page's write sends the saved file's bytes.
  boxes.clear();
  zapiszDoKasy();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kZakonczono});
  EXPECT_EQ(zorpisim::StoredLines("plat"), LiniePlatnosci(e.w852, true));
  EXPECT_EQ(readFile("plat.txt"), zapisany);
}

INSTANTIATE_TEST_SUITE_P(Pliki, EksportPlatnosci, testing::ValuesIn(Platnosci()),
                         [](const testing::TestParamInfo<TEksport>& i) {
                           return std::string(i.param.nazwa);
                         });

// A save that cannot write keeps the export byte for byte and says no success; the data page
// still refuses the file as it is, so the register gets no other letters.
TEST_F(EksportPlatnosciTest, AFailedSaveKeepsTheExportAndSendsNothing) {
  const TEksport e = Platnosci().front();
  const std::string wyeksportowany = Plik(LiniePlatnosci(e.wPliku, false));
  writeFile("plat.txt", wyeksportowany);
  {
    FrozenDir zamrozony;
    ASSERT_TRUE(zamrozony.ok());
    answers = {IDCHOICE, IDYES};
    otworzIZapisz();
  }
  const std::vector<std::string> teksty = boxTexts();
  ASSERT_GE(teksty.size(), 3u) << ::testing::PrintToString(teksty);
  EXPECT_EQ(PytanieOdczytu(boxes[0]), PytanieOdczytu("Windows-1250"));
  EXPECT_NE(teksty[1].find("zamiast Windows-1250"), std::string::npos) << teksty[1];
  EXPECT_EQ(std::count(teksty.begin(), teksty.end(), "Zapisano płatności."), 0);
  EXPECT_EQ(readFile("plat.txt"), wyeksportowany);
  boxes.clear();
  zapiszDoKasy();
  EXPECT_TRUE(zorpisim::StoredLines("plat").empty());
  EXPECT_EQ(readFile("plat.txt"), wyeksportowany);
  EXPECT_EQ(boxTexts().back(), kNieWszystkie);
}

// ----- the header window ("Dane użytkownika") -----

const std::vector<std::string> kNaglowek = {"Sklep Spożywczy", "ul. Źródlana 5", "90-001 Łódź",
                                            "NIP 111-111-11-11"};
const std::vector<std::string> kNaglowek852 = {"Sklep Spo\xBEywczy",
                                               "ul. \x8Dr\xA2"
                                               "dlana 5",
                                               "90-001 \x9D\xA2"
                                               "d\xAB",
                                               "NIP 111-111-11-11"};

const std::vector<std::string> kNaglowekWielkie = {"SKLEP SPOŻYWCZY", "UL. ŹRÓDLANA 5",
                                                   "90-001 ŁÓDŹ", "NIP 111-111-11-11"};
const std::vector<std::string> kNaglowekWielkie852 = {"SKLEP SPO\xBDYWCZY",
                                                      "UL. \x8DR\xE0"
                                                      "DLANA 5",
                                                      "90-001 \x9D\xE0"
                                                      "D\x8D",
                                                      "NIP 111-111-11-11"};

std::vector<TEksport> Naglowki() {
  return {
      {"Windows1250",
       kNaglowek,
       {"Sklep Spo\xBFywczy",
        "ul. \x8Fr\xF3"
        "dlana 5",
        "90-001 \xA3\xF3"
        "d\x9F",
        "NIP 111-111-11-11"},
       kNaglowek852,
       "Windows-1250"},
      {"Iso88592",
       kNaglowek,
       {"Sklep Spo\xBFywczy",
        "ul. \xACr\xF3"
        "dlana 5",
        "90-001 \xA3\xF3"
        "d\xBC",
        "NIP 111-111-11-11"},
       kNaglowek852,
       "ISO-8859-2"},
      {"Cp852", kNaglowek, kNaglowek852, kNaglowek852, nullptr},
      {"WielkieWindows1250",
       kNaglowekWielkie,
       {"SKLEP SPO\xAFYWCZY",
        "UL. \x8FR\xD3"
        "DLANA 5",
        "90-001 \xA3\xD3"
        "D\x8F",
        "NIP 111-111-11-11"},
       kNaglowekWielkie852,
       "Windows-1250"},
      {"WielkieIso88592",
       kNaglowekWielkie,
       {"SKLEP SPO\xAFYWCZY",
        "UL. \xACR\xD3"
        "DLANA 5",
        "90-001 \xA3\xD3"
        "D\xAC",
        "NIP 111-111-11-11"},
       kNaglowekWielkie852,
       "ISO-8859-2"},
      {"WielkieCp852", kNaglowekWielkie, kNaglowekWielkie852, kNaglowekWielkie852, nullptr},
  };
}

// The four lines of the four-line layout, 40 wide, not wide.
std::vector<std::string> LinieNaglowka(const std::vector<std::string>& w852, bool dopelnione) {
  return Linie(w852, dopelnione ? 40 : 0, "\t0");
}

class EksportNaglowka : public NaglowekTest, public testing::WithParamInterface<TEksport> {
 protected:
  void SetUp() override {
    NaglowekTest::SetUp();
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
    TypINrKasy[2] = 1;
    MarbolTest::writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
};

TEST_P(EksportNaglowka, TheRegisterGetsThe852BytesOfTheLettersShown) {
  const TEksport& e = GetParam();
  const std::string wyeksportowany = Plik(LinieNaglowka(e.wPliku, false), "#3");
  MarbolTest::writeFile("naglowek.txt", wyeksportowany);
  o->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));

  // Read from the file: one box asks its reading, the lines show the letters.
  o->RadioGroupOZ->setItemIndex(0);
  dialogAnswer = "naglowek.txt";
  Kliknij(o->KlawOdczytaj);
  if (e.kodowanie == nullptr)
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  else {
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(PytanieOdczytu(boxes[0]), PytanieOdczytu(e.kodowanie));
  }
  EXPECT_EQ(o->RadioGroupDlaTypu->ItemIndex(), 0);
  for (std::size_t k = 0; k < e.litery.size(); ++k)
    EXPECT_EQ(text(static_cast<int>(k) + 1), e.litery[k]) << k + 1;

  // "Zapis" to the register sends the 852 bytes of the letters.
  boxes.clear();
  o->RadioGroupOZ->setItemIndex(1);
  Kliknij(o->KlawZapisz);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Dane nagłówka zostały zapisane do kasy."});
  EXPECT_EQ(zorpisim::StoredLines("naglowek"), LinieNaglowka(e.w852, true));
  EXPECT_EQ(MarbolTest::readFile("naglowek.txt"), wyeksportowany);

  // Saved over its file: asked first when it was in another encoding, then written in 852.
  boxes.clear();
  answers = {IDYES};
  o->RadioGroupOZ->setItemIndex(0);
  Kliknij(o->KlawZapisz);
  const std::vector<std::string> teksty = boxTexts();
  ASSERT_EQ(teksty.size(), e.kodowanie == nullptr ? 1u : 2u) << ::testing::PrintToString(teksty);
  if (e.kodowanie != nullptr) {
    EXPECT_NE(teksty[0].find("zapisze tymi samymi literami, w stronie kodowej 852 zamiast " +
                             std::string(e.kodowanie)),
              std::string::npos)
        << teksty[0];
  }
  EXPECT_EQ(teksty.back(), "Zapisano nagłówek do pliku.");
  EXPECT_EQ(MarbolTest::readFile("naglowek.txt"), Plik(LinieNaglowka(e.w852, true)));
  o->Hide();
}

INSTANTIATE_TEST_SUITE_P(Pliki, EksportNaglowka, testing::ValuesIn(Naglowki()),
                         [](const testing::TestParamInfo<TEksport>& i) {
                           return std::string(i.param.nazwa);
                         });

}  // namespace eksporty_w_oknach
