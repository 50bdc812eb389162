/*
 * Checks the register-type descriptions: model text, PLU capacity, whether the number is shown in
 * the short form, and the row flags. OpisTypuKasy is compared against the Typy table for each
 * listed code. Each letter in a row string stands for one flag, and the same letters later derive
 * the rows that UstawWierszeDlaTypuKasy must tick on the main window's data page. Other tests
 * cover the status text that joins the model with a register number, the Odswiezenie and
 * OdczytUstawien variants, and the sizes and memberships of the type-code sets.
 */
#include "devicelink/typykas.h"

#include <gtest/gtest.h>

#include <set>

#include "mainwindow/serwis_00.h"
#include "tests/support/fixture.h"

namespace {

// Rows a type adds to the common preparation of the connect:
// W scale assignments follow the scale system, K discount cards, B additional barcodes,
// b additional barcodes from device version 2, R cashier kinds, r cashier kinds enabled only,
// X drawer count unticked, G laid out for the scale system.
struct Typ {
  int kod;
  const char* model;
  int pojemnosc;
  bool krotkiNr;
  // Holds zero or more of the letters described above. An empty string means the type adds no row.
  const char* wiersze;
};

// Some codes appear twice with the same description, such as 139 and 171 or 140 and 166. Codes not
// listed elsewhere in the table are expected to fall back to the unknown-device text with capacity
// 61439.
const Typ Typy[] = {
    {15, "KALVOR-350 6143 PLU,", 6143, false, ""},
    {22, "NUVO BRIX, JYN/VORKE/QUILM 2047 PLU,", 2047, false, ""},
    {23, "NUVO 1279 PLU,", 1279, false, ""},
    {28, "KESTR 9983 PLU,", 9983, false, ""},
    {29, "NUVO JYN/VORKE/QUILM 4095 PLU,", 4095, false, ""},
    {31, "Kestr 20479 PLU,", 20479, false, ""},
    {32, "NUVO JYN/VORKE 767 PLU,", 767, false, ""},
    {35, "NUVO JYN/VORKE P 4095 PLU,", 4095, false, ""},
    {36, "PROGRAMATOR DO KAS", 9983, true, ""},
    {37, "UQI 9983 PLU,", 9983, false, ""},
    {38, "NUVO WAGA 4095 PLU,", 4095, false, ""},
    {43, "PEMU 2047 PLU,", 2047, false, ""},
    {57, "KONTROLER CEN, 30719 PLU ", 30719, true, ""},
    {61, "UQI 20000 PLU,", 20000, false, ""},
    {100, "NUVO VORKE/QUILM 2047 PLU,", 2047, false, ""},
    {101, "NUVO VORKE/QUILM 4095 PLU,", 4095, false, ""},
    {102, "PEMU 2047 PLU,", 2047, false, ""},
    {103, "KESTR/KESTR JYN 10239 PLU,", 10239, false, "WKB"},
    {104, "KESTR/KESTR JYN 20479 PLU,", 20479, false, "WKB"},
    {107, "TAVI 511 PLU,", 511, false, ""},
    {109, "SPRAWDZARKA QA/QB/QC 28671 PLU", 28671, true, ""},
    {110, "SPRAWDZARKA QA+/QB+/QC+ 61439 PLU", 61439, true, ""},
    {116, "XEQ 6143 PLU,", 6143, false, "WXb"},
    {121, "KESTR QOZ 20479 PLU,", 20479, false, "WKBR"},
    {122, "KESTR QOZ 40959 PLU,", 40959, false, "WKBR"},
    {123, "KONTROLER SYSTEMU WAG", 32511, true, "G"},
    {126, "KESTR QOZ 61439 PLU,", 61439, false, "WKBR"},
    {132, "TAVI 511 PLU,", 511, false, ""},
    {133, "TAVI 2047 PLU,", 2047, false, ""},
    {134, "NUVO QOZ 8191 PLU, ", 8191, false, "RB"},
    {135, "NUVO QOZ 16383 PLU, ", 16383, false, "RB"},
    {136, "PEMU 2047 PLU,", 2047, false, ""},
    {137, "NUVO QOZ E 8191 PLU, ", 8191, false, "RB"},
    {138, "NUVO QOZ E 16383 PLU, ", 16383, false, "RB"},
    {139, "TAVI E 3071 PLU", 3071, false, "R"},
    {171, "TAVI E 3071 PLU", 3071, false, "R"},
    {140, "KESTR QOZ E 20479 PLU", 20479, false, "RB"},
    {166, "KESTR QOZ E 20479 PLU", 20479, false, "RB"},
    {141, "KESTR QOZ E 40959 PLU", 40959, false, "rB"},
    {167, "KESTR QOZ E 40959 PLU", 40959, false, "rB"},
    {142, "KESTR QOZ E 61439 PLU", 61439, false, "rB"},
    {168, "KESTR QOZ E 61439 PLU", 61439, false, "rB"},
    {143, "PEMU E", 4095, false, ""},
    {154, "PEMU E", 4095, false, ""},
    {145, "PEMU E", 6143, false, ""},
    {155, "PEMU E", 6143, false, ""},
    {146, "SPRAWDZARKA QAT/QBT/QCT 65535 PLU,", 65535, true, ""},
    {164, "PEMU E", 12287, false, ""},
    {165, "PEMU E", 20479, false, ""},
    // Codes the table does not know.
    {0, "NIEZNANE URZĄDZENIE", 61439, false, ""},
    {1, "NIEZNANE URZĄDZENIE", 61439, false, ""},
    {99, "NIEZNANE URZĄDZENIE", 61439, false, ""},
    {144, "NIEZNANE URZĄDZENIE", 61439, false, ""},
    {255, "NIEZNANE URZĄDZENIE", 61439, false, ""},
};

// Reports whether the letter appears in the row string. An empty string gives false for every
// letter.
bool ma(const Typ& t, char c) {
  return std::string(t.wiersze).find(c) != std::string::npos;
}

}  // namespace

TEST(TypyKas, ModelCapacityNumberFormAndRowsOfEveryTypeCode) {
  for (const Typ& t : Typy) {
    SCOPED_TRACE(t.kod);
    // Every code in the table is between 0 and 255, so the cast to uint8_t keeps it unchanged.
    const TOpisTypuKasy o = OpisTypuKasy(static_cast<uint8_t>(t.kod));
    EXPECT_EQ(o.Model, t.model);
    EXPECT_EQ(o.Pojemnosc, t.pojemnosc);
    EXPECT_EQ(o.KrotkiNumer, t.krotkiNr);
    EXPECT_EQ(o.ZestawWag, ma(t, 'W'));
    EXPECT_EQ(o.KartyRabatowe, ma(t, 'K'));
    EXPECT_EQ(o.DodatkoweBarkody, ma(t, 'B'));
    EXPECT_EQ(o.DodatkoweBarkodyOdWersji2, ma(t, 'b'));
    EXPECT_EQ(o.RodzajeKasjerow, ma(t, 'R'));
    EXPECT_EQ(o.WlaczRodzajeKasjerow, ma(t, 'r'));
    EXPECT_EQ(o.OdznaczWysuwy, ma(t, 'X'));
    EXPECT_EQ(o.UkladDlaSystemuWag, ma(t, 'G'));
  }
}

TEST(TypyKas, StatusTextJoinsModelAndRegisterNumber) {
  struct Case {
    int typ, nr;
    const char* tekst;
  };
  // The short-number types 123 and 57 add " NR: ", and the others add " NR KASY: ". Model 57 ends
  // in a space, which gives the double space. Code 200 is not in the table and takes the
  // unknown-device text.
  const Case cases[] = {
      {43, 1, "PEMU 2047 PLU, NR KASY: 1"},       {145, 3, "PEMU E NR KASY: 3"},
      {123, 7, "KONTROLER SYSTEMU WAG NR: 7"},    {116, 12, "XEQ 6143 PLU, NR KASY: 12"},
      {57, 2, "KONTROLER CEN, 30719 PLU  NR: 2"}, {200, 99, "NIEZNANE URZĄDZENIE NR KASY: 99"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        TekstTypuINumeruKasy(OpisTypuKasy(static_cast<uint8_t>(c.typ)), static_cast<uint8_t>(c.nr)),
        c.tekst);
}

TEST(TypyKas, RefreshAndReadoutDifferInTheirOwnTexts) {
  using W = TWariantListyTypow;
  struct Case {
    int typ;
    W wariant;
    const char* model;
    int pojemnosc;
  };
  // The variants differ from the default descriptions. Odswiezenie gives code 31 in upper case,
  // where the default is "Kestr". OdczytUstawien treats 31 as unknown, adds a trailing comma to
  // models that lack one, and drops the comma from code 101's model.
  const Case cases[] = {
      {31, W::Odswiezenie, "KESTR 20479 PLU,", 20479},
      {57, W::Odswiezenie, "KONTROLER CEN, 30719 PLU ", 30719},
      {31, W::OdczytUstawien, "NIEZNANE URZĄDZENIE,", 61439},
      {57, W::OdczytUstawien, "KONTROLER CEN, 30719 PLU ,", 30719},
      {101, W::OdczytUstawien, "NUVO VORKE/QUILM 4095 PLU", 4095},
      {109, W::OdczytUstawien, "SPRAWDZARKA QA/QB/QC 28671 PLU,", 28671},
      {110, W::OdczytUstawien, "SPRAWDZARKA QA+/QB+/QC+ 61439 PLU,", 61439},
      {200, W::OdczytUstawien, "NIEZNANE URZĄDZENIE,", 61439},
      {200, W::Odswiezenie, "NIEZNANE URZĄDZENIE", 61439},
      {104, W::OdczytUstawien, "KESTR/KESTR JYN 20479 PLU,", 20479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typ);
    const TOpisTypuKasy o = OpisTypuKasy(static_cast<uint8_t>(c.typ), c.wariant);
    EXPECT_EQ(o.Model, c.model);
    EXPECT_EQ(o.Pojemnosc, c.pojemnosc);
  }
  // Under OdczytUstawien, code 31 takes the unknown description, which is not a short-number type.
  EXPECT_FALSE(OpisTypuKasy(31, W::OdczytUstawien).KrotkiNumer);
}

TEST(TypyKas, TypeCodeSetsOfTheRun) {
  EXPECT_EQ(TypyKasNowejGeneracji.Ilosc(), 21);
  EXPECT_EQ(TypyZDefinicjamiKlawiszy.Ilosc(), 25);
  EXPECT_EQ(TypyKasowaniaDefinicjiKlawiszy.Ilosc(), 14);
  EXPECT_EQ(TypyZUstawieniamiDodatkowymi.Ilosc(), 7);
  // Walks all 256 codes to check that every new-generation code is also in the key-definition set.
  for (int k = 0; k < 256; ++k) {
    const auto t = static_cast<uint8_t>(k);
    if (TypyKasNowejGeneracji.Zawiera(t)) {
      EXPECT_TRUE(TypyZDefinicjamiKlawiszy.Zawiera(t)) << k;
    }
  }
  for (int k : {107, 116, 132, 133}) EXPECT_TRUE(TypyZDefinicjamiKlawiszy.Zawiera(k)) << k;
  for (int k : {103, 104, 107, 116, 121, 122, 126})
    EXPECT_TRUE(TypyZUstawieniamiDodatkowymi.Zawiera(k)) << k;
  EXPECT_FALSE(TypyKasNowejGeneracji.Zawiera(136));
  EXPECT_FALSE(TypyKasowaniaDefinicjiKlawiszy.Zawiera(140));
}

namespace {

// The connect's common preparation of the data page before the type table.
void PrzygotujStroneJakPolaczenie(TOknoGlowne& o) {
  // Enables every data row, selects the first operation and clicks bWybierz, then unticks the
  // scale, discount-card, barcode and cashier-kind rows. The expected common set in the connect
  // test is every row except those four.
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) o.Check(i)->setEnabled(true);
  o.rgOperacja->setItemIndex(0);
  o.bWybierz->Click();
  for (TCheckBox* c : {o.CheckWaga, o.CheckKartRab, o.CheckDodatkoweBarkody})
    c->setCheckedProp(false);
  o.CheckRodzajeKasjerow->setCheckedProp(false);
}

std::set<int> zaznaczone(const TOknoGlowne& o) {
  std::set<int> s;
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i)
    if (o.Check(i)->Checked()) s.insert(i);
  return s;
}

std::set<int> wylaczone(const TOknoGlowne& o) {
  std::set<int> s;
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i)
    if (!o.Check(i)->Enabled()) s.insert(i);
  return s;
}

// Row numbers on the data page of the checkboxes that type flags act on.
constexpr int Wysuwy = 11, KartRab = 13, Barkody = 14, Waga = 15, Rodzaje = 18;

}  // namespace

using TypyKasNaStronie = ProgramTest;

TEST_F(TypyKasNaStronie, ConnectTicksTheRowsOfEveryTypeCode) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  const std::set<int> wspolne = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 19};
  // Each type is checked under both scale-system settings and device versions 1 and 2, which gives
  // four runs per code.
  for (bool wagi : {false, true})
    for (int wersja : {1, 2})
      for (const Typ& t : Typy) {
        SCOPED_TRACE(testing::Message() << t.kod << " wagi " << wagi << " wersja " << wersja);
        // Global state read by UstawWierszeDlaTypuKasy. The W letter only ticks the scale row
        // while this is on.
        UstawienieSystemWagGorloWlaczony = wagi;
        PrzygotujStroneJakPolaczenie(o);
        o.UstawWierszeDlaTypuKasy(OpisTypuKasy(static_cast<uint8_t>(t.kod)),
                                  static_cast<uint8_t>(wersja), true);
        std::set<int> oczekiwane = wspolne;
        std::set<int> wylaczoneOczekiwane;
        // For example, type 116 ("WXb") with scales on and version 1 gains row 15, does not gain
        // row 14 because b needs version 2, and loses row 11. The lowercase r adds no row here.
        if (ma(t, 'W') && wagi) oczekiwane.insert(Waga);
        if (ma(t, 'K')) oczekiwane.insert(KartRab);
        if (ma(t, 'B') || (ma(t, 'b') && wersja >= 2)) oczekiwane.insert(Barkody);
        if (ma(t, 'R')) oczekiwane.insert(Rodzaje);
        if (ma(t, 'X')) oczekiwane.erase(Wysuwy);
        // The scale-system controller (code 123) disables 13 rows and unticks them. Only rows 1,
        // 3, 5, 7, 8 and 12 stay ticked.
        if (ma(t, 'G')) {
          wylaczoneOczekiwane = {2, 4, 6, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};
          for (int i : wylaczoneOczekiwane) oczekiwane.erase(i);
        }
        EXPECT_EQ(zaznaczone(o), oczekiwane);
        EXPECT_EQ(wylaczone(o), wylaczoneOczekiwane);
      }
}

TEST_F(TypyKasNaStronie, RefreshOnlyEnablesAndDisablesRows) {
  startProgram();
  TOknoGlowne& o = *OknoGlowne;
  UstawienieSystemWagGorloWlaczony = true;
  // The test expects nothing ticked after this click and the refresh below, so the refresh ticks
  // no row. It only enables the scale and cashier-kind rows of type 121.
  o.bZwolnij->Click();
  o.CheckWaga->setEnabled(false);
  o.CheckRodzajeKasjerow->setEnabled(false);
  o.UstawWierszeDlaTypuKasy(OpisTypuKasy(121, TWariantListyTypow::Odswiezenie), 1, false);
  EXPECT_TRUE(zaznaczone(o).empty());
  EXPECT_TRUE(o.CheckWaga->Enabled());
  EXPECT_TRUE(o.CheckRodzajeKasjerow->Enabled());

  o.bWybierz->Click();
  // After bWybierz, the refresh for code 123 disables the same 13 rows that a connect does, but it
  // leaves all 19 rows ticked.
  o.UstawWierszeDlaTypuKasy(OpisTypuKasy(123, TWariantListyTypow::Odswiezenie), 1, false);
  EXPECT_EQ(wylaczone(o), (std::set<int>{2, 4, 6, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(zaznaczone(o).size(), 19u);
}
