// The key-definition file xeqklaw.txt: what each family's writer puts in it and what the
// readers take back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "devicelink/s_nrblad.h"
#include "editors/s_e_klaw_tablice.h"
#include "editors/s_e_klaw_tablice_plik.h"
#include "platform/fileutils.h"
#include "platform/textfile.h"
#include "tests/support/fixture.h"

namespace {
// Every test writes and reads this file; Naglowek is the three header lines the readers expect
// before the key lines.
const std::string Plik = "xeqklaw.txt";
const std::string Naglowek = "#1\r\n#\r\n#\r\n";

class KlawiszePlikTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    // A number 0 is the connection page's register: no earlier test's register.
    ResetProgramState();
    // Each test starts from the tables as this call fills them, so a key not in the file stays at
    // that state.
    WypelnijTabliceDefinicjiKlawiszy();
  }
  std::vector<std::string> linie() {
    std::vector<std::string> l;
    EXPECT_TRUE(ReadTextLines(Plik, l));
    return l;
  }
  // Data lines of the file, header left out.
  std::vector<std::string> dane() {
    // Fewer than four lines gives an empty list instead of a range starting past the end.
    auto l = linie();
    return l.size() > 3 ? std::vector<std::string>(l.begin() + 3, l.end())
                        : std::vector<std::string>{};
  }
  // True when the last reader stopped with the file-format error.
  static bool formatBledu() {
    return NumerBledu == WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego);
  }
};

// Key A (code 65) in each family's table; the Nuvo table is indexed by other positions than the
// Xeq and Kestr ones.
PojedynczaDefinicjaKlawisza& KestrA() {
  return TablicaDefinicjiKestr[2][0][1];
}
PojedynczaDefinicjaKlawisza& XeqA() {
  return TablicaDefinicjiXeq[2][0][1];
}
PojedynczaDefinicjaKlawisza& NuvoA() {
  return TablicaDefinicjiNuvoQoz[0][4][1];
}

// Compares field by field every value the file lines carry.
void OczekujRowne(const PojedynczaDefinicjaKlawisza& a, const PojedynczaDefinicjaKlawisza& b) {
  EXPECT_EQ(a.NazwaKlawisza, b.NazwaKlawisza);
  EXPECT_EQ(a.KodKlawisza, b.KodKlawisza);
  EXPECT_EQ(a.RodzajKlawisza, b.RodzajKlawisza);
  EXPECT_EQ(a.PLU, b.PLU);
  EXPECT_EQ(a.SprzedajPojedynczo, b.SprzedajPojedynczo);
  EXPECT_EQ(a.WprowadzCene, b.WprowadzCene);
  EXPECT_EQ(a.ZakonczParagon, b.ZakonczParagon);
  EXPECT_EQ(a.Funkcja, b.Funkcja);
  EXPECT_EQ(a.platnosc, b.platnosc);
  EXPECT_EQ(a.kwota, b.kwota);
  EXPECT_EQ(a.kwotarabatu, b.kwotarabatu);
  EXPECT_EQ(a.DopuszczacRabatPozycyjny, b.DopuszczacRabatPozycyjny);
  EXPECT_EQ(a.DopuszczacRabatParagonowy, b.DopuszczacRabatParagonowy);
  EXPECT_EQ(a.KwotaProcent, b.KwotaProcent);
}
}  // namespace

// Header number 7 goes into the first line; the Kestr writer puts 95 key lines after the three
// header lines.
TEST_F(KlawiszePlikTest, KestrGoodsKeyIsWrittenAndReadBack) {
  KestrA().RodzajKlawisza = KL_PLU;
  KestrA().PLU = 123;
  KestrA().WprowadzCene = true;
  ASSERT_TRUE(ZapiszDefinicjeKlawiszyDoPlikuKestr(Plik, 7));
  const auto l = linie();
  ASSERT_EQ(l.size(), 3u + 95u);
  EXPECT_EQ(l[0], "#7");
  EXPECT_EQ(l[1], "#");
  EXPECT_EQ(l[2], "#");
  // Goods line order: code, kind 1, PLU, then the selling-singly, price and end-of-receipt flags,
  // so WprowadzCene alone gives 0 1 0.
  EXPECT_EQ(l[3], "$164\t0");  // row 0 starts with "Ą"
  EXPECT_EQ(l[3 + 18 + 20], "$65\t1\t123\t0\t1\t0");

  // Tables refilled before the read, so the goods values can only come from the file.
  WypelnijTabliceDefinicjiKlawiszy();
  OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(KestrA().RodzajKlawisza, KL_PLU);
  EXPECT_EQ(KestrA().PLU, 123);
  EXPECT_TRUE(KestrA().WprowadzCene);
  EXPECT_FALSE(KestrA().SprzedajPojedynczo || KestrA().ZakonczParagon);
}

// Each case sets key A in one family, writes with that family's writer, checks the "$65" line,
// then refills and reads back to compare every field.
TEST_F(KlawiszePlikTest, LinesForEachKindOfEachFamily) {
  struct Przypadek {
    const char* Opis;
    int Rodzina;  // 0 Xeq, 1 Kestr, 2 Nuvo
    std::function<void(PojedynczaDefinicjaKlawisza&)> Ustaw;
    const char* Linia;
  } przypadki[] = {
      {"undefined", 0, [](auto&) {}, "$65\t0"},
      {"goods", 0,
       [](auto& p) {
         p.RodzajKlawisza = KL_PLU;
         p.PLU = 6143;
         p.SprzedajPojedynczo = p.ZakonczParagon = true;
       },
       "$65\t1\t6143\t1\t0\t1"},
      {"Xeq function unchanged", 0,
       [](auto& p) {
         // Xeq writes a function number as it is; Kestr translates 3 to 5 and leaves 0 as 0.
         p.RodzajKlawisza = KL_FUNKCJA;
         p.Funkcja = 3;
       },
       "$65\t2\t3"},
      {"Kestr function translated", 1,
       [](auto& p) {
         p.RodzajKlawisza = KL_FUNKCJA;
         p.Funkcja = 3;
       },
       "$65\t2\t5"},
      {"Kestr function 0", 1,
       [](auto& p) {
         p.RodzajKlawisza = KL_FUNKCJA;
         p.Funkcja = 0;
       },
       "$65\t2\t0"},
      {"payment in zloty", 0,
       [](auto& p) {
         // Payment lines: kind 3, number, amount, then 0 for złoty or 1 for a currency; the amount
         // takes the full 32-bit range.
         p.RodzajKlawisza = KL_PLATNOSC_ZL;
         p.platnosc = 4;
         p.kwota = 4294967295u;
       },
       "$65\t3\t4\t4294967295\t0"},
      {"payment in a currency", 2,
       [](auto& p) {
         p.RodzajKlawisza = KL_PLATNOSC_WA;
         p.platnosc = 8;
         p.kwota = 1500;
       },
       "$65\t3\t8\t1500\t1"},
      {"Xeq percentage discount", 0,
       [](auto& p) {
         p.RodzajKlawisza = KL_RABAT_PR;
         p.KwotaProcent = 15;
       },
       "$65\t4\t0\t15"},
      {"Kestr percentage markup", 1,
       [](auto& p) {
         // Percentage lines: kind 4, 0 for a discount or 1 for a markup, the percent; Kestr adds
         // the two permission flags.
         p.RodzajKlawisza = KL_NARZUT_PR;
         p.KwotaProcent = 99;
         p.DopuszczacRabatParagonowy = false;
       },
       "$65\t4\t1\t99\t1\t0"},
      {"Xeq amount discount", 0,
       [](auto& p) {
         // The Xeq amount line ends after discount or markup, so the 250 is not written; Kestr and
         // Nuvo add the amount and both permissions.
         p.RodzajKlawisza = KL_RABAT_KW;
         p.kwotarabatu = 250;
       },
       "$65\t5\t0"},
      {"Xeq amount markup", 0, [](auto& p) { p.RodzajKlawisza = KL_NARZUT_KW; }, "$65\t5\t1"},
      {"Nuvo amount markup", 2,
       [](auto& p) {
         p.RodzajKlawisza = KL_NARZUT_KW;
         p.kwotarabatu = 300;
         p.DopuszczacRabatPozycyjny = false;
       },
       "$65\t5\t1\t300\t0\t1"},
      {"Kestr amount discount", 1,
       [](auto& p) {
         p.RodzajKlawisza = KL_RABAT_KW;
         p.kwotarabatu = 999999;
       },
       "$65\t5\t0\t999999\t1\t1"},
  };
  using Zapis = bool (*)(const std::string&, uint8_t);
  using Odczyt = void (*)(const std::string&);
  const Zapis zapisy[] = {ZapiszDefinicjeKlawiszyDoPliku, ZapiszDefinicjeKlawiszyDoPlikuKestr,
                          ZapiszDefinicjeKlawiszyDoPlikuNuvoQoz};
  const Odczyt odczyty[] = {OdczytajDefinicjeKlawiszyZPliku, OdczytajDefinicjeKlawiszyZPlikuKestr,
                            OdczytajDefinicjeKlawiszyZPlikuNuvoQoz};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.Opis);
    WypelnijTabliceDefinicjiKlawiszy();
    PojedynczaDefinicjaKlawisza& p = c.Rodzina == 0 ? XeqA() : c.Rodzina == 1 ? KestrA() : NuvoA();
    c.Ustaw(p);
    // The values set are copied before the write, as the expected result of the read.
    const PojedynczaDefinicjaKlawisza zapisany = p;
    ASSERT_TRUE(zapisy[c.Rodzina](Plik, 1));
    bool jest = false;
    for (const auto& l : dane())
      if (l.rfind("$65\t", 0) == 0) {
        EXPECT_EQ(l, c.Linia);
        jest = true;
      }
    EXPECT_TRUE(jest);

    WypelnijTabliceDefinicjiKlawiszy();
    odczyty[c.Rodzina](Plik);
    EXPECT_EQ(NumerBledu, 0);
    PojedynczaDefinicjaKlawisza oczekiwany = zapisany;
    // Xeq keeps no amount of an amount discount in the file.
    if (c.Rodzina == 0) oczekiwany.kwotarabatu = 0;
    OczekujRowne(c.Rodzina == 0 ? XeqA() : c.Rodzina == 1 ? KestrA() : NuvoA(), oczekiwany);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KlawiszePlikTest, LineOrderFollowsEachTable) {
  // The header reads #1 for a number 0 here, and for 120 given to the Nuvo writer below.
  ASSERT_TRUE(ZapiszDefinicjeKlawiszyDoPliku(Plik, 0));
  auto d = dane();
  ASSERT_EQ(linie()[0], "#1");
  // Xeq writes 84 key lines, each key's four levels together, so F2 follows F1 at the fifth line.
  ASSERT_EQ(d.size(), 84u);
  EXPECT_EQ(d[0], "$176\t0");  // F1
  EXPECT_EQ(d[1], "$202\t0");  // L+F1
  EXPECT_EQ(d[4], "$177\t0");  // F2
  EXPECT_EQ(d[24], "$60\t0");  // "<"
  EXPECT_EQ(d.back(), "$141\t0");
  const std::vector<std::string> Xeq = d;

  // The Nuvo writer runs over the Xeq file just written; each cell gives its three levels in
  // order, Q, q, ALT+Q.
  ASSERT_TRUE(ZapiszDefinicjeKlawiszyDoPlikuNuvoQoz(Plik, 120));
  d = dane();
  EXPECT_EQ(linie()[0], "#1");
  EXPECT_EQ(d[0], "$81\t0");                                    // column 0 row 3: Q
  EXPECT_EQ(d[1], "$113\t0");                                   // q
  EXPECT_EQ(d[2], "$200\t0");                                   // ALT+Q
  EXPECT_EQ(d[3], "$65\t0");                                    // column 0 row 4: A
  EXPECT_NE(std::find(d.begin(), d.end(), "$44\t0"), d.end());  // column 11 row 5: ","
  // Every key of the Xeq table stays in the file, the ones the Nuvo table has none for as they
  // were.
  for (const std::string& x : Xeq)
    EXPECT_TRUE(std::any_of(d.begin(), d.end(), [&x](const std::string& l) {
      // Compares only the key code before the first tab.
      return l.substr(0, l.find('\t')) == x.substr(0, x.find('\t'));
    })) << x;
}

TEST_F(KlawiszePlikTest, WritingKeepsABackupOfTheOldFile) {
  // The old file is copied to xeqklaw.tx_ before the new one with header #2 is written.
  writeFile(Plik, "#3\r\n#\r\n#\r\n$65\t0\r\n");
  ASSERT_TRUE(ZapiszDefinicjeKlawiszyDoPliku(Plik, 2));
  EXPECT_EQ(readFile("xeqklaw.tx_"), "#3\r\n#\r\n#\r\n$65\t0\r\n");
  EXPECT_EQ(linie()[0], "#2");
}

TEST_F(KlawiszePlikTest, AFileThatCannotBeWrittenIsReported) {
  // A directory at the file's path: the question about the unreadable file is answered yes, then
  // an error box follows and the writer returns false.
  ASSERT_TRUE(CreateDir(Plik));
  answers = {IDYES};  // a file there that cannot be read is asked about first
  EXPECT_FALSE(ZapiszDefinicjeKlawiszyDoPlikuKestr(Plik, 1));
  EXPECT_NE(NumerBledu, 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].title, "Pytanie");
  EXPECT_EQ(boxes[1].title, "Błąd");
}

// Xeq reads payment 6 as an undefined key without any error; Kestr takes it as payment 6 of 100.
TEST_F(KlawiszePlikTest, XeqPaymentAboveFourIsUndefinedKestrRefusesOnlyAboveSeven) {
  XeqA().RodzajKlawisza = KL_PLU;
  writeFile(Plik, Naglowek + "$65\t3\t6\t100\t0\r\n");
  OdczytajDefinicjeKlawiszyZPliku(Plik);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(NumerBledu, 0);
  EXPECT_EQ(XeqA().RodzajKlawisza, KL_BRAK);

  // Kestr takes seven payment forms in złoty; the eighth is an error, not an undefined key.
  OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
  EXPECT_EQ(KestrA().RodzajKlawisza, KL_PLATNOSC_ZL);
  EXPECT_EQ(KestrA().platnosc, 6);
  EXPECT_EQ(KestrA().kwota, 100u);
  writeFile(Plik, Naglowek + "$65\t3\t8\t100\t0\r\n");
  OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
  EXPECT_TRUE(formatBledu());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"niepoprawny format pliku wejściowego\r\r"
                                                 "Zatrzymano przetwarzania na 4 linii pliku " +
                                                 Plik});
  EXPECT_EQ(KestrA().platnosc, 6);
}

// Xeq skips code 200 silently; Nuvo reads it into its ALT+Q level with the end-receipt flag.
TEST_F(KlawiszePlikTest, CodesAFamilyDoesNotKnowAreSkipped) {
  writeFile(Plik, Naglowek + "$200\t1\t55\t0\t0\t1\r\n");
  OdczytajDefinicjeKlawiszyZPliku(Plik);
  EXPECT_TRUE(boxes.empty());
  OdczytajDefinicjeKlawiszyZPlikuNuvoQoz(Plik);
  EXPECT_TRUE(boxes.empty());
  const auto& altQ = TablicaDefinicjiNuvoQoz[0][3][3];
  EXPECT_EQ(altQ.NazwaKlawisza, "ALT+Q");
  EXPECT_EQ(altQ.RodzajKlawisza, KL_PLU);
  EXPECT_EQ(altQ.PLU, 55);
  EXPECT_TRUE(altQ.ZakonczParagon);
}

// A Kestr amount markup with no amount gives amount 0 and both permissions true, replacing the 40
// and the false set before.
TEST_F(KlawiszePlikTest, KestrAmountMarkupWithoutAmountKeepsTheStartingValues) {
  KestrA().kwotarabatu = 40;
  KestrA().DopuszczacRabatPozycyjny = false;
  writeFile(Plik, Naglowek + "$65\t5\t1\r\n");
  OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(KestrA().RodzajKlawisza, KL_NARZUT_KW);
  EXPECT_EQ(KestrA().kwotarabatu, 0u);
  EXPECT_TRUE(KestrA().DopuszczacRabatPozycyjny);
  EXPECT_TRUE(KestrA().DopuszczacRabatParagonowy);
}

TEST_F(KlawiszePlikTest, ABadLineStopsTheReadingAfterTheLinesAboveIt) {
  struct Przypadek {
    const char* Linia;
  } przypadki[] = {
      {"$66\t4\t0\t100"},       // percentage above 99
      {"$66"},                  // no kind
      {"$66\t6"},               // kind without a meaning
      {"$66\t1\t12\t0\t1"},     // goods without the receipt flag
      {"$66\t1\t12\t0\t2\t0"},  // a flag that is not 0 or 1
      {"$66\t2\t44"},           // function number beyond the list
      {"$66\t3\t9\t100\t1"},    // currency payment above 8
      {"$66\t3\t2"},            // payment without an amount
      {"$x\t0"},                // no key code
      {"$256\t0"},              // key code beyond a byte
  };
  // Each bad line sits between key A and key C: A is read, one error box follows, and C stays
  // undefined.
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.Linia);
    WypelnijTabliceDefinicjiKlawiszy();
    boxes.clear();
    writeFile(Plik, Naglowek + "$65\t1\t9\t0\t0\t0\r\n" + c.Linia + "\r\n$67\t1\t8\t0\t0\t0\r\n");
    OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
    EXPECT_TRUE(formatBledu());
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(KestrA().RodzajKlawisza, KL_PLU);
    EXPECT_EQ(KestrA().PLU, 9);
    EXPECT_EQ(TablicaDefinicjiKestr[3][2][1].RodzajKlawisza, KL_BRAK);  // "C" not reached
  }
}

// An empty line among the key lines is passed over, as every other loader does.
TEST_F(KlawiszePlikTest, AnEmptyLineAmongTheKeysIsPassedOver) {
  WypelnijTabliceDefinicjiKlawiszy();
  // The empty line between the A and C lines gives no error, and C is still read.
  writeFile(Plik, Naglowek + "$65\t1\t9\t0\t0\t0\r\n\r\n$67\t1\t8\t0\t0\t0\r\n");
  OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
  EXPECT_FALSE(formatBledu());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(KestrA().PLU, 9);
  EXPECT_EQ(TablicaDefinicjiKestr[3][2][1].RodzajKlawisza, KL_PLU);  // "C"
  EXPECT_EQ(TablicaDefinicjiKestr[3][2][1].PLU, 8);
}

// Xeq function 31 becomes an undefined key; Kestr function 5 is read back as 3, the inverse of the
// writer's translation.
TEST_F(KlawiszePlikTest, XeqFunctionAboveThirtyIsUndefinedAndKestrFunctionsTranslate) {
  XeqA().RodzajKlawisza = KL_PLU;
  writeFile(Plik, Naglowek + "$65\t2\t31\r\n");
  OdczytajDefinicjeKlawiszyZPliku(Plik);
  EXPECT_EQ(XeqA().RodzajKlawisza, KL_BRAK);
  writeFile(Plik, Naglowek + "$65\t2\t5\r\n");
  OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
  EXPECT_EQ(KestrA().RodzajKlawisza, KL_FUNKCJA);
  EXPECT_EQ(KestrA().Funkcja, 3);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(KlawiszePlikTest, MissingFileCommentsAndHeaderAreNoError) {
  KestrA().RodzajKlawisza = KL_PLU;
  // A missing file leaves the tables untouched.
  OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
  EXPECT_EQ(KestrA().RodzajKlawisza, KL_PLU);
  // Header number 5 is accepted, lines starting with a semicolon and the empty line are skipped,
  // and key A becomes undefined from its "$65 0" line.
  writeFile(Plik, "#5\r\n#\r\n#\r\n;uwaga\r\n$65\t0\r\n\r\n;koniec\r\n");
  OdczytajDefinicjeKlawiszyZPlikuKestr(Plik);
  EXPECT_EQ(NumerBledu, 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(KestrA().RodzajKlawisza, KL_BRAK);
}
