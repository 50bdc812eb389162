// The goods load tells the lines the save writes back as they stand while it reads them, and
// compares the save's files whole only when one is not: files as the save wrote them ask nothing,
// and every shape of the three files that the save would change is named in the load's account.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "platform/codepage.h"
#include "platform/datacodepage.h"
#include "platform/loadaccount.h"
#include "platform/saverehearsal.h"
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

namespace {

// An export of the base in another encoding whose every line, as read, is the line the save
// writes: what a save does to it is the same account a whole comparison makes, its lines with
// letters written in 852's bytes, the question naming the first and counting the rest.
struct EksportBazy {
  const char* nazwa;
  std::string (*zmien)(const std::string& bajty852);
  const char* kodowanie;
};
void PrintTo(const EksportBazy& e, std::ostream* os) {
  *os << e.nazwa;
}

class GoodsEksportJakZapisTest : public GoodsTest,
                                 public ::testing::WithParamInterface<EksportBazy> {};

}  // namespace

TEST_P(GoodsEksportJakZapisTest, TheLoadsAccountIsTheWholeComparisons) {
  const EksportBazy& e = GetParam();
  for (uint16_t plu = 1; plu <= 12; ++plu)
    wstaw(towar(
        plu, PrzerobNapisNaLatin2(plu % 4 == 0 ? "KAWA " : "ŚLIWKI ŻÓŁTE ") + std::to_string(plu)));
  uint16_t ile = 0;
  ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
  writeFile("TOWARY.TXT", e.zmien(readFile("TOWARY.TXT")));
  const std::string eksport = readFile("TOWARY.TXT");
  BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
  ASSERT_EQ(laduj(), 0);
  boxes.clear();
  const std::optional<TLoadAccount> a = LoadAccountOf("TOWARY.TXT");
  ASSERT_TRUE(a && a->Compared);

  std::string zapis;
  {
    TSaveRehearsal proba;
    ASSERT_TRUE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
    zapis = proba.Written().begin()->second;
  }
  TSavedComparison calosc;
  ASSERT_TRUE(CompareSaveWithFile("TOWARY.TXT", zapis, nullptr, calosc));
  EXPECT_EQ(a->Coding, e.kodowanie);
  EXPECT_EQ(calosc.Coding, e.kodowanie);
  EXPECT_EQ(a->Changes, calosc.Changes);
  EXPECT_EQ(a->MoreLetterLines, calosc.MoreLetterLines);
  // Nine lines with letters: eight named, one counted.
  ASSERT_EQ(a->Changes.size(), 8u);
  EXPECT_EQ(a->MoreLetterLines, 1u);

  EXPECT_TRUE(PlikiBazyWatpliwe("TOWARY.TXT"));
  answers.push_back(IDNO);
  ASSERT_FALSE(ZapiszBazeTowarowaZPamieciDoPliku("TOWARY.TXT", ile));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("Zapis zmieni w pliku TOWARY.TXT 9 wiersz(y)"), std::string::npos)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("\ri 1 dalszych\r"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(readFile("TOWARY.TXT"), eksport);
}

INSTANTIATE_TEST_SUITE_P(
    Eksporty, GoodsEksportJakZapisTest,
    ::testing::Values(EksportBazy{"Windows1250",
                                  [](const std::string& b) { return Cp852To1250(b); },
                                  "Windows-1250"},
                      EksportBazy{"Utf8ZZnakiemKolejnosci",
                                  [](const std::string& b) {
                                    return "\xEF\xBB\xBF" +
                                           toQ(Cp852To1250(b)).toUtf8().toStdString();
                                  },
                                  "UTF-8"}),
    [](const auto& i) { return std::string(i.param.nazwa); });
