#include <map>

#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "tests/settings/ustawienia_support.h"

namespace {
using Bajty = UstawieniaTest;

TEST_F(Bajty, DefaultsOverZeroBitsSetExactlyTheDefaultOnes) {
  zapiszBajty({});
  ZapiszUstawieniaSerwisoweDoPlikow();
  const TBityUstawien b = czytajBajty();
  std::vector<int> jedynki;
  for (int i = 1; i <= 192; ++i)
    if (b[i]) jedynki.push_back(i);
  EXPECT_EQ(jedynki,
            (std::vector<int>{7, 26, 28, 41, 58, 61, 62, 90, 95, 96, 106, 107, 108, 111, 137}));
  EXPECT_EQ(readFile("bajty.txt").substr(0, 18), "#1\r\n#\r\n#\r\n$1\t0\r\n$2");
  EXPECT_EQ(readFile("dodatki.txt"), "#1\r\n#\r\n#\r\n$1\r\n");
  EXPECT_EQ(readFile("halo.txt"), "#1\r\n#\r\n#\r\n$0\r\n");
  EXPECT_EQ(readFile("szufmax.txt"), "#1\r\n#\r\n#\r\n$0\r\n");
}

TEST_F(Bajty, EveryItemOfEveryBitControlReadsBack) {
  TfUstawieniaKestrNowa& o = *okno;
  std::vector<TComboBox*> kontrolki;
  for (QObject* c : o.findChildren<QObject*>()) {
    auto* cb = dynamic_cast<TComboBox*>(c);
    if (cb && cb->Name() != "cbWalutaRownowartosci" && cb->Name() != "cbWalutaPrzeliczenia" &&
        cb->Name() != "cbPrzeliczanieCen" && cb->Name() != "cbKasowanieLicznikow" &&
        cb->Name() != "cbRownowartosc" && cb->Name() != "cbSposobDowazania" &&
        cb->Name() != "cbTypModemu" && cb->Name() != "cbDodatek" && cb->Name() != "cbPierwsza" &&
        cb->Name() != "cbDruga" && cb->Name() != "cbTrzecia" &&
        cb->Name() != "cbSposobWyswietlenia")
      kontrolki.push_back(cb);
  }
  ASSERT_EQ(kontrolki.size(), 53u);
  zapiszBajty({});
  for (TComboBox* cb : kontrolki) {
    for (int i = 0; i < cb->Items().Count(); ++i) {
      SCOPED_TRACE(cb->Name() + " " + std::to_string(i));
      // The amount discounts share bit 83: each is tried with the other at "NIE".
      if (cb == o.cbKwotowy) o.cbKwotowyAut->setItemIndex(1);
      if (cb == o.cbKwotowyAut) o.cbKwotowy->setItemIndex(1);
      cb->setItemIndex(i);
      ZapiszUstawieniaSerwisoweDoPlikow();
      cb->setItemIndex(i == 0 ? 1 : 0);
      OdczytajUstawieniaSerwisoweZPlikow();
      EXPECT_EQ(NumerBledu, 0);
      EXPECT_EQ(cb->ItemIndex(), i);
    }
  }
}

TEST_F(Bajty, SharedBitsFollowTheirRules) {
  TBityUstawien b{};
  b[82] = 1;
  b[83] = 1;
  zapiszBajty(b);
  okno->cbPlatnoscKestr->setItemIndex(0);
  okno->cbKwotowy->setItemIndex(1);
  okno->cbKwotowyAut->setItemIndex(1);
  ZapiszUstawieniaSerwisoweDoPlikow();
  EXPECT_EQ(czytajBajty()[82], 1);
  EXPECT_EQ(czytajBajty()[83], 1);
  okno->cbKwotowyAut->setItemIndex(0);
  ZapiszUstawieniaSerwisoweDoPlikow();
  EXPECT_EQ(czytajBajty()[83], 0);

  // Bit 83 set shows both amount discounts as "NIE" whatever bits 90 and 96 say.
  b = {};
  b[83] = b[90] = b[96] = 1;
  zapiszBajty(b);
  OdczytajUstawieniaSerwisoweZPlikow();
  EXPECT_EQ(okno->cbKwotowy->ItemIndex(), 1);
  EXPECT_EQ(okno->cbKwotowyAut->ItemIndex(), 1);
}

TEST_F(Bajty, ReaderTakesPatternsAndLeavesUnknownOnes) {
  struct Przypadek {
    std::map<int, uint8_t> bity;
    TComboBox* TfUstawieniaKestrNowa::*kontrolka;
    int przed, po;
  };
  using O = TfUstawieniaKestrNowa;
  const Przypadek przypadki[] = {
      {{}, &O::cbTypWagi, 4, 0},  // scale bits adding up to 0
      {{{41, 1}, {42, 1}}, &O::cbTypWagi, 0, 2},
      {{{105, 1}, {106, 0}, {107, 1}}, &O::cbKolejnosc, 2, 2},  // unknown pattern
      {{{105, 1}, {106, 1}, {107, 0}}, &O::cbKolejnosc, 0, 3},
      {{{145, 1}, {146, 1}}, &O::cbRodzajWygaszacza, 2, 2},
      {{{147, 1}, {148, 1}}, &O::cbRodzajTransmisji, 0, 1},
      {{{147, 1}}, &O::cbRodzajTransmisji, 0, 2},
      {{{6, 1}, {65, 1}}, &O::cbSzybkosc, 0, 3},
      {{{81, 1}, {82, 0}}, &O::cbPlatnoscKestr, 0, 2},
  };
  for (const auto& p : przypadki) {
    TBityUstawien b{};
    for (auto [bit, v] : p.bity) b[bit] = v;
    zapiszBajty(b);
    (okno.get()->*p.kontrolka)->setItemIndex(p.przed);
    OdczytajUstawieniaSerwisoweZPlikow();
    EXPECT_EQ((okno.get()->*p.kontrolka)->ItemIndex(), p.po) << (okno.get()->*p.kontrolka)->Name();
  }
}

TEST_F(Bajty, MalformedFileIsRejectedWhole) {
  std::string dobre = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 192; ++i) dobre += "$" + std::to_string(i) + "\t1\r\n";
  const std::string krotkie = dobre.substr(0, dobre.rfind("$192"));
  std::string zlyNumer = dobre;
  zlyNumer.replace(zlyNumer.find("$100\t"), 5, "$101\t");
  std::string zlaWartosc = dobre;
  zlaWartosc.replace(zlaWartosc.find("$50\t1"), 5, "$50\t2");
  for (const std::string& plik : {krotkie, zlyNumer, zlaWartosc}) {
    writeFile("bajty.txt", plik);
    writeFile("halo.txt", "#1\r\n#\r\n#\r\n$77\r\n");
    okno->bDomyslneClick(okno.get());
    OdczytajUstawieniaSerwisoweZPlikow();
    EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
    EXPECT_EQ(okno->cbJednostki->ItemIndex(), 1);
    EXPECT_EQ(okno->seMaxSumaParag->Value(), 0);
    EXPECT_FALSE(ZapiszUstawieniaSerwisoweDoPlikow());
    EXPECT_EQ(readFile("bajty.txt"), plik);
  }
  // The reader stays silent; the writer says why nothing was written.
  EXPECT_EQ(boxTexts(), std::vector<std::string>(3, "Błędny format pliku bajty.txt"));
}

TEST_F(Bajty, NumberWithLeadingZeroOrMarkIsAccepted) {
  std::string b = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 192; ++i)
    b += (i == 6 ? std::string("06") : "$" + std::to_string(i)) + "\t" + (i == 6 ? "1" : "0") +
         "\r\n";
  writeFile("bajty.txt", b);
  OdczytajUstawieniaSerwisoweZPlikow();
  EXPECT_EQ(NumerBledu, 0);
  EXPECT_EQ(okno->cbSzybkosc->ItemIndex(), 1);
}

TEST_F(Bajty, ValueFilesAreReadAndWrittenWithoutBits) {
  okno->cbDodatek->setItemIndex(4);
  okno->seMaxSumaParag->setValueProp(123456789);
  okno->seMaxGotSzuf->setValueProp(5000);
  ZapiszUstawieniaSerwisoweDoPlikow();
  EXPECT_FALSE(FileExists("bajty.txt"));
  EXPECT_EQ(readFile("dodatki.txt"), "#1\r\n#\r\n#\r\n$5\r\n");
  EXPECT_EQ(readFile("halo.txt"), "#1\r\n#\r\n#\r\n$123456789\r\n");

  okno->bDomyslneClick(okno.get());
  zapiszBajty({});
  OdczytajUstawieniaSerwisoweZPlikow();
  EXPECT_EQ(okno->cbDodatek->ItemIndex(), 4);
  EXPECT_EQ(okno->seMaxSumaParag->Value(), 123456789);
  EXPECT_EQ(okno->seMaxGotSzuf->Value(), 5000);
}
}  // namespace
