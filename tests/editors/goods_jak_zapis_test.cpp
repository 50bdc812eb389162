// The goods load tells the lines the save writes back as they stand while it reads them, and
// compares the save's files whole only when one is not: files as the save wrote them ask nothing,
// and every shape of the three files that the save would change is named in the load's account.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/loadaccount.h"
#include "tests/editors/goods_support.h"

namespace {

struct KsztaltBazy {
  const char* nazwa;
  const char* plik;
  std::string (*zmien)(const std::string& bajty);
  std::size_t wiersz;  // the line the account names; 0: the save writes every line back
};
void PrintTo(const KsztaltBazy& k, std::ostream* os) {
  *os << k.nazwa;
}

// The line of the PLU (the header holds three lines, the goods 1-4 follow in order).
std::string LiniaTowaruPLU(const std::string& bajty, int plu) {
  const std::string klucz = "$0000" + std::to_string(plu) + "\t";
  const std::size_t od = bajty.find(klucz);
  return bajty.substr(od, bajty.find("\r\n", od) + 2 - od);
}

const std::vector<KsztaltBazy> kKsztaltyBazyJakZapis = {
    {"AsSaved", "TOWARY.TXT", [](const std::string& b) { return b; }, 0},
    {"GoodsLineTwice", "TOWARY.TXT", [](const std::string& b) { return b + LiniaTowaruPLU(b, 2); },
     8},
    {"GoodsExtraField", "TOWARY.TXT",
     [](const std::string& b) {
       std::string l = LiniaTowaruPLU(b, 3);
       std::string z = b;
       return z.replace(z.find(l), l.size(), l.substr(0, l.size() - 2) + "\tUWAGA\r\n");
     },
     6},
    {"GoodsNameTrimmed", "TOWARY.TXT",
     [](const std::string& b) {
       std::string z = b;
       const std::size_t nazwa = z.find("TOWAR 1") + 7;
       return z.erase(nazwa, z.find('\t', nazwa) - nazwa);
     },
     0},
    {"LinkToNoGoods", "wiaz.txt", [](const std::string& b) { return b + "$00009\t00001\r\n"; }, 5},
    {"LinkTwice", "wiaz.txt", [](const std::string& b) { return b + "$00002\t00001\r\n"; }, 5},
    {"LinkUnpadded", "wiaz.txt",
     [](const std::string&) { return std::string("#1\r\n#\r\n#\r\n$2\t1\r\n"); }, 4},
    {"OtherWeight", "twaga.txt",
     [](const std::string& b) {
       std::string z = b;
       return z.replace(z.find("$00003\t00001"), 12, "$00003\t00004");
     },
     6},
    {"WeightExtraField", "twaga.txt",
     [](const std::string& b) { return b + "$00001\t00001\tX\r\n"; }, 8},
    {"WeightTwice", "twaga.txt", [](const std::string& b) { return b + "$00004\t00001\r\n"; }, 8},
};

class GoodsJakZapisTest : public GoodsTest, public ::testing::WithParamInterface<KsztaltBazy> {};

}  // namespace

TEST_P(GoodsJakZapisTest, EveryLineTheSaveChangesIsNamedAndNoOther) {
  const KsztaltBazy& k = GetParam();
  for (uint16_t plu = 1; plu <= 4; ++plu) wstaw(towar(plu, "TOWAR " + std::to_string(plu)));
  BazaTowarowaWPamieci1[2].PLUTowaruZwiazanego = 1;
  uint16_t ile = 0;
  ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
  writeFile(k.plik, k.zmien(readFile(k.plik)));
  BazaTowarowaWPamieci1.fill(PojedynczyTowar{});

  laduj();

  for (const char* plik : {"TOWARY.TXT", "wiaz.txt", "twaga.txt"}) {
    SCOPED_TRACE(plik);
    const std::optional<TLoadAccount> a = LoadAccountOf(plik);
    if (k.wiersz == 0 || std::string(plik) != k.plik) {
      EXPECT_TRUE(!a || (a->Skipped == 0 && a->Substituted == 0 && a->Changes.empty()));
      continue;
    }
    ASSERT_TRUE(a && a->Compared);
    ASSERT_EQ(a->Changes.size(), 1u);
    EXPECT_EQ(a->Changes[0].Line, k.wiersz);
  }
}

INSTANTIATE_TEST_SUITE_P(Ksztalty, GoodsJakZapisTest, ::testing::ValuesIn(kKsztaltyBazyJakZapis),
                         [](const auto& i) { return std::string(i.param.nazwa); });
