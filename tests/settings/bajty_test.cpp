#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "platform/regularfile.h"
#include "platform/textfile.h"
#include "tests/settings/ustawienia_support.h"

namespace {
using Bajty = UstawieniaTest;

TEST_F(Bajty, DefaultsOverZeroBitsSetExactlyTheDefaultOnes) {
  zapiszBajty({});
  EXPECT_EQ(ZapiszUstawieniaSerwisoweDoPlikow(), TZapisBitow::Zapisane);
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
  // Of another size than zlyNumer: a file rewritten in place within the clock's tick is told from
  // the one before by its size alone, and the Yes to that one would hold for it.
  zlaWartosc.replace(zlaWartosc.find("$50\t1"), 5, "$50\t22");
  for (const std::string* p :
       std::initializer_list<const std::string*>{&krotkie, &zlyNumer, &zlaWartosc}) {
    const std::string& plik = *p;
    SCOPED_TRACE(p == &krotkie ? "short" : "bad line");
    writeFile("bajty.txt", plik);
    writeFile("halo.txt", "#1\r\n#\r\n#\r\n$77\r\n");
    okno->bDomyslneClick(okno.get());
    boxes.clear();
    OdczytajUstawieniaSerwisoweZPlikow();
    // The load says where it stopped; halo.txt is read all the same, as the save writes it. A
    // file that ends early leaves the bits the defaults (the save will not write it); one with a
    // bad line shows the bits of its other lines, which the save writes back.
    EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
    EXPECT_EQ(okno->cbJednostki->ItemIndex(), p == &krotkie ? 1 : 0);
    EXPECT_EQ(okno->seMaxSumaParag->Value(), 77);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("pliku bajty.txt"), std::string::npos) << boxes[0].text;
    okno->seMaxSumaParag->setValueProp(55);
    boxes.clear();
    if (p == &krotkie) {
      // Nothing left unread: no question, and the save will not make the bits up.
      EXPECT_EQ(ZapiszUstawieniaSerwisoweDoPlikow(), TZapisBitow::BezBitow);
      EXPECT_EQ(boxTexts(), std::vector<std::string>{"Błędny format pliku bajty.txt"});
      EXPECT_EQ(readFile("bajty.txt"), plik);
      EXPECT_EQ(readFile("halo.txt"), "#1\r\n#\r\n#\r\n$55\r\n");
      continue;
    }
    // The line the load did not take is asked about: No keeps every file.
    answers = {IDNO};
    EXPECT_EQ(ZapiszUstawieniaSerwisoweDoPlikow(), TZapisBitow::Przerwany);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Czy nadpisać plik BAJTY.TXT?"), std::string::npos);
    EXPECT_EQ(readFile("bajty.txt"), plik);
    EXPECT_EQ(readFile("halo.txt"), "#1\r\n#\r\n#\r\n$77\r\n");
    answers = {IDYES};
    EXPECT_EQ(ZapiszUstawieniaSerwisoweDoPlikow(), TZapisBitow::Zapisane);
    // Only the bad line is written otherwise; every other bit stays as the file had it.
    const std::vector<std::string> Byly = SplitTextLines(plik),
                                   Sa = SplitTextLines(readFile("bajty.txt"));
    ASSERT_EQ(Sa.size(), Byly.size());
    std::size_t Inne = 0;
    for (std::size_t i = 0; i < Sa.size(); ++i) Inne += Sa[i] != Byly[i];
    EXPECT_EQ(Inne, 1u);
    EXPECT_EQ(readFile("halo.txt"), "#1\r\n#\r\n#\r\n$55\r\n");
    EXPECT_TRUE(FileExists("dodatki.txt"));
    EXPECT_TRUE(FileExists("szufmax.txt"));
  }
}

// A bajty.txt a Ctrl-Z cuts inside its bit lines: the save asks first (No the default, every file
// kept); after a Yes the bits the file gave and the window's go in, the unread ones cleared.
TEST_F(Bajty, ACutFileIsAskedAboutAndAYesSavesWhatItGave) {
  std::string pelny = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 192; ++i)
    pelny += "$" + std::to_string(i) + "\t" + (i <= 100 ? "1" : "0") + "\r\n";
  writeFile("bajty.txt", pelny);
  ASSERT_EQ(ZapiszUstawieniaSerwisoweDoPlikow(), TZapisBitow::Zapisane);
  const std::string oczekiwany = readFile("bajty.txt");
  for (const char* n : {"bajty.txt", "bajty.tx_", "dodatki.txt", "halo.txt", "szufmax.txt"})
    DeleteFile(n);

  std::string uciety = "#1\r\n#\r\n#\r\n";
  for (int i = 1; i <= 192; ++i) {
    uciety += "$" + std::to_string(i) + "\t1";
    if (i == 100) uciety += "\x1A";
    uciety += "\r\n";
  }
  writeFile("bajty.txt", uciety);
  boxes.clear();
  answers = {IDNO};
  EXPECT_EQ(ZapiszUstawieniaSerwisoweDoPlikow(), TZapisBitow::Przerwany);
  ASSERT_EQ(boxTexts(),
            std::vector<std::string>{
                "Odczyt pliku BAJTY.TXT przerwał znak Ctrl+Z w wierszu 103; nie odczytano 92 "
                "wiersz(y) od tego miejsca do końca pliku.\rZapis usunie je z pliku BAJTY.TXT.\r"
                "Czy nadpisać plik BAJTY.TXT?"});
  EXPECT_EQ(boxes[0].flags & MB_DEFBUTTON2, static_cast<unsigned>(MB_DEFBUTTON2));
  EXPECT_EQ(readFile("bajty.txt"), uciety);
  for (const char* n : {"dodatki.txt", "halo.txt", "szufmax.txt", "bajty.tx_"})
    EXPECT_FALSE(FileExists(n)) << n;

  boxes.clear();
  answers = {IDYES};
  EXPECT_EQ(ZapiszUstawieniaSerwisoweDoPlikow(), TZapisBitow::Zapisane);
  EXPECT_EQ(boxTexts().size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(readFile("bajty.txt"), oczekiwany);
  EXPECT_EQ(readFile("bajty.tx_"), uciety);
}

// The window's "ZAPIS do pliku" says the settings were saved only when the bits were too: a
// bajty.txt that cannot be read or is malformed is said, and left as it was.
TEST_F(Bajty, TheWindowSaysSavedOnlyWhenTheBitsWereSaved) {
  std::string zly = "#1\r\n#\r\n#\r\n$1\t7\r\n";
  struct Przypadek {
    const char* nazwa;
    std::function<void()> przygotuj;
    std::string komunikat;
  };
  const Przypadek przypadki[] = {
      {"nie do odczytu",
       [&] {
         writeFile("bajty.txt", "#1\r\n");
         ASSERT_EQ(::truncate("bajty.txt", static_cast<off_t>(kMaxDataFileBytes + 1)), 0);
       },
       "Nie można odczytać pliku BAJTY.TXT"},
      {"błędny", [&] { writeFile("bajty.txt", zly); }, "Błędny format pliku bajty.txt"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    p.przygotuj();
    const auto przed = EntriesOf();
    boxes.clear();
    okno->seMaxSumaParag->setValueProp(77);
    okno->KlawZapisz->Click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{p.komunikat});
    EXPECT_EQ(EntriesOf().at("bajty.txt"), przed.at("bajty.txt"));
    EXPECT_EQ(readFile("halo.txt"), "#1\r\n#\r\n#\r\n$77\r\n");
    EXPECT_TRUE(FileExists("waluta.txt"));
    EXPECT_TRUE(FileExists("ustlan.txt"));
    DeleteFile("bajty.txt");
  }
  // With a bajty.txt in the right form everything is saved and said.
  zapiszBajty({});
  boxes.clear();
  okno->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia  do pliku."});
}

// Before any read from the register there is no bajty.txt: "ZAPIS do pliku" makes none (only the
// register gives all 192 bits), saves the other files and says the bits were not saved and must
// first be read from the register, never that the settings were saved.
TEST_F(Bajty, WithoutTheBitsFileTheSaveSaysTheBitsWereNotSaved) {
  okno->show();
  okno->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  okno->seMaxSumaParag->setValueProp(77);
  QTest::mouseClick(okno->KlawZapisz, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(FileExists("bajty.txt"));
  EXPECT_EQ(readFile("halo.txt"), "#1\r\n#\r\n#\r\n$77\r\n");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Uwaga");
  EXPECT_EQ(boxes[0].text,
            "Nie zapisano bitów ustawień: brak pliku bajty.txt.\rBity ustawień należy najpierw "
            "odczytać z kasy.\rPozostałe ustawienia zapisano do pliku.");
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
