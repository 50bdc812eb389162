/*
 * Tests status reads through the simulated library. Each read writes a request file "in" whose
 * header names the register and whose records ask for data, then calls __PoSekwSt and parses
 * "out". A failure sets NumerBledu, shows one "Błąd" box with one beep, and leaves the exchange
 * files in place. The fixture clears TypINrKasy and NumerBledu and writes a KONFIG.TXT for
 * register 1 on COM1 at 9600 with timeout 5, so every test starts from the same configuration.
 */
#include "devicelink/statusy.h"

#include <gtest/gtest.h>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

class StatusyTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    TypINrKasy = {};
    NumerBledu = 0;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }

  // The request file as the library saw it on its last call.
  std::vector<std::string> ostatnieZadanie() {
    const auto calls = zorpisim::LoggedCalls();
    if (calls.empty()) return {};
    auto it = calls.back().files.find("in");
    return it == calls.back().files.end() ? std::vector<std::string>{} : it->second;
  }

  // An error path must show exactly one "Błąd" box with the given text and beep once.
  void pokazanyJedenBlad(const std::string& tekst) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Błąd");
    EXPECT_EQ(boxes[0].text, tekst);
    EXPECT_EQ(beeps(), 1);
  }
};

}  // namespace

// Each of the four records answers one status byte in order, so "3B 91 4B 20" lands in b1..b4. The
// program version bits of 0x3B are 0x30.
TEST_F(StatusyTest, StatusBytesComeFromFourRecordsOfRegisterOne) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("status", "3B 91 4B 20 00"));
  uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
  ASSERT_TRUE(OdczytajStatus(b1, b2, b3, b4));
  EXPECT_EQ(b1, 0x3B);
  EXPECT_EQ(b2, 0x91);
  EXPECT_EQ(b3, 0x4B);
  EXPECT_EQ(b4, 0x20);
  EXPECT_TRUE(b1 & BityStatusu::TrybFiskalny);
  EXPECT_EQ(b1 & BityStatusu::WersjaProgramu, 0x30);
  EXPECT_TRUE(b2 & BityStatusu::KasowanyCMOS);
  EXPECT_TRUE(b3 & BityStatusu::BrakPapieru);
  EXPECT_TRUE(b4 & BityStatusu::ZworaSerwisowa);
  EXPECT_TRUE(boxes.empty());

  // Register number 0 counts as the page's register 1, which is not taken for a told number.
  EXPECT_EQ(TypINrKasy[2], 0);
  EXPECT_EQ(ostatnieZadanie(),
            (std::vector<std::string>{"#1", "#", "#", "$0x9B\t1\t0\t0", "$0x94\t1\t0\t0",
                                      "$0x95\t1\t0\t0", "$0x96\t1\t0\t0"}));
  // A successful read deletes both exchange files.
  EXPECT_FALSE(FileExists("in"));
  EXPECT_FALSE(FileExists("out"));
}

// Numbers are given to the simulator in decimal: 4660 is 0x1234 and 2300 is 0x08FC. Two records,
// 0x66 and 0xD0, fetch the counter and the seven rates.
TEST_F(StatusyTest, ReceiptCounterAndTaxRates) {
  ASSERT_TRUE(zorpisim::SetRegisterValue("receipt", "4660"));  // 0x1234
  ASSERT_TRUE(zorpisim::SetRegisterValue("tax", "2300 800 500 0 16384 32768 7"));
  uint16_t n = 99, a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
  ASSERT_TRUE(OdczytajNumerParagonuIPodatki(n, a, b, c, d, e, f, g));
  EXPECT_EQ(n, 0x1234);
  EXPECT_EQ(a, 0x08FC);  // 23.00 %
  EXPECT_EQ(b, 800);
  EXPECT_EQ(c, 500);
  EXPECT_EQ(d, 0);
  EXPECT_EQ(e, 0x4000);  // exempt
  EXPECT_EQ(f, 0x8000);  // reserved
  EXPECT_EQ(g, 7);
  EXPECT_EQ(ostatnieZadanie(),
            (std::vector<std::string>{"#1", "#", "#", "$0x66\t3\t0\t0", "$0xD0\t15\t0\t0"}));
  EXPECT_FALSE(FileExists("out"));
}

// Type 140 answers the 0xF4 record. KartaObca is preset true to show that a read overwrites every
// field. Without a card, capacity and free space read 0, yet the block count 3 is kept.
TEST_F(StatusyTest, ElectronicCopyCardState) {
  ASSERT_TRUE(zorpisim::SetRegister(140, 1));
  struct Case {
    const char* ecopy;
    bool karta;
    uint32_t poj, wolne, zajete, bloki;
  };
  const Case cases[] = {
      {"1 2048 2000 2", true, 2048, 2000, 48, 2},
      {"1 512 512 0", true, 512, 512, 0, 0},
      {"0 2048 2000 3", false, 0, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ecopy);
    ASSERT_TRUE(zorpisim::SetRegisterValue("ecopy", c.ecopy));
    TStatusKopiiElektronicznej s;
    s.KartaObca = true;
    ASSERT_TRUE(OdczytajStatusKopiiElektronicznej(s));
    EXPECT_TRUE(s.DaneWazne);
    EXPECT_EQ(s.KartaWlozona, c.karta);
    EXPECT_EQ(s.KartaSformatowana, c.karta);
    EXPECT_EQ(s.DaneZweryfikowane, c.karta);
    EXPECT_FALSE(s.KartaObca);
    EXPECT_EQ(s.PojKarty, c.poj);
    EXPECT_EQ(s.WolneKarta, c.wolne);
    EXPECT_EQ(s.ZajeteKarta, c.zajete);
    EXPECT_EQ(s.IleBlokow, c.bloki);
  }
  EXPECT_EQ(ostatnieZadanie().back(), "$0xF4\t18\t0\t0");
  EXPECT_TRUE(boxes.empty());
}

// A failing call leaves the outputs untouched (b1 stays 7) and keeps "in" for inspection.
TEST_F(StatusyTest, LibraryErrorIsShownWithItsMessageAndFilesStay) {
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__PoSekwSt"));
  uint8_t b1 = 7, b2 = 7, b3 = 7, b4 = 7;
  EXPECT_FALSE(OdczytajStatus(b1, b2, b3, b4));
  EXPECT_EQ(NumerBledu, 21);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text, TekstNumeruBledu(21));
  EXPECT_EQ(b1, 7);
  EXPECT_TRUE(FileExists("in"));
}

// Register 7 has no line in KONFIG.TXT, so the library gives error 14; n is zeroed on failure, and
// the request header names #7.
TEST_F(StatusyTest, UnknownRegisterNumberGivesTheConfigurationMessage) {
  TypINrKasy[2] = 7;
  uint16_t n = 5, a, b, c, d, e, f, g;
  EXPECT_FALSE(OdczytajNumerParagonuIPodatki(n, a, b, c, d, e, f, g));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(NumerBledu, 14);
  pokazanyJedenBlad(
      "Brak skojarzenia w pliku konfiguracji\r(Numer kasy w pliku wejściowym różny od\r  numeru "
      "kasy w pliku konfiguracji)  ");
  EXPECT_EQ(ostatnieZadanie().at(0), "#7");
}

// With no answer file the read fails with error 6 and the state stays marked invalid.
TEST_F(StatusyTest, MissingAnswerFileIsReported) {
  ASSERT_TRUE(zorpisim::FailNextCall(0, "__PoSekwSt"));  // succeeds without an answer
  TStatusKopiiElektronicznej s;
  EXPECT_FALSE(OdczytajStatusKopiiElektronicznej(s));
  EXPECT_FALSE(s.DaneWazne);
  EXPECT_EQ(NumerBledu, 6);
  pokazanyJedenBlad(
      "nie można otworzyć pliku wejściowego (brak pliku lub plik otwarty przez inny program)");
}

// Each malformed answer is written to "out" before the call. The library call then succeeds
// without writing an answer, so this file is the one parsed. Every case must end in format error
// 11 with both files kept.
TEST_F(StatusyTest, MalformedAnswersAreFormatErrors) {
  const char* odpowiedzi[] = {
      "#1\r\n#\r\n#\r\n$0x9B\t1\t0\t0\t0\t1\t33\r\n",                    // lines missing
      "#1\r\n#\r\n#\r\n$0x9B\t1\t0\t0\t0\t1\r\n$a\r\n$b\r\n$c\r\n",      // no field 7
      "#1\r\n#\r\n#\r\n$0x9B\t1\t0\t0\t0\t1\tZZ\r\n$a\r\n$b\r\n$c\r\n",  // not hexadecimal
      "$0x9B\t1\t0\t0\t0\t1\t33\r\n",                                    // no header
  };
  for (const char* o : odpowiedzi) {
    SCOPED_TRACE(o);
    boxes.clear();
    writeFile("out", o);
    ASSERT_TRUE(zorpisim::FailNextCall(0, "__PoSekwSt"));
    uint8_t b1, b2, b3, b4;
    EXPECT_FALSE(OdczytajStatus(b1, b2, b3, b4));
    EXPECT_EQ(NumerBledu, 11);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "niepoprawny format pliku wejściowego");
    EXPECT_TRUE(FileExists("in"));
    EXPECT_TRUE(FileExists("out"));
  }
}
