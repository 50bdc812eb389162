// The device library's calls and text files as the settings and service windows reach them.
#include "settings/operacje_kasy.h"

#include <gtest/gtest.h>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_nrblad.h"
#include "settings/ustawieniakestrnowa_plik.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
class OperacjeKasy : public MarbolTest {};
}  // namespace

TEST_F(OperacjeKasy, WrittenLinesReadBackByKind) {
  {
    TPlikBiblioteki Plik;
    // The writes below succeed after an open in mode 1, and the reads further down after mode 3.
    ASSERT_TRUE(Plik.Otworz("proba.txt", 1));
    EXPECT_TRUE(Plik.ZapiszLinie("#7"));
    EXPECT_TRUE(Plik.ZapiszLinie("#"));
    // A data line gets a leading "$", so "1\tZłoty" is stored as "$1\tZłoty", and every line ends
    // in CRLF.
    EXPECT_TRUE(Plik.ZapiszLinieDanych("1\tZłoty"));
    EXPECT_TRUE(Plik.ZapiszLinie(";uwaga"));
  }  // closed on leaving the scope
  EXPECT_EQ(readFile("proba.txt"), "#7\r\n#\r\n$1\tZłoty\r\n;uwaga\r\n");

  TPlikBiblioteki Plik;
  // The lower-case file is found by its upper-case name.
  ASSERT_TRUE(Plik.Otworz("PROBA.TXT", 3));
  std::string Linia;
  bool Koniec = false;
  ASSERT_TRUE(Plik.LiniaNaglowka(Linia, Koniec));
  EXPECT_EQ(Linia, "#7");
  // The bare "#" header line is skipped, and the first data line comes back with its "$".
  ASSERT_TRUE(Plik.LiniaDanych(Linia, Koniec));
  EXPECT_EQ(Linia, "$1\tZłoty");
  EXPECT_FALSE(Koniec);
  std::string Pole;
  // Fields are tab-separated and counted from 1, with the "$1" as field 1, so field 2 is "Złoty".
  ASSERT_TRUE(NapisZawieraDana(Linia, 2, Pole));
  EXPECT_EQ(Pole, "Złoty");
  // The ";uwaga" line is not returned as data: the read fails and sets Koniec.
  EXPECT_FALSE(Plik.LiniaDanych(Linia, Koniec));
  EXPECT_TRUE(Koniec);
}

TEST_F(OperacjeKasy, ClosedOrMissingFilesRefuseWork) {
  TPlikBiblioteki Plik;
  // After a failed open in mode 0, writes and reads are refused, and the header read still reports
  // Koniec.
  EXPECT_FALSE(Plik.Otworz("brak.txt", 0));
  EXPECT_FALSE(Plik.ZapiszLinie("#1"));
  std::string Linia = "x";
  bool Koniec = false;
  EXPECT_FALSE(Plik.LiniaNaglowka(Linia, Koniec));
  EXPECT_TRUE(Koniec);
}

// The close puts a written file in place and says whether it did: a directory that takes no
// new entry leaves the old file, and the close reports it.
TEST_F(OperacjeKasy, AWrittenFileThatDoesNotTakeItsNameIsReportedAtTheClose) {
  writeFile("proba.txt", "#1\r\n#\r\n#\r\n");
  TPlikBiblioteki Plik;
  ASSERT_TRUE(Plik.Otworz("proba.txt", 1));
  EXPECT_TRUE(Plik.ZapiszLinie("#7"));
  {
    FrozenDir zamrozony;
    ASSERT_TRUE(zamrozony.ok());
    EXPECT_FALSE(Plik.Zamknij());
  }
  EXPECT_EQ(readFile("proba.txt"), "#1\r\n#\r\n#\r\n");
}

TEST_F(OperacjeKasy, NumbersConvertWithinTheirRange) {
  uint8_t b = 0;
  uint16_t w = 0;
  uint32_t l = 0;
  bool z = false;
  // A value one past the type's maximum, such as 256 for a byte, is refused, as is text with a
  // non-digit.
  EXPECT_TRUE(PoprawnaLiczbaTypuByte("255", b));
  EXPECT_EQ(b, 255);
  EXPECT_FALSE(PoprawnaLiczbaTypuByte("256", b));
  EXPECT_TRUE(PoprawnaLiczbaTypuWord("65535", w));
  EXPECT_FALSE(PoprawnaLiczbaTypuWord("x1", w));
  EXPECT_TRUE(PoprawnaLiczbaTypuLong("4294967295", l));
  EXPECT_EQ(l, 4294967295u);
  EXPECT_TRUE(PoprawnaLiczbaTypuBoolean("1", z));
  EXPECT_TRUE(z);
  EXPECT_FALSE(PoprawnaLiczbaTypuBoolean("2", z));
  uint32_t Cyfry = 0;
  uint8_t Miejsca = 0;
  // The point is dropped and the trailing zero kept: "4.3210" gives 43210 with 4 places.
  EXPECT_TRUE(PoprawnaLiczbaZmiennoprzecinkowa("4.3210", Cyfry, Miejsca, false));
  EXPECT_EQ(Cyfry, 43210u);
  EXPECT_EQ(Miejsca, 4);
}

TEST_F(OperacjeKasy, CallsLeaveTheirNumberInNumerBledu) {
  writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  writeFile("in", "#1\r\n#\r\n#\r\n");
  ASSERT_TRUE(zorpisim::SetRegister(126, 1));
  EXPECT_EQ(WywolajOdczyt(__ONrKasy, "in", "out1.txt"), 0);
  EXPECT_EQ(NumerBledu, 0);
  EXPECT_NE(readFile("out1.txt").find("$1"), std::string::npos);

  // The forced failure's 24 is both returned and left in NumerBledu.
  ASSERT_TRUE(zorpisim::FailNextCall(24, "__ZNrKasy"));
  EXPECT_EQ(WywolajZapis(__ZNrKasy, "out1.txt"), 24);
  EXPECT_EQ(NumerBledu, 24);
}
