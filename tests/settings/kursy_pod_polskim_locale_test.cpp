// The rates' file under a Polish desktop's locale, whose C library reads "4.25" as 4: the rates
// read, show with the program's own separator and are saved back unchanged.
#include <string>

#include "gridbase/FloatSpinEdit.h"
#include "settings/ustawieniakestrnowa_waluty.h"
#include "tests/settings/ustawienia_support.h"
#include "tests/support/polishlocale.h"

namespace {

using KursyPodPolskimLocale = UstawieniaTest;

// A Polish desktop gives the C library "," as its decimal point; the file keeps its ".", and the
// window shows the program's own separator.
TEST_F(KursyPodPolskimLocale, RatesReadAndSaveTheSame) {
  PolishCLocale Polski;
  if (!Polski.Made()) GTEST_SKIP() << PolishCLocale::Missing;
  std::string Plik = "#1\r\n#\r\n#\r\n";
  const char* Kursy[] = {"4.25", "0.0000001", "12345.5", "1", "0", "99999999", "0.3", "7.125"};
  const char* Widac[] = {"4,25", "1E-7", "12345,5", "1", "0", "99999999", "0,3", "7,125"};
  for (int i = 1; i <= 8; ++i)
    Plik += "$" + std::to_string(i) + "\t" + Kursy[i - 1] + "\tW0" + std::to_string(i) + "\r\n";
  writeFile("waluta.txt", Plik);
  PokazOknoWaluta("waluta.txt");
  EXPECT_TRUE(boxes.empty());
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(okno->FSE[i]->Text(), Widac[i - 1]) << i;
  ASSERT_TRUE(ZapiszWaluty("waluta.txt"));
  EXPECT_EQ(readFile("waluta.txt"), Plik);
}

}  // namespace
