// Letters on their way from the user or a file to the data files and the register: each arrives
// as the same letter in the data files' code page (852), or a box names it before anything is
// written or sent.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_wyb_baza.h"
#include "editors/uKonwersja_baza.h"
#include "mainwindow/serwis_00.h"
#include "platform/codepage.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/editors/goods_support.h"
#include "tests/editors/naglowek_support.h"
#include "tests/support/fixture.h"
#include "tests/support/input_notice.h"
#include "zorpi/simcontrol.h"

namespace {

// The names as the user reads them (Windows-1250), as 852 holds them, and as the office
// programs' exports hold them.
struct NazwaWKodowaniach {
  std::string cp1250, cp852, utf8, windows1250, iso;
};
const NazwaWKodowaniach kNazwy[] = {
    {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "ZA\xBD\xE0\x9D\x8F G\xA8\x97L\xA4 JA\x8D\xE3",
     "ZA\xC5\xBB\xC3\x93\xC5\x81\xC4\x86 G\xC4\x98\xC5\x9AL\xC4\x84 JA\xC5\xB9\xC5\x83",
     "ZA\xAF\xD3\xA3\xC6 G\xCA\x8CL\xA5 JA\x8F\xD1",
     "ZA\xAF\xD3\xA3\xC6 G\xCA\xA6L\xA1 JA\xAC\xD1"},
    {"zażółć gęślą jaźń", "za\xBE\xA2\x88\x86 g\xA9\x98l\xA5 ja\xAB\xE4",
     "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",
     "za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1",
     "za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1"},
    {"CAFÉ MÜNCHEN",
     "CAF\x90 M\x9A"
     "NCHEN",
     "CAF\xC3\x89 M\xC3\x9C"
     "NCHEN",
     "CAF\xC9 M\xDC"
     "NCHEN",
     "CAF\xC9 M\xDC"
     "NCHEN"},
    {"GÖTZ Äőűß", "G\x99TZ \x8E\x8B\xFB\xE1", "G\xC3\x96TZ \xC3\x84\xC5\x91\xC5\xB1\xC3\x9F",
     "G\xD6TZ \xC4\xF5\xFB\xDF", "G\xD6TZ \xC4\xF5\xFB\xDF"},
};

enum class DrogaLiter { Wpisane, Utf8, Windows1250, Iso88592, Utf16 };
const std::pair<DrogaLiter, const char*> kDrogi[] = {{DrogaLiter::Wpisane, "wpisane w siatce"},
                                                     {DrogaLiter::Utf8, "plik UTF-8"},
                                                     {DrogaLiter::Windows1250, "plik Windows-1250"},
                                                     {DrogaLiter::Iso88592, "plik ISO-8859-2"}};

std::string wPliku(const NazwaWKodowaniach& n, DrogaLiter d) {
  return d == DrogaLiter::Utf8 ? n.utf8 : d == DrogaLiter::Windows1250 ? n.windows1250 : n.iso;
}

// A whole file's UTF-8 text in UTF-16 with its byte-order mark, as an office program saves it.
std::string wUtf16(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (const char16_t c : QString::fromUtf8(utf8).toStdU16String()) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

// Key events carrying each character, as a keyboard layout with the letter sends them (QTest's
// own key clicks know only ASCII).
void wpiszZnaki(QWidget* w, const QString& tekst) {
  for (const QChar c : tekst) {
    QKeyEvent wcisniety(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &wcisniety);
    QKeyEvent puszczony(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &puszczony);
  }
}

std::string DopelnijDo19(const std::string& s) {
  return s + std::string(19 - s.size(), ' ');
}

std::string BezSpacjiNaKoncu(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

class LiteryGrupTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    o = OknoEdGrup;
    TypINrKasy[1] = 0;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
  // Typed into the name's cell through its editor, key by key.
  void wpisz(int wiersz, const QString& tekst) {
    o->sgGrupy->SetFocus();
    o->sgGrupy->MoveColRow(1, wiersz, true, true);
    o->sgGrupy->setEditorMode(true);
    wpiszZnaki(QApplication::focusWidget(), tekst);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  std::string name(int row) const { return o->sgGrupy->Cells(1, row); }
  TOknoEdGrup* o = nullptr;
};

}  // namespace

TEST_F(LiteryGrupTest, EachLetterReachesTheFileAndTheRegisterAsItself) {
  for (const auto& [droga, opis] : kDrogi) {
    SCOPED_TRACE(opis);
    DeleteFile("grupa.txt");
    DeleteFile("grupa.tx_");
    boxes.clear();
    if (droga == DrogaLiter::Wpisane) {
      PokazOknoGrup("grupa.txt");
      o->Show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(o));
      for (int k = 1; k <= 4; ++k) wpisz(k, toQ(kNazwy[k - 1].cp1250));
    } else {
      std::string plik = "#1\r\n#\r\n#\r\n";
      for (int k = 1; k <= 4; ++k)
        plik += "$" + std::to_string(k) + "\t" + wPliku(kNazwy[k - 1], droga) + "\r\n";
      writeFile("grupa.txt", plik);
      PokazOknoGrup("grupa.txt");
    }
    // The load asks which reading the file is in, in one box, the judged one the default.
    if (droga == DrogaLiter::Wpisane) {
      EXPECT_TRUE(boxes.empty()) << boxTexts().front();
    } else {
      ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
      EXPECT_EQ(boxes[0].captions.at(0), std::string(opis).substr(5));
    }
    boxes.clear();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(BezSpacjiNaKoncu(name(k)), kNazwy[k - 1].cp1250);

    // A file in another encoding is asked about before it is written in 852.
    answers = {IDYES};
    o->KlawZapisz->Click();
    EXPECT_EQ(boxTexts().back(), "Zapisano 16 grup towarowych do pliku.");
    std::vector<std::string> linie;
    ASSERT_TRUE(ReadTextLines("grupa.txt", linie));
    ASSERT_EQ(linie.size(), 19u);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(linie[2 + k], "$" + std::to_string(k) + "\t" + DopelnijDo19(kNazwy[k - 1].cp852));

    boxes.clear();
    o->bZapisDoKasy->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do kasy i pliku."});
    const auto w_kasie = zorpisim::StoredLines("grupa");
    ASSERT_EQ(w_kasie.size(), 16u);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(w_kasie[k - 1], "$" + std::to_string(k) + "\t" + DopelnijDo19(kNazwy[k - 1].cp852));

    // What the program wrote loads and saves again byte for byte, with no question.
    const std::string zapisany = readFile("grupa.txt");
    PokazOknoGrup("grupa.txt");
    boxes.clear();
    o->KlawZapisz->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do pliku."});
    EXPECT_EQ(readFile("grupa.txt"), zapisany);
    o->Hide();
  }
}

// A letter 852 lacks is named before anything is written or sent: typed, the cell refuses it as
// it comes; from a file, the load says so.
TEST_F(LiteryGrupTest, ALetterThe852LacksIsNamedBeforeAnythingIsWritten) {
  o->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  o->sgGrupy->SetFocus();
  o->sgGrupy->MoveColRow(1, 2, true, true);
  o->sgGrupy->setEditorMode(true);
  wpiszZnaki(QApplication::focusWidget(), QString::fromUtf8("KAWA 5\xE2\x82\xAC"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(boxes.empty()) << boxTexts()[0];
  EXPECT_TRUE(ShownInputNotice().contains(QString::fromUtf16(u"„€” (U+20AC)")))
      << ShownInputNotice().toStdString();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(BezSpacjiNaKoncu(name(2)), "KAWA 5");
  EXPECT_FALSE(FileExists("grupa.txt"));
  EXPECT_TRUE(zorpisim::StoredLines("grupa").empty());
  o->Hide();

  // A file's letter 852 lacks: told after the load's question with its line, read as "?".
  boxes.clear();
  const std::string plik = "#1\r\n#\r\n#\r\n$1\tJAB\xA3KA\r\n$2\tKAWA 5\x80\r\n";
  writeFile("grupa.txt", plik);
  PokazOknoGrup("grupa.txt");
  ASSERT_EQ(boxes.size(), 2u);
  // ISO-8859-2 has a control code at 0x80: no reading offered.
  EXPECT_EQ(boxes[0].captions.at(0), "Windows-1250");
  EXPECT_NE(boxes[1].text.find("„€” w wierszu 5"), std::string::npos) << boxes[1].text;
  EXPECT_EQ(BezSpacjiNaKoncu(name(1)), "JABŁKA");
  EXPECT_EQ(BezSpacjiNaKoncu(name(2)), "KAWA 5?");
  boxes.clear();
  answers = {IDNO};
  o->KlawZapisz->Click();
  EXPECT_EQ(readFile("grupa.txt"), plik) << "No keeps every byte";
}

// A field typed with a letter Windows-1250 lacks: refused as it is typed, the notice names the
// letter itself, and the save writes what the field kept.
TEST_F(NaglowekTest, ATypedLetterThe852LacksIsRefusedAsItIsTyped) {
  o->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  o->RadioGroupDlaTypu->setItemIndex(0);
  setLines({"SKLEP", "B", "C", "D"});
  o->EditNag[0]->SetFocus();
  o->EditNag[0]->setCursorPosition(5);
  wpiszZnaki(o->EditNag[0], QString::fromUtf8(" \xD0\x96"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(boxes.empty()) << boxTexts()[0];
  const QString litera = QString::fromUtf16(u"„Ж” (U+0416)");
  EXPECT_TRUE(ShownInputNotice().contains(litera)) << ShownInputNotice().toStdString();
  EXPECT_EQ(text(1), "SKLEP ");
  EXPECT_FALSE(FileExists("zapis.txt"));
  o->Hide();
}

// The header window reads a file in another encoding as what it is.
TEST_F(NaglowekTest, AHeaderFileInAnotherEncodingIsReadAsItsLetters) {
  for (const auto& [droga, opis] : kDrogi) {
    if (droga == DrogaLiter::Wpisane) continue;
    SCOPED_TRACE(opis);
    std::string plik = "#1\r\n#\r\n#\r\n";
    for (int k = 1; k <= 4; ++k)
      plik += "$" + std::to_string(k) + "\t" + wPliku(kNazwy[k - 1], droga) + "\t0\r\n";
    readFile("nagl.txt", plik);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(BezSpacjiNaKoncu(text(k)), kNazwy[k - 1].cp1250);
    boxes.clear();
    answers = {IDYES};
    dialogAnswer = "zapis.txt";
    o->KlawZapisz->Click();
    std::vector<std::string> linie;
    ASSERT_TRUE(ReadTextLines("zapis.txt", linie));
    ASSERT_GE(linie.size(), 7u);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(linie[2 + k].substr(0, 3 + kNazwy[k - 1].cp852.size()),
                "$" + std::to_string(k) + "\t" + kNazwy[k - 1].cp852);
  }
}

// The goods conversion takes a source in another encoding as its letters.
TEST_F(LiteryGrupTest, TheGoodsConversionReadsASourceInAnotherEncoding) {
  for (const auto& [droga, opis] : kDrogi) {
    if (droga == DrogaLiter::Wpisane) continue;
    SCOPED_TRACE(opis);
    std::string plik = "#1\r\n#\r\n#\r\n";
    for (int k = 1; k <= 4; ++k)
      plik += "$" + std::to_string(k) + "\t" + wPliku(kNazwy[k - 1], droga) +
              "\t1\t2\t0\t1\t0\t590\t150\t0\r\n";
    writeFile("TOWARY.TXT", plik);
    uint16_t zlych = 7;
    EXPECT_TRUE(LadujBazeTowarowa1GeneracjiZPlikuDoPamieci("towary.txt", zlych));
    EXPECT_EQ(zlych, 0);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(BazaTowarowa1_2Generacja[k].Nazwa.str(), kNazwy[k - 1].cp852);
  }
}

// TOWARY.TXT in each encoding an office program writes loads as its letters.
TEST_F(GoodsTest, AGoodsFileInAnotherEncodingLoadsAsItsLetters) {
  for (const DrogaLiter droga :
       {DrogaLiter::Utf8, DrogaLiter::Windows1250, DrogaLiter::Iso88592, DrogaLiter::Utf16}) {
    SCOPED_TRACE(static_cast<int>(droga));
    std::string plik = naglowek();
    for (int k = 1; k <= 4; ++k)
      plik += "$0000" + std::to_string(k) + "\t" +
              wPliku(kNazwy[k - 1], droga == DrogaLiter::Utf16 ? DrogaLiter::Utf8 : droga) +
              "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0\r\n";
    writeFile("TOWARY.TXT", droga == DrogaLiter::Utf16 ? wUtf16(plik) : plik);
    boxes.clear();
    EXPECT_EQ(laduj(), 0);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
    // A byte-order mark (UTF-16's here) is certain: told, not asked.
    EXPECT_EQ(boxes[0].title, droga == DrogaLiter::Utf16 ? "Informacja" : "Pytanie")
        << boxes[0].text;
    EXPECT_EQ(IleTowarowWPliku, 4);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(BazaTowarowaWPamieci1[k].Nazwa.str(), kNazwy[k - 1].cp852);
  }
}

namespace {

// A barcode of 13 digits with its check digit.
std::string Ean13(int n) {
  std::string k = "590123" + std::to_string(100000 + n);
  int suma = 0;
  for (std::size_t i = 0; i < k.size(); ++i) suma += (k[i] - '0') * (i % 2 ? 3 : 1);
  return k + static_cast<char>('0' + (10 - suma % 10) % 10);
}

// The text with a byte-order mark before it and again every 1,012 characters, as a spreadsheet
// program that writes its export in pieces leaves it, in UTF-8 or UTF-16.
std::string ZZnacznikamiCoKawalek(const std::string& utf8, bool utf16) {
  std::u16string tekst = QString::fromUtf8(utf8).toStdU16String();
  for (std::size_t i = 0; i <= tekst.size(); i += 1013) tekst.insert(i, 1, u'\uFEFF');
  if (!utf16) return QString::fromStdU16String(tekst).toUtf8().toStdString();
  std::string out;
  for (const char16_t c : tekst) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
  return out;
}

}  // namespace

// Marks inside an export are no letters: every goods line loads with its name and barcode.
TEST_F(GoodsTest, MarksInsideAUnicodeExportLoadEveryGoodsWhole) {
  constexpr int kTowarow = 500;
  std::string plik = naglowek();
  for (int k = 1; k <= kTowarow; ++k)
    plik += "$" + std::to_string(k) + "\tMAS\xC5\x81O EKSTRA " + std::to_string(k) +
            "\t1\t1\t0\t1\t0\t" + Ean13(k) + "\t150\t0\t0\t0\t0\t1\t0\r\n";
  for (const bool utf16 : {true, false}) {
    SCOPED_TRACE(utf16 ? "UTF-16" : "UTF-8");
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    IleTowarowWPliku = 0;
    writeFile("TOWARY.TXT", ZZnacznikamiCoKawalek(plik, utf16));
    boxes.clear();
    EXPECT_EQ(laduj(), 0);
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
    EXPECT_EQ(boxes[0].text.find("Znak"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(IleTowarowWPliku, kTowarow);
    for (int k = 1; k <= kTowarow; ++k) {
      EXPECT_EQ(BazaTowarowaWPamieci1[k].Nazwa.str(), "MAS\x9DO EKSTRA " + std::to_string(k));
      EXPECT_EQ(BazaTowarowaWPamieci1[k].BKOD.str(), Ean13(k));
    }
  }
}
