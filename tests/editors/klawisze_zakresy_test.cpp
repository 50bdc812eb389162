// The key window's number cells hold their ranges by every way in: a value over the range, typed
// or pasted into the cell's spin and ended by Enter or by a click on a save, is refused with the
// notice beside the cell; the cell, the level, the file and the register keep the value they had.
// Stepped past the range, the spin stops at its end and that is what is saved and sent.
#include <QClipboard>
#include <functional>
#include <string>
#include <vector>

#include "editors/s_e_klaw_tablice_kasa.h"
#include "platform/fileutils.h"
#include "tests/editors/klawisze_okno_support.h"
#include "tests/support/input_notice.h"

namespace {
// One number row of a level's kind.
struct LiczbaWiersza {
  const char* nazwa;
  TypDefinicji rodzaj;
  int wiersz;
  bool tylkoNowsze;  // the row only the newer families have
  std::function<uint32_t(const PojedynczaDefinicjaKlawisza&)> wartosc;
  std::function<void(PojedynczaDefinicjaKlawisza&)> przygotuj;  // the level as read
};

uint32_t Max(const LiczbaWiersza& l, const RodzinaOkna& p) {
  return l.rodzaj == KL_PLU        ? static_cast<uint32_t>(p.maxPlu)
         : l.rodzaj == KL_RABAT_PR ? 99u
                                   : 999999u;
}

const LiczbaWiersza kLiczby[] = {
    {"NUMER TOWARU", KL_PLU, 2, false, [](const auto& d) { return uint32_t{d.PLU}; },
     [](auto& d) { d.PLU = 7; }},
    {"PROCENT RABATU", KL_RABAT_PR, 2, false,
     [](const auto& d) { return uint32_t{d.KwotaProcent}; }, [](auto& d) { d.KwotaProcent = 5; }},
    {"KWOTA PŁATNOŚCI", KL_PLATNOSC_ZL, 3, false, [](const auto& d) { return d.kwota; },
     [](auto& d) {
       d.platnosc = 1;
       d.kwota = 500;
     }},
    {"KWOTA RABATU", KL_RABAT_KW, 2, true, [](const auto& d) { return d.kwotarabatu; },
     [](auto& d) { d.kwotarabatu = 300; }},
};

// The line of the key "A" (code 65) among the file's lines.
std::string LiniaKlawiszaA(const std::string& plik) {
  const size_t p = plik.find("\r\n$65\t");
  if (p == std::string::npos) return "<brak>";
  return plik.substr(p + 2, plik.find("\r\n", p + 2) - p - 2);
}

enum class Droga { Wpisana, Wklejona, WpisanaIZapis };
const char* NazwaDrogi(Droga d) {
  return d == Droga::Wpisana ? "typed" : d == Droga::Wklejona ? "pasted" : "typed, then a save";
}

class KlawiszeZakresyTest : public KlawiszeOknoTestBase,
                            public ::testing::WithParamInterface<RodzinaOkna> {
 protected:
  void TearDown() override {
    CloseInputNotices();
    KlawiszeOknoTestBase::TearDown();
  }
  PojedynczaDefinicjaKlawisza& poziomA() {
    return *PoziomKlawisza(GetParam().r, GetParam().kolA, GetParam().wierszA, 1);
  }
  // The level of key A made of the row's kind and shown, the row's spin open and its text chosen.
  void otworzWiersz(const LiczbaWiersza& l) {
    const RodzinaOkna& p = GetParam();
    poziomA().RodzajKlawisza = l.rodzaj;
    l.przygotuj(poziomA());
    if (!o->isVisible()) {
      otworz(p.r);
      wybierzKlawisz(p.r, p.kolA, p.wierszA);
    }
    // The grid shows the level as the table now holds it.
    o->PokazWybranyPoziom(p.r);
    ASSERT_EQ(definicja(p.r)->Cells(1, 1), TablicaTypow[l.rodzaj]);
    kliknij(definicja(p.r), 1, l.wiersz);
    ASSERT_TRUE(definicja(p.r)->SpinEdit()->isVisible());
    definicja(p.r)->SpinEdit()->selectAll();
  }
  std::string plik() { return FileExists("xeqklaw.txt") ? readFile("xeqklaw.txt") : "<brak>"; }
};
}  // namespace

TEST_P(KlawiszeZakresyTest, AValueOverTheRangeIsRefusedAndNothingElseIsSavedOrSent) {
  const RodzinaOkna& p = GetParam();
  for (const LiczbaWiersza& l : kLiczby) {
    if (l.tylkoNowsze && p.r == RodzinaKlawiatury::Xeq) continue;
    SCOPED_TRACE(l.nazwa);
    const uint32_t max = Max(l, p);
    otworzWiersz(l);
    const uint32_t przed = l.wartosc(poziomA());
    const std::string komorka = definicja(p.r)->Cells(1, l.wiersz);
    // What the level as it is saves and sends.
    boxes.clear();
    o->bZapisKasa->Click();
    ASSERT_EQ(boxTexts(),
              std::vector<std::string>{"Zapisano definicje klawiszy do kasy i do pliku."});
    const std::string plikPrzed = plik();
    const std::vector<std::string> kasaPrzed = zorpisim::StoredLines("xeqklaw");
    for (const std::string& liczba :
         {std::to_string(max + 1), std::to_string(max + 1000), std::string("99999999")}) {
      for (Droga droga : {Droga::Wpisana, Droga::Wklejona, Droga::WpisanaIZapis}) {
        SCOPED_TRACE(liczba + " " + NazwaDrogi(droga));
        CloseInputNotices();
        kliknij(definicja(p.r), 1, l.wiersz);
        ASSERT_TRUE(definicja(p.r)->SpinEdit()->isVisible());
        definicja(p.r)->SpinEdit()->selectAll();
        if (droga == Droga::Wklejona) {
          QApplication::clipboard()->setText(QString::fromStdString(liczba));
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
          QApplication::processEvents();
        } else {
          pisz(liczba.c_str());
        }
        if (droga == Droga::WpisanaIZapis)
          QTest::mouseClick(o->bZapisPlik, Qt::LeftButton);
        else
          klawisz(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(ShownInputNotice().contains(QString::fromStdString(liczba)))
            << ShownInputNotice().toStdString();
        EXPECT_TRUE(ShownInputNotice().contains(QString::number(max)))
            << ShownInputNotice().toStdString();
        EXPECT_EQ(definicja(p.r)->Cells(1, l.wiersz), komorka);
        EXPECT_EQ(l.wartosc(poziomA()), przed);
        klawisz(Qt::Key_Escape);
      }
    }
    boxes.clear();
    o->bZapisPlik->Click();
    EXPECT_EQ(plik(), plikPrzed);
    o->bZapisKasa->Click();
    EXPECT_EQ(boxTexts().back(), "Zapisano definicje klawiszy do kasy i do pliku.");
    EXPECT_EQ(plik(), plikPrzed);
    EXPECT_EQ(zorpisim::StoredLines("xeqklaw"), kasaPrzed);
    EXPECT_EQ(definicja(p.r)->Cells(1, l.wiersz), komorka);
  }
}

// The range's own ends are taken by every way in: the spin stepped past its end stops there, and
// the highest value typed is the value the cell shows, the file holds and the register gets.
TEST_P(KlawiszeZakresyTest, TheRangesEndIsTakenAndIsWhatIsSavedAndSent) {
  const RodzinaOkna& p = GetParam();
  for (const LiczbaWiersza& l : kLiczby) {
    if (l.tylkoNowsze && p.r == RodzinaKlawiatury::Xeq) continue;
    const uint32_t max = Max(l, p);
    for (bool krokami : {false, true}) {
      SCOPED_TRACE(std::string(l.nazwa) + (krokami ? " stepped" : " typed"));
      otworzWiersz(l);
      if (krokami) {
        klawisz(Qt::Key_Home);
        klawisz(Qt::Key_PageUp);
      } else {
        pisz(std::to_string(max).c_str());
      }
      klawisz(Qt::Key_Return);
      EXPECT_EQ(ShownInputNotice(), QString());
      EXPECT_EQ(l.wartosc(poziomA()), max);
      EXPECT_EQ(std::stoul(definicja(p.r)->Cells(1, l.wiersz)), max);
      boxes.clear();
      o->bZapisKasa->Click();
      EXPECT_EQ(boxTexts().back(), "Zapisano definicje klawiszy do kasy i do pliku.");
      // Key A's line, in the file as in the register, holds the value the cell shows.
      const std::string wPliku = LiniaKlawiszaA(plik());
      EXPECT_NE((wPliku + "\t").find("\t" + std::to_string(max) + "\t"), std::string::npos)
          << wPliku;
      std::string wKasie;
      for (const std::string& w : zorpisim::StoredLines("xeqklaw"))
        if (w.rfind("$65\t", 0) == 0) wKasie = w;
      EXPECT_EQ(wKasie, wPliku);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, KlawiszeZakresyTest, ::testing::ValuesIn(kRodzinyOkna),
                         NazwaRodziny);
