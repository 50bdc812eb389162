/*
 * Checks the error tables and the handler that shows an error: which kind maps to which number,
 * which numbers have texts and what those texts are byte for byte, and the short texts of the
 * goods grid. It also checks how the extended number is read from raport.txt, and the box, beep
 * and final NumerBledu for each handled case. Handler cases write or delete raport.txt and clear
 * the boxes before each call, because the handler reads that file and each case expects exactly
 * one box.
 */
#include <gtest/gtest.h>

#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "tests/support/fixture.h"

namespace {
// raport.txt with the given lines 7 to 11 after six lines the message box never reads.
std::string Raport(const std::vector<std::string>& odSiodmej) {
  std::string r = "#1\r\n#\r\n#\r\n$a\r\n$b\r\n$c\r\n";
  for (const auto& l : odSiodmej) r += l + "\r\n";
  return r;
}
}  // namespace

TEST(NrBledu, ValuesOfTheErrorKinds) {
  EXPECT_EQ(IloscRodzajowBledow, 96);
  // Up to BladSerweraKasowegoStronaKlienta, each kind's number is its own position; the table
  // below also checks kinds past it, such as KasowanyCMOS at 101.
  for (int k = OK; k <= BladSerweraKasowegoStronaKlienta; ++k)
    EXPECT_EQ(WartoscNumeruBledu(static_cast<MozliweRodzajeBledow>(k)), k);
  const struct {
    MozliweRodzajeBledow rodzaj;
    int wartosc;
  } przypadki[] = {
      {NieMoznaOtworzycPlikuWejsciowego, 6},
      {NiekompletneDaneWPlikuWejsciowym, 10},
      {NiepoprawnyFormatPlikuWejsciowego, 11},
      {NiepoprawneDaneWPlikuWejsciowym, 12},
      {BylTimeoutOdbierania, 21},
      {NiepoprawnaOdpowiedzZKasy, 23},
      {NAK, 24},
      {CiagleZestawionePolaczenieMiedzyModemami, 29},
      {BladSerweraKasowegoStronaKlienta, 55},
      {KasowanyCMOS, 101},
      {BlednyNumerTowaru, 105},
      {BrakMiejscaNaTowaryWiazane, 107},
      {NumerPlatnosciPozaZakresem, 115},
      {NowaNazwaLubStawka, 200},
      {PodPodanymPLUBrakDanych, 202},
      {ParametrNPozaZakresem, 208},
      {IloscWysuwowPozaZakresem, 210},
      {ZaDuzaLiczbaPozycjiWParagonie, 255},
      {BrakMiejscaNaBarkod, 211},
      {KasjerPracuje, 212},
      {NumerPojemnikaPozaDozwolonymZakresem, 215},
      {WagaPojemnikaPozaDozwolonymZakresem, 217},
      {WNazwieTowWystSameSpacjeLubZnakiNiewazne, 220},
      {WprowadzanaNazwaIstniejeJuzWBazie, 222},
      {ZworaSerwisowaWPozycjiNormalnej, 227},
      {BrakMiejscaNaKwotyDlaPlatnosciZKlawisza, 228},
      {KlawiszNieMozeBycDefiniowanyIOdczytywany, 229},
  };
  for (const auto& p : przypadki) EXPECT_EQ(WartoscNumeruBledu(p.rodzaj), p.wartosc) << p.wartosc;
}

TEST(NrBledu, MessageTableCoversItsNumbersOnly) {
  int ile = 0;
  // All 65536 16-bit values are tried and those with a text are counted; exactly 141 have one.
  for (int n = 0; n <= 0xFFFF; ++n)
    if (!TekstNumeruBledu(static_cast<uint16_t>(n)).empty()) ++ile;
  EXPECT_EQ(ile, 141);
  // Some of these sit right beside numbers that have texts, such as 233 and 235 around 234.
  for (int n : {0, 68, 100, 106, 119, 121, 213, 233, 235, 0x6C00, 0x6C0D, 0xD400, 0xD40F})
    EXPECT_EQ(TekstNumeruBledu(static_cast<uint16_t>(n)), "") << n;
}

TEST(NrBledu, MessageTextsKeepTheirLineBreaksBlanksAndSpelling) {
  // Texts are compared whole, so the bare CR breaks and the trailing blanks must stay.
  EXPECT_EQ(TekstNumeruBledu(14),
            "Brak skojarzenia w pliku konfiguracji\r(Numer kasy w pliku wejściowym różny od\r"
            "  numeru kasy w pliku konfiguracji)  ");
  EXPECT_EQ(TekstNumeruBledu(26), "Nie została włączona opcja \"serwis z PC na kasie.\"");
  EXPECT_EQ(TekstNumeruBledu(34), "Wystapił błąd sumy CRC w ramce z modemu kasowego.");
  EXPECT_EQ(TekstNumeruBledu(0x6C05), "Brak miejsca na nową wiadomość");
  EXPECT_EQ(TekstNumeruBledu(0xD40E), "Błędne dane daty lub czasu obowiązywania");
  EXPECT_EQ(TekstNumeruBledu(234), "Błąd rozszerzony");
  const std::string t20 = TekstNumeruBledu(20);
  const std::string poczatek20 =
      "TIMEOUT NADAWANIA: Komputer nie potrafi wysłać informacji do kasy fiskalnej \r\r";
  EXPECT_EQ(t20.substr(0, poczatek20.size()), poczatek20);
  // Error 20's text breaks its lines with nine bare CRs and no LF.
  EXPECT_EQ(std::count(t20.begin(), t20.end(), '\r'), 9);
  EXPECT_EQ(t20.find('\n'), std::string::npos);
  // Both 37 and 39 carry the line with the default LAN password.
  for (int n : {37, 39})
    EXPECT_NE(TekstNumeruBledu(static_cast<uint16_t>(n))
                  .find("\r * domyślne hasło w multiplekserze LAN to: PIRXENKA"),
              std::string::npos);
}

TEST(NrBledu, GoodsGridShortTexts) {
  const struct {
    int numer;
    const char* tekst;
  } przypadki[] = {
      {200, "NOWA NAZWA/STAWKA  "},
      {209, "NIEZEROWA SPRZEDAŻ "},
      {221, "ZAJĘTY             "},
      {222, "NAZWA ISTNIEJE     "},
      {223, "NIEZEROWY LICZ.PAR"},
      {224, "OZN. JAKO NOWY     "},
      {225, "OZN. JAKO SKAS."},
      {226, "MA JUŻ ZM.STAWKĘ   "},
      {0, ""},
      {201, ""},
      {227, ""},
      {255, ""},
  };
  // Trailing blanks belong to each expected text; 0, 201, 227 and 255 have no short text.
  for (const auto& p : przypadki)
    EXPECT_EQ(TekstDlaNumeruBleduZwiazanegoZTowarem(static_cast<uint8_t>(p.numer)), p.tekst);
}

using ObslugaBleduTest = MarbolTest;

TEST_F(ObslugaBleduTest, ExtendedNumberFromRaport) {
  const struct {
    std::string raport;
    uint16_t numer;
  } przypadki[] = {
      {Raport({"$1", "$1", "$0", "", "$6C05"}), 0x6C05},
      {Raport({"$1", "$1", "$0", "", "$d40e\t1"}), 0xD40E},
      {Raport({"$1", "$1", "$0", "", "27650"}), 27650},
      {Raport({"$1", "$1", "$0", "", "6C05"}), 234},
      {Raport({"$1", "$1", "$0", "", "$"}), 234},
      {Raport({"$1", "$1", "$0", "", "$10000"}), 234},
      {Raport({"$1", "$1", "$0", "", "65536"}), 234},
      {Raport({"$1", "$1", "$0", ""}), 234},
      {"", 234},
  };
  for (const auto& p : przypadki) {
    writeFile("raport.txt", p.raport);
    EXPECT_EQ(OdczytBleduRozszerzonegoZPlikuRaportTxt(), p.numer) << p.raport;
  }
  DeleteFile("raport.txt");
  // With no raport.txt at all, the result is 234 too.
  EXPECT_EQ(OdczytBleduRozszerzonegoZPlikuRaportTxt(), 234);
}

TEST_F(ObslugaBleduTest, MessagesShown) {
  const std::string stop12 = "\r\rZatrzymano przetwarzania na 12 linii pliku towary.txt";
  const std::string z222 = "Towar numer 00007 i towar numer 01234 mają tą samą nazwę.";
  const std::string pelny = Raport({"$12", "$11", "$7\tX\t1234", "", "$6C05"});
  const struct {
    uint16_t numer;
    const char* raport;  // nullptr: no raport.txt
    const char* wej;
    const char* wyj;
    // When false, no stop line is added, as the third error-222 case shows.
    bool info;
    std::string tekst;
    uint16_t numerPo;
  } przypadki[] = {
      {234, pelny.c_str(), "", "", false, "Brak miejsca na nową wiadomość", 0x6C05},
      {234, pelny.c_str(), "towary.txt", "", true, "Brak miejsca na nową wiadomość" + stop12,
       0x6C05},
      {234, nullptr, "", "", false, "Błąd rozszerzony", 234},
      {234, "#1\r\n#\r\n", "", "", true, "Błąd rozszerzony", 234},
      {222, pelny.c_str(), "towary.txt", "", true, z222 + stop12, 222},
      {222, pelny.c_str(), "in", "towary.txt", true, z222, 222},
      {222, pelny.c_str(), "towary.txt", "", false, "Wprowadzana nazwa istnieje juz w bazie.", 222},
      {222, "#1\r\n#\r\n#\r\n\r\n\r\n\r\nx\r\n\r\n7\tX\t1234\r\n", "towary.txt", "", true, z222,
       222},
      {222, "#1\r\n#\r\n#\r\n\r\n\r\n\r\n$12\r\n", "towary.txt", "", true,
       "Wprowadzana nazwa istnieje juz w bazie." + stop12, 222},
      {11, pelny.c_str(), "grupa.txt", "", true,
       "niepoprawny format pliku wejściowego\r\rZatrzymano przetwarzania na 12 linii pliku "
       "grupa.txt",
       11},
      {11, nullptr, "grupa.txt", "", true, "niepoprawny format pliku wejściowego", 11},
      {13, pelny.c_str(), "grupa.txt", "", true, "niekompletne dane w pliku konfiguracji", 13},
      {101, pelny.c_str(), "grupa.txt", "", true,
       "Pamięć CMOS skasowana. Należy ustawić zegar kasy.", 101},
      {24, pelny.c_str(), "grupa.txt", "", true, "Kasa odpowiedziała NAK na sekwencję sterującą.",
       24},
      {106, nullptr, "", "", false, "błąd numer 106", 106},
      {119, nullptr, "", "", false, "błąd numer 119", 119},
      {121, pelny.c_str(), "towary.txt", "", true, "błąd numer 121" + stop12, 121},
  };
  for (const auto& p : przypadki) {
    if (p.raport)
      writeFile("raport.txt", p.raport);
    else
      DeleteFile("raport.txt");
    boxes.clear();
    // The beep count is taken before the call, so each box must come with exactly one beep.
    const int dzwieki = beeps();
    NumerBledu = p.numer;
    ObslugaNumeruBledu(p.wej, p.wyj, p.info);
    ASSERT_EQ(boxes.size(), 1u) << p.numer;
    EXPECT_EQ(boxes[0].text, p.tekst) << p.numer;
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    EXPECT_EQ(beeps(), dzwieki + 1);
    // For 234, NumerBledu becomes the extended number when raport.txt holds one, and stays 234
    // otherwise.
    EXPECT_EQ(NumerBledu, p.numerPo);
  }
}

TEST_F(ObslugaBleduTest, TimeoutsNeverGetLineInformation) {
  writeFile("raport.txt", Raport({"$12", "$11", "$0", "", "$0"}));
  for (uint16_t n : {20, 21, 23, 24}) {
    boxes.clear();
    NumerBledu = n;
    ObslugaNumeruBledu("towary.txt", "", true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, TekstNumeruBledu(n));
  }
}

TEST_F(ObslugaBleduTest, TypeBufferErrorsDeleteTheBufferFile) {
  // Errors 59 to 61 delete ECRTBUF.TXT; 58 and 62, on either side, keep it.
  for (uint16_t n : {58, 59, 60, 61, 62}) {
    writeFile("ECRTBUF.TXT", "bufor");
    NumerBledu = n;
    ObslugaNumeruBledu("", "", false);
    EXPECT_EQ(FileExists("ECRTBUF.TXT"), n < 59 || n > 61) << n;
  }
  NumerBledu = 60;
  ObslugaNumeruBledu("", "", false);  // nothing to delete is no error
  // The box for 60 still comes when the file was already gone.
  EXPECT_EQ(boxes.back().text, "Niepoprawny format pliku buforującego typy kas");
}
