/*
 * Tests the newer settings window's per-file save and load functions through the fixture's window
 * `okno`. Each test sets fields, calls a save or load function, and then checks the file's lines,
 * the fields, the boxes shown and `ReplaceWouldAsk`. The expected files start with three header
 * lines ("#1", "#", "#") followed by "$" data lines whose values are separated by tabs. In these
 * tests, a load that meets a value it cannot show puts up a box and leaves that field as it was.
 */
#include <sys/stat.h>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/dateutils.h"
#include "platform/fileutils.h"
#include "platform/replaceconsent.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "settings/ustawieniakestrnowa_modem.h"
#include "settings/ustawieniakestrnowa_rabaty.h"
#include "settings/ustawieniakestrnowa_waluty.h"
#include "tests/settings/ustawienia_support.h"

namespace {
using Pliki = UstawieniaTest;

// Returns the lines without their ends, which is how the expectations are written; a failed read
// is reported, but the test carries on with whatever `l` holds.
std::vector<std::string> Linie(const std::string& plik) {
  std::vector<std::string> l;
  EXPECT_TRUE(ReadTextLines(plik, l));
  return l;
}

TEST_F(Pliki, PrefixesAreFittedToTwoCharacters) {
  okno->I1->setTextProp("7");
  okno->I3->setTextProp("");
  // Prefixes are padded to two characters: "7" becomes "7 " and an empty I3 becomes two spaces, as
  // the fourth and sixth values of the line show.
  ZapiszPrzedrostkiDoPliku("pbarkod.txt");
  EXPECT_EQ(Linie("pbarkod.txt"),
            (std::vector<std::string>{"#1", "#", "#", "$7 \t29\t  \t23\t24\t  "}));
  // Restoring the defaults first means the values checked afterwards can only have come from the
  // file.
  okno->bDomyslneClick(okno.get());
  EXPECT_TRUE(OdczytajPrzedrostkiZPliku("pbarkod.txt"));
  EXPECT_EQ(okno->I1->Text(), "7 ");
  EXPECT_EQ(okno->C3->Text(), "  ");

  // A line with two values where the save writes six is refused: the load returns false, I1 keeps
  // "7 " and exactly one box is shown.
  writeFile("pbarkod.txt", "#1\r\n#\r\n#\r\n$11\t22\r\n");
  EXPECT_FALSE(OdczytajPrzedrostkiZPliku("pbarkod.txt"));
  EXPECT_EQ(okno->I1->Text(), "7 ");
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Pliki, OneValueFilesKeepTheirSpinLimits) {
  writeFile("rabat.txt", "#1\r\n#\r\n#\r\n$150\r\n");
  writeFile("narzut.txt", "#1\r\n#\r\n#\r\n$25\r\n");
  writeFile("nrkasy.txt", "#1\r\n#\r\n#\r\n$0\r\n");
  // These values are taken before the load, so a refused line shows up as an unchanged field.
  const int Rabat = okno->seRabat->Value(), NrKasy = okno->seNrKasy->Value();
  boxes.clear();
  OdczytajRabatNarzutINrKasy("rabat.txt", "narzut.txt", "nrkasy.txt");
  // A value beyond the limits is not shown as another one: the load says so and does not take
  // the line, which a save asks about first.
  EXPECT_EQ(okno->seRabat->Value(), Rabat);
  EXPECT_EQ(okno->seNarzut->Value(), 25);
  EXPECT_EQ(okno->seNrKasy->Value(), NrKasy);
  // There are two boxes, one each for the discount of 150 and the register number 0; the markup of
  // 25 is within its limits.
  EXPECT_EQ(boxes.size(), 2u);
  // The two refused files are flagged, so a later save asks before replacing them; the accepted
  // file is not flagged.
  EXPECT_TRUE(ReplaceWouldAsk("rabat.txt"));
  EXPECT_FALSE(ReplaceWouldAsk("narzut.txt"));
  EXPECT_TRUE(ReplaceWouldAsk("nrkasy.txt"));

  okno->seSygnal->setValueProp(1234);
  ZapiszSygnalizacjeCoNParagon("sygpar.txt");
  // The value 1234 is written as a single "$" line after the header.
  EXPECT_EQ(readFile("sygpar.txt"), "#1\r\n#\r\n#\r\n$1234\r\n");
  okno->seSygnal->setValueProp(0);
  OdczytajSygnalizacjeCONParagon("sygpar.txt");
  EXPECT_EQ(okno->seSygnal->Value(), 1234);
}

// The stamp names the register the next action reaches, whatever header a file read last had.
TEST_F(Pliki, GroupFileNamesTheRegisterTheNextActionReaches) {
  // The header takes its number from `TypINrKasy[2]` (here "#7"), whatever `NrKasy` holds: empty,
  // with a leading zero, a letter or "1".
  TypINrKasy[2] = 7;
  for (const char* nr : {"", "05", "A", "1"}) {
    NrKasy = nr;
    ASSERT_TRUE(ZapiszRabatNarzutDlaGrupy());
    const auto l = Linie("rngrupa.txt");
    // The 102 lines are the 3 header lines plus 99 group rows, "$01" to "$99", each holding the
    // default 100 and 100.
    ASSERT_EQ(l.size(), 102u);
    EXPECT_EQ(l[0], "#7");
    EXPECT_EQ(l[3], "$01\t100\t100");
    EXPECT_EQ(l[101], "$99\t100\t100");
  }
}

TEST_F(Pliki, GroupFileWithFewerLinesChangesOnlyThoseRows) {
  writeFile("rngrupa.txt", "#1\r\n#\r\n#\r\n$05\t20\t30\r\n$07\t40\r\n");
  OdczytajRabatNarzutDlaGrupy();
  // Cells(column, row): columns 1 and 2 hold a row's two values. Row 7 gets only its first value,
  // and row 6, absent from the file, keeps 100.
  EXPECT_EQ(okno->sgRabatNarzut->Cells(1, 5), "20");
  EXPECT_EQ(okno->sgRabatNarzut->Cells(2, 5), "30");
  EXPECT_EQ(okno->sgRabatNarzut->Cells(1, 7), "40");
  EXPECT_EQ(okno->sgRabatNarzut->Cells(2, 7), "100");
  EXPECT_EQ(okno->sgRabatNarzut->Cells(1, 6), "100");
  // A file listing fewer rows, or a row with fewer values, is not treated as an error, so no box
  // appears.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(Pliki, GroupLimitsAboveAHundredBecomeAHundred) {
  struct {
    std::string wpisane, wynik;
  } const przypadki[] = {{"150", "100"}, {"099", "099"}, {"100", "100"}};
  for (const auto& p : przypadki) {
    okno->sgRabatNarzut->setCells(1, 3, p.wpisane);
    // Entering 150 becomes 100, while "099" keeps its leading zero.
    okno->sgRabatNarzutSetEditText(okno->sgRabatNarzut, 1, 3, p.wpisane);
    EXPECT_EQ(okno->sgRabatNarzut->Cells(1, 3), p.wynik);
  }
  char k = 'a';
  // The key filter clears letters and also backspace, but passes digits through unchanged.
  okno->sgRabatNarzutKeyPress(okno->sgRabatNarzut, k);
  EXPECT_EQ(k, 0);
  k = '\b';
  okno->sgRabatNarzutKeyPress(okno->sgRabatNarzut, k);
  EXPECT_EQ(k, 0);
  k = '5';
  okno->sgRabatNarzutKeyPress(okno->sgRabatNarzut, k);
  EXPECT_EQ(k, '5');
}

TEST_F(Pliki, RatesAreStoredWithAFullStop) {
  DecimalSeparator = '.';
  okno->FSE[1]->setTextProp("4,25");
  okno->eWaluta[1]->setTextProp("E");
  ZapiszWaluty("waluta.txt");
  // `ZapiszWaluty` leaves the decimal separator as ',' even though it was '.' before the call.
  EXPECT_EQ(DecimalSeparator, ',');
  const auto l = Linie("waluta.txt");
  // The 11 lines are the 3 header lines plus eight currency rows. The rate "4,25" is written with
  // a full stop, and the name "E" is padded to three characters both in the file and in the field.
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[3], "$1\t4.25\tE  ");
  EXPECT_EQ(l[4], "$2\t0\t   ");
  EXPECT_EQ(okno->eWaluta[1]->Text(), "E  ");

  okno->FSE[1]->setTextProp("0");
  PokazOknoWaluta("waluta.txt");
  EXPECT_EQ(okno->FSE[1]->Text(), "4,25");

  // Row number 9 is out of range, so one box appears. The "$3" line that follows is not read,
  // which is why FSE[3] still shows "0".
  writeFile("waluta.txt", "#1\r\n#\r\n#\r\n$1\t2,5\tUSD\r\n$9\t1\tXXX\r\n$3\t7\tGBP\r\n");
  PokazOknoWaluta("waluta.txt");
  EXPECT_EQ(okno->FSE[1]->Text(), "2,5");
  EXPECT_EQ(okno->eWaluta[1]->Text(), "USD");
  EXPECT_EQ(okno->FSE[3]->Text(), "0");
  EXPECT_EQ(boxes.size(), 1u);

  // A rate of 100000000 is refused as well and brings a second box.
  writeFile("waluta.txt", "#1\r\n#\r\n#\r\n$2\t100000000\tUSD\r\n");
  PokazOknoWaluta("waluta.txt");
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(Pliki, CurrencyNamesTakeCapitalsAndDigits) {
  struct {
    char we, wy;
  } const klawisze[] = {{'a', 'A'}, {'Z', 'Z'}, {'5', '5'}, {'-', 0}, {'\b', 0}, {'\xB9', 0}};
  for (auto k : klawisze) {
    char c = k.we;
    okno->eWaluta1KeyPress(okno->eWaluta[1], c);
    EXPECT_EQ(c, k.wy);
  }
  // Checking `cbDataBrak` hides the currency-name field.
  okno->cbDataBrak->setCheckedProp(true);
  EXPECT_FALSE(okno->eNazwaWaluty->Visible());
  okno->cbDataBrak->setCheckedProp(false);
  EXPECT_TRUE(okno->eNazwaWaluty->Visible());
}

TEST_F(Pliki, AdditionalSettingsRoundTrip) {
  okno->eIdent->setTextProp("AB");
  okno->seWylPoCzasie->setValueProp(995);
  okno->cbPlatnosc[3]->setCheckedProp(true);
  okno->seCzasWylaczenia->setValueProp(42);
  ASSERT_TRUE(ZapiszUstawieniaX26X27("ustdod.txt"));
  const auto l = Linie("ustdod.txt");
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[3], "$42");
  EXPECT_EQ(l[4], "$AB" + std::string(14, ' '));
  EXPECT_EQ(l[5], "$TRAMSOLD");
  EXPECT_EQ(l[9], "$0\t0\t0\t0\t0\tEUR\t0\t0\t0");
  EXPECT_EQ(l[10], "$0\t1\t0\t0\t0\t0");
  EXPECT_EQ(l[14], "$99");
  // The mask 077 being zero means the file carries no group or other permission bits.
  struct stat st {};
  ASSERT_EQ(stat(NativePath("ustdod.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);

  okno->bDomyslneClick(okno.get());
  okno->cbDataBrak->setCheckedProp(false);
  okno->eIdent->setTextProp("");
  EXPECT_TRUE(OdczytajUstawieniaX26X27("ustdod.txt"));
  EXPECT_TRUE(boxes.empty());
  // The identifier comes back padded to 16 characters: "AB" plus 14 spaces.
  EXPECT_EQ(okno->eIdent->Text(), "AB" + std::string(14, ' '));
  // A value of 995 set before the save comes back as 990.
  EXPECT_EQ(okno->seWylPoCzasie->Value(), 990);
  EXPECT_EQ(okno->seCzasWylaczenia->Value(), 42);
  EXPECT_TRUE(okno->cbPlatnosc[3]->Checked());
  EXPECT_TRUE(okno->cbDataBrak->Checked());
  EXPECT_EQ(okno->eNazwaWaluty->Text(), "EUR");
}

TEST_F(Pliki, AdditionalSettingsChangeDateReadsBack) {
  okno->cbDataBrak->setCheckedProp(false);
  okno->dtDataZmiany->setDate(EncodeDate(2027, 3, 14));
  // 13:05 is passed as a fraction of a day, (13*60+5)/1440 = 785/1440. It is written as hour 13
  // and minute 5, after year 27, month 3 and day 14.
  okno->dtGodzinaZmiany->setTime((13 * 60 + 5) / 1440.0);
  okno->eNazwaWaluty->setTextProp("PLN");
  ASSERT_TRUE(ZapiszUstawieniaX26X27("ustdod.txt"));
  EXPECT_EQ(Linie("ustdod.txt")[9], "$27\t3\t14\t13\t5\tPLN\t0\t0\t0");
  okno->cbDataBrak->setCheckedProp(true);
  ASSERT_TRUE(OdczytajUstawieniaX26X27("ustdod.txt"));
  EXPECT_FALSE(okno->cbDataBrak->Checked());
  EXPECT_EQ(okno->dtDataZmiany->Date(), EncodeDate(2027, 3, 14));

  std::string t = readFile("ustdod.txt");
  // Changing the month to 13 makes the load fail and sets `NumerBledu` to the input-format error.
  t.replace(t.find("$27\t3"), 5, "$27\t13");
  writeFile("ustdod.txt", t);
  EXPECT_FALSE(OdczytajUstawieniaX26X27("ustdod.txt"));
  EXPECT_EQ(NumerBledu, WartoscNumeruBledu(NiepoprawnyFormatPlikuWejsciowego));
}

TEST_F(Pliki, LanFileTakesOnlyAddressesItCanShow) {
  NrKasy = "";
  UstawIP(okno->IPKasy, "192.168.1.20");
  okno->sePort->setValueProp(3001);
  ASSERT_TRUE(ZapiszUstawieniaLAN("ustlan.txt", NrKasy));
  // An empty `NrKasy` is left empty by the save, while the header shows "#01".
  EXPECT_EQ(NrKasy, "");
  EXPECT_EQ(Linie("ustlan.txt"),
            (std::vector<std::string>{"#01", "#", "#",
                                      "$192.168.1.20\t0.0.0.0\t3001\t0.0.0.0\t0.0.0.0"}));
  struct stat st {};
  ASSERT_EQ(stat(NativePath("ustlan.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);

  writeFile("ustlan.txt",
            "#1\r\n#\r\n#\r\n$10.0.0.300\t255.255.255.0\t4000\t10.0.0.1\t1.2.3.4\r\n");
  // The address it cannot show is said, and the line is not taken: a save asks first.
  boxes.clear();
  EXPECT_FALSE(OdczytajUstawieniaLAN("ustlan.txt"));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(ReplaceWouldAsk("ustlan.txt"));
  EXPECT_EQ(okno->IPKasy->ReadIPString(), "0.0.0.0");
  EXPECT_EQ(okno->MaskaPodsieci->ReadIPString(), "255.255.255.0");
  EXPECT_EQ(okno->sePort->Value(), 4000);
  EXPECT_EQ(okno->IPDocelowe->ReadIPString(), "1.2.3.4");
  // An address with only three octets throws `EConvertError`.
  EXPECT_THROW(UstawIP(okno->Brama, "1.2.3"), EConvertError);
}

TEST_F(Pliki, ModemFileRecordsStopAtAWrongNumber) {
  TypINrKasy[2] = 0;
  okno->cb[2]->setCheckedProp(true);
  ASSERT_TRUE(TworzPlikKonfiguracjiModemu());
  // The file names the page's register, which is not taken for one that told its number.
  EXPECT_EQ(TypINrKasy[2], 0);
  auto l = Linie("modem.txt");
  // With `TypINrKasy[2]` at 0, the header is "#1". The 20 lines are the header, the name, "$7",
  // and then records ending with "$15\t5".
  ASSERT_EQ(l.size(), 20u);
  EXPECT_EQ(l[0], "#1");
  EXPECT_EQ(l[3], "$KONFIGURACJA");
  EXPECT_EQ(l[4], "$7");
  EXPECT_EQ(l[19], "$15\t5");

  writeFile(
      "modem.txt",
      "#1\r\n#\r\n#\r\n$ NAZWA \r\n$3\r\n$1\tA\r\n$2\tB\r\n$3\tC\r\n$4\tD\r\n$5\tE\r\n$6\tF\r\n"
      "$8\tG\r\n");
  // The value "$3" checks cb[0] and cb[1] and clears cb[2], matching bits 0 and 1 of 3. Reading
  // stops at record 8, so the load fails with one box and eRekord[7] keeps "7".
  EXPECT_FALSE(OdczytajPlikKonfiguracjiModemu("modem.txt"));
  EXPECT_EQ(okno->eNazwaKonfiguracji->Text(), "NAZWA");
  EXPECT_TRUE(okno->cb[0]->Checked());
  EXPECT_TRUE(okno->cb[1]->Checked());
  EXPECT_FALSE(okno->cb[2]->Checked());
  EXPECT_EQ(okno->eRekord[6]->Text(), "F");
  EXPECT_EQ(okno->eRekord[7]->Text(), "7");
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(Pliki, RecordsLongerThanTheLimitRefuseMoreKeys) {
  // Six fields of 18 characters give 108; the five characters in eRekord[7] bring the total to
  // 113, the limit.
  for (int k = 1; k <= 15; ++k) okno->eRekord[k]->setTextProp(std::string(k <= 6 ? 18 : 0, 'x'));
  okno->eRekord[7]->setTextProp("xxxxx");  // 113 characters
  char c = 'y';
  okno->e1KeyPress(okno->eRekord[7], c);
  EXPECT_EQ(c, 'y');
  okno->eRekord[7]->setTextProp("xxxxxx");
  // At 114 characters the key is cleared and the box names the 113 limit, but backspace still
  // passes.
  okno->e1KeyPress(okno->eRekord[7], c);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{
                            "Długość rekordów przekracza dopuszczalną wartość (113 znaków)"});
  c = '\b';
  okno->e1KeyPress(okno->eRekord[7], c);
  EXPECT_EQ(c, '\b');
}

TEST_F(Pliki, StoringAndLoadingAllFilesReproducesTheWindow) {
  zapiszBajty({});
  okno->cbJednostki->setItemIndex(0);
  okno->seRabat->setValueProp(33);
  okno->seSygnal->setValueProp(12);
  okno->C3->setTextProp("99");
  okno->sgRabatNarzut->setCells(2, 40, "055");
  okno->seOgrNarzutu->setValueProp(44);
  okno->FSE[2]->setTextProp("1,5");
  UstawIP(okno->Brama, "10.1.1.1");
  okno->KlawZapiszClick(okno.get());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia  do pliku."});

  okno->bDomyslneClick(okno.get());
  // These two cells are reset by hand as well, so the later checks prove the load.
  okno->sgRabatNarzut->setCells(2, 40, "100");
  UstawIP(okno->Brama, "0.0.0.0");
  okno->bOdczytajZPlikuClick(okno.get());
  EXPECT_EQ(okno->cbJednostki->ItemIndex(), 0);
  EXPECT_EQ(okno->seRabat->Value(), 33);
  EXPECT_EQ(okno->seSygnal->Value(), 12);
  EXPECT_EQ(okno->C3->Text(), "99");
  EXPECT_EQ(okno->sgRabatNarzut->Cells(2, 40), "055");
  EXPECT_EQ(okno->seOgrNarzutu->Value(), 44);
  EXPECT_EQ(okno->FSE[2]->Text(), "1,5");
  EXPECT_EQ(okno->Brama->ReadIPString(), "10.1.1.1");
  // The boxes were not cleared after the save, so the single box is the save's message and the
  // load added none.
  EXPECT_EQ(boxes.size(), 1u);
}
}  // namespace

namespace {
TEST_F(Pliki, OpenerWithoutFilesShowsTheDefaults) {
  okno->cbWiadomosci->setItemIndex(0);
  okno->seGlosnosc->setValueProp(1);
  okno->pcKestrNowa->setActivePageIndex(3);
  DecimalSeparator = '.';
  // With no files, the opener records the '.' separator in `OldLocale`, returns to page 0 and
  // shows the defaults. The row header in column 0 is padded to two characters, " 7".
  PrzygotujOknoUstawienKestrNowa();
  EXPECT_EQ(OldLocale, ".");
  EXPECT_EQ(okno->pcKestrNowa->ActivePageIndex(), 0);
  EXPECT_EQ(okno->cbWiadomosci->ItemIndex(), 1);
  EXPECT_EQ(okno->seGlosnosc->Value(), 4);
  EXPECT_EQ(okno->sgRabatNarzut->Cells(2, 99), "100");
  EXPECT_EQ(okno->sgRabatNarzut->Cells(0, 7), " 7");
  EXPECT_TRUE(boxes.empty());
}
}  // namespace
