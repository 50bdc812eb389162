// Error boxes for what the simulated register answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include "devicelink/s_nrblad.h"
#include "tests/support/bounded.h"
#include "tests/zorpi/zorpi_test_util.h"
#include "zorpi/simcontrol.h"

using NrBleduKasaTest = ZorpiTest;

TEST_F(NrBleduKasaTest, RegisterMissingFromKonfigGives14AndItsMessage) {
  // The request names register 7. The call must come back with the number of
  // BrakSkojarzeniaWPlikuKonfiguracji, and the box shows that kind's full text.
  writeFile("in", Lines({"#7", "#", "#"}));
  NumerBledu = Call(__OGrupa, "in", "grupa.txt");
  ASSERT_EQ(NumerBledu, WartoscNumeruBledu(BrakSkojarzeniaWPlikuKonfiguracji));
  ObslugaNumeruBledu("in", "grupa.txt", true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_EQ(boxes[0].text,
            "Brak skojarzenia w pliku konfiguracji\r(Numer kasy w pliku wejściowym różny od\r"
            "  numeru kasy w pliku konfiguracji)  ");
}

TEST_F(NrBleduKasaTest, InjectedExtendedErrorShowsItsOwnText) {
  ASSERT_TRUE(zorpisim::FailNextCall(234, "", {{11, "$6C05"}}));
  NumerBledu = Call(__ZWiad, "wiad.txt");
  ASSERT_EQ(NumerBledu, 234);
  ObslugaNumeruBledu("wiad.txt", "", false);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Brak miejsca na nową wiadomość");
}

TEST_F(NrBleduKasaTest, DuplicateGoodsNameNamesBothPluNumbersAndTheStopLine) {
  writeFile("towary.txt", Lines({"#1", "#", "#", GoodsLine(1234, "CUKIER")}));
  // The first load puts CUKIER in the base as 1234, so the second file's CUKIER as 7 clashes with
  // it.
  ASSERT_EQ(0, Call(__ZTowar, "towary.txt"));
  writeFile("towary.txt", Lines({"#1", "#", "#", GoodsLine(6, "SOL"), GoodsLine(7, "CUKIER")}));
  NumerBledu = Call(__ZTowar, "towary.txt");
  ASSERT_EQ(NumerBledu, WartoscNumeruBledu(WprowadzanaNazwaIstniejeJuzWBazie));
  ObslugaNumeruBledu("towary.txt", "", true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Towar numer 00007 i towar numer 01234 mają tą samą nazwę.\r\r"
            "Zatrzymano przetwarzania na 5 linii pliku towary.txt");
}

TEST_F(NrBleduKasaTest, LinkErrorsMakeTheLibraryReopenThePort) {
  for (uint16_t n : {20, 21, 22, 23, 24}) {
    // Cleared for each number, so only that number's calls are collected.
    zorpisim::ClearCallLog();
    NumerBledu = n;
    ObslugaNumeruBledu("", "", false);
    std::vector<std::string> przelaczenia;
    for (const auto& c : zorpisim::LoggedCalls())
      if (c.function == "_UstawieniePozostawiacOtwartyPortSzeregowy")
        przelaczenia.push_back(c.args.empty() ? "" : c.args[0]);
    // Only 20, 21 and 23 switch the keep-open setting off and then on; 22 and 24 leave it alone.
    const std::vector<std::string> oczekiwane = n == 20 || n == 21 || n == 23
                                                    ? std::vector<std::string>{"false", "true"}
                                                    : std::vector<std::string>{};
    EXPECT_EQ(przelaczenia, oczekiwane) << n;
  }
}

// Another process holding the library's own lock: the call is busy at once, as a port another
// program holds, and the box says so as for any device error.
TEST_F(NrBleduKasaTest, ABusyLibraryAnswersAtOnceWithThePortMessage) {
  std::string answer;
  {
    // The lock is held until the block ends, so it is free again before the box is shown.
    HeldControlLock other;
    ASSERT_TRUE(other.held());
    // The call runs under a 256 MiB memory bound, and its result comes back as text.
    answer = RunWithMemoryBound(256u << 20, [] {
      ::alarm(10);  // a call that waits ends here instead of hanging the suite
      return std::to_string(Call(__OGrupa, "in", "grupa.txt"));
    });
  }
  ASSERT_EQ(answer, "62");
  NumerBledu = 62;
  ObslugaNumeruBledu("in", "grupa.txt", true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Błąd");
  EXPECT_NE(boxes[0].text.find("port używany przez inną aplikację"), std::string::npos);
}
