// The erase run against the simulated register: every row it offers cleared, the records the
// request file carries for the sets without an erase of their own, and the link erase.
#include <algorithm>

#include "devicelink/D2BCKonw.h"
#include "devicelink/s_komunik.h"
#include "tests/mainwindow/wymiana_support.h"
#include "tests/zorpi/zorpi_test_util.h"

namespace {

// The request file as the named call got it.
std::vector<std::string> ZadanieWywolania(const std::string& funkcja) {
  // Scans the call log from its start and returns the "in" file of the first call with this name
  // that carried one. When no such call was logged, it returns a single marker line naming the
  // function, so an EXPECT_EQ against an expected request fails with a readable difference instead
  // of comparing two empty vectors.
  for (const auto& c : zorpisim::LoggedCalls())
    if (c.function == funkcja) {
      auto it = c.files.find("in");
      if (it != c.files.end()) return it->second;
    }
  return {"<brak wywołania " + funkcja + ">"};
}

// Builds records numbered od to doN inclusive, each as "$n<TAB>wartosc". Rekordy(1, 3, "x") gives
// "$1\tx", "$2\tx", "$3\tx", and when od is above doN the result is empty.
std::vector<std::string> Rekordy(int od, int doN, const std::string& wartosc) {
  std::vector<std::string> l;
  for (int n = od; n <= doN; ++n) l.push_back("$" + std::to_string(n) + "\t" + wartosc);
  return l;
}

}  // namespace

class KasowanieTest : public WymianaTest {
 protected:
  void SetUp() override {
    WymianaTest::SetUp();
    // This is set after the base SetUp so it overrides that setup. The scale request then carries
    // records 1 to 4, which the twaga and __ZTWaga expectations below count on.
    MaksymalnaIloscPLUWKasie = 4;  // a short scale request
  }
};

TEST_F(KasowanieTest, EveryRowItOffersIsCleared) {
  ASSERT_TRUE(zorpisim::StoreLines("towary", {GoodsLine(1, "A"), GoodsLine(3, "C")}));
  ASSERT_TRUE(zorpisim::StoreLines("grupa", {"$1\tNABIAŁ"}));
  ASSERT_TRUE(zorpisim::StoreLines("jednost", {"$1\tszt.", "$2\tkg"}));
  ASSERT_TRUE(zorpisim::StoreLines("plat", {"$1\tGOTÓWKA"}));
  ASSERT_TRUE(zorpisim::StoreLines("xeqklaw", {"$1\t65", "$2\t66", "$58\t67"}));
  ASSERT_TRUE(zorpisim::StoreLines("wiaz", {"$1\t2", "$3\t4"}));
  ASSERT_TRUE(zorpisim::StoreLines("twaga", {"$1\t2", "$3\t4"}));
  ASSERT_TRUE(zorpisim::StoreLines("barkod", {"$1\t5900000000001"}));
  ASSERT_TRUE(zorpisim::StoreLines("waluta", {"$1\tEUR"}));
  // A file holding only the header, so the end of the test can show the erase left its bytes
  // alone.
  writeFile("BARKOD.TXT", PlikDanych({}));
  for (int i = 1; i <= TOknoGlowne::IloscWierszyDanych; ++i) W->Check(i)->setCheckedProp(true);
  answers = {IDNO};  // do not skip the scale assignments
  uruchom(Kasowanie);

  // Only two boxes are allowed, the scale question and the summary. An error box from any row
  // would raise the count, and the message prints every text.
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].text,
            "Kasowanie przypisań towarów do wag jest operacją długotrwałą.\r"
            "        Wykryto, że system wag Gorlo jest nieużywany.\r\r"
            "                    Czy pominąć to kasowanie?");
  EXPECT_EQ(boxes[1].text,
            "Zakończono kasowanie danych (wszystkie wybrane dane zostały skasowane)");
  EXPECT_TRUE(zorpisim::StoredLines("towary").empty());
  EXPECT_TRUE(zorpisim::StoredLines("grupa").empty());
  // Units and payments are not emptied but overwritten with blank records: 16 units of four spaces
  // and 3 payments of 13 spaces, the same records the request test below expects.
  EXPECT_EQ(zorpisim::StoredLines("jednost"), Rekordy(1, 16, "    "));
  EXPECT_EQ(zorpisim::StoredLines("plat"), Rekordy(1, 3, std::string(13, ' ')));
  // Only $2 survives. The key-definition request checked in KeyRequestsOfBothKinds lists 1, 3 and
  // 58 but leaves out 2.
  EXPECT_EQ(zorpisim::StoredLines("xeqklaw"), std::vector<std::string>{"$2\t66"});
  EXPECT_TRUE(zorpisim::StoredLines("wiaz").empty());
  // Scale assignments are reset to 1 for PLUs 1 to 4, the capacity set in SetUp, whatever the two
  // stored goods were.
  EXPECT_EQ(zorpisim::StoredLines("twaga"), Rekordy(1, 4, "1"));
  EXPECT_TRUE(zorpisim::StoredLines("barkod").empty());
  EXPECT_TRUE(zorpisim::StoredLines("waluta").empty());
  // These are the rows whose sets were filled above: goods, groups, units, payments, keys, links,
  // barcodes, scale and currencies.
  for (int i : {1, 2, 3, 4, 5, 6, 14, 15, 19}) {
    SCOPED_TRACE(W->Check(i)->Name());
    EXPECT_EQ(W->Pasek(i)->Progress(), W->Pasek(i)->MaxValue());
  }
  EXPECT_EQ(W->PasekTowary->MaxValue(), 3);  // the register's highest PLU
  // The scale assignments come before the additional barcodes; no data file is touched.
  const auto f = wywolania();
  EXPECT_LT(std::find(f.begin(), f.end(), "__ZTWaga"), std::find(f.begin(), f.end(), "__KDBarMax"));
  // BARKOD.TXT keeps only the header written before the run, and TOWARY.TXT is never created.
  EXPECT_EQ(linie("BARKOD.TXT"), (std::vector<std::string>{"#1", "#", "#"}));
  EXPECT_FALSE(FileExists("TOWARY.TXT"));
  kontrolkiOddane();
}

// Rows 3, 4 and 15 are erased through the named calls, each getting blank records under the three
// header lines; the counts match the records left in the register by the previous test.
TEST_F(KasowanieTest, RequestFilesOfTheRecordErases) {
  tylko({3, 4, 15});
  answers = {IDNO};
  uruchom(Kasowanie);
  // Prepends the header every request file starts with. It takes the vector by value, so each call
  // works on its own copy.
  auto zNaglowkiem = [](std::vector<std::string> r) {
    r.insert(r.begin(), {"#1", "#", "#"});
    return r;
  };
  EXPECT_EQ(ZadanieWywolania("__ZJednost"), zNaglowkiem(Rekordy(1, 16, "    ")));
  EXPECT_EQ(ZadanieWywolania("__ZPlat"), zNaglowkiem(Rekordy(1, 3, std::string(13, ' '))));
  EXPECT_EQ(ZadanieWywolania("__ZTWaga"), zNaglowkiem(Rekordy(1, 4, "1")));
}

TEST_F(KasowanieTest, KeyRequestsOfBothKinds) {
  tylko({5});
  uruchom(Kasowanie);
  // The request covers every key from 1 to 255 except 2, 4, 6, 14 to 25, 46 and 48 to 57, and sets
  // each listed key to 0.
  std::vector<std::string> definicje = {"#1", "#", "#"};
  for (int n : {1, 3, 5, 7, 8, 9, 10, 11, 12, 13})
    definicje.push_back("$" + std::to_string(n) + "\t0");
  for (int n = 26; n <= 45; ++n) definicje.push_back("$" + std::to_string(n) + "\t0");
  definicje.push_back("$47\t0");
  for (int n = 58; n <= 255; ++n) definicje.push_back("$" + std::to_string(n) + "\t0");
  EXPECT_EQ(ZadanieWywolania("__KDefKMax"), definicje);

  // A newer register outside the key-definition erase set erases its keys by character.
  ASSERT_TRUE(zorpisim::SetRegister(134, 1));
  // Reconnecting makes the program learn the new register type; the assertion guards that the
  // request below comes from that type.
  polacz();
  ASSERT_EQ(TypINrKasy[1], 134);
  tylko({5});
  uruchom(Kasowanie);
  const auto znaki = ZadanieWywolania("__KKlawisz");
  // Header plus 223 records, one per character from '!' to char 255 (33 to 255 inclusive), as the
  // first and last records show.
  ASSERT_EQ(znaki.size(), 3u + 223u);
  EXPECT_EQ(znaki[3], "$!\t0000");
  EXPECT_EQ(znaki.back(), std::string("$") + static_cast<char>(255) + "\t0000");
  EXPECT_FALSE(wywolano("__KDefKMax"));
}

// With zero capacity Rekordy(1, 0, ...) is empty, so the request is only the three header lines.
TEST_F(KasowanieTest, WithoutCapacityTheScaleRequestHoldsOnlyItsHeader) {
  MaksymalnaIloscPLUWKasie = 0;
  tylko({15});
  answers = {IDNO};
  uruchom(Kasowanie);
  EXPECT_EQ(ZadanieWywolania("__ZTWaga"), (std::vector<std::string>{"#1", "#", "#"}));
}

// With payments and links both ticked, the link read's request must hold the header alone, with no
// payment records mixed in.
TEST_F(KasowanieTest, TheLinkReadGetsAPlainRequestAndAFailedOneErasesNothing) {
  ASSERT_TRUE(zorpisim::StoreLines("wiaz", {"$1\t2"}));
  tylko({4, 6});
  uruchom(Kasowanie);
  // The payments' records stay out of the link read.
  EXPECT_EQ(ZadanieWywolania("__OWiaz"), (std::vector<std::string>{"#01", "#", "#"}));
  EXPECT_TRUE(zorpisim::StoredLines("wiaz").empty());

  // A link read that fails must stop the link erase: the stored link stays, the bar stays at 0,
  // and the summary reports an incomplete erase.
  ASSERT_TRUE(zorpisim::StoreLines("wiaz", {"$1\t2"}));
  // The log and boxes are cleared so that wywolano and the last box reflect only this second run.
  zorpisim::ClearCallLog();
  boxes.clear();
  tylko({6});
  ASSERT_TRUE(zorpisim::FailNextCall(12, "__OWiaz"));
  uruchom(Kasowanie);
  EXPECT_FALSE(wywolano("__KWiaz"));
  EXPECT_EQ(zorpisim::StoredLines("wiaz"), std::vector<std::string>{"$1\t2"});
  EXPECT_EQ(W->PasekWiaz->Progress(), 0);
  EXPECT_EQ(boxTexts().back(),
            "Zakończono kasowanie danych (nie wszystkie wybrane dane zostały skasowane)");
}

TEST_F(KasowanieTest, TheCashierRowIsHiddenForAnEraseAndNeverRuns) {
  // Currencies are asked for together with cashiers to show that only the cashier row is skipped
  // while the run still goes on.
  tylko({17, 19});
  uruchom(Kasowanie);
  EXPECT_FALSE(W->CheckKasjerzy->Visible());
  EXPECT_FALSE(wywolano("__KKasjer"));
  EXPECT_TRUE(wywolano("__KWaluta"));
}

// An erase hands the register no line of a file: a Ctrl-Z in the barcodes file is no reason to
// ask, and the barcodes go.
TEST_F(KasowanieTest, TheBarcodeEraseAsksNothingOfAFileCutByACtrlZ) {
  ASSERT_TRUE(zorpisim::StoreLines("barkod", {"$1\t5900000000001"}));
  // For a write, the Ctrl-Z line would cut the file. An erase sends no file lines, so it must
  // neither ask about the line nor rewrite the file, whose bytes are compared at the end.
  const std::string barkody = PlikDanych({"$1\t5900000000001", "\x1A", "$2\t5900000000002"});
  writeFile("BARKOD.TXT", barkody);
  tylko({14});
  uruchom(Kasowanie);
  ASSERT_EQ(boxTexts(),
            std::vector<std::string>{
                "Zakończono kasowanie danych (wszystkie wybrane dane zostały skasowane)"});
  EXPECT_TRUE(wywolano("__KDBarMax"));
  EXPECT_TRUE(zorpisim::StoredLines("barkod").empty());
  EXPECT_EQ(readFile("BARKOD.TXT"), barkody);
}
