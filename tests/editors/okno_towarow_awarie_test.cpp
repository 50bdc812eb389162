// The goods window's transfers when the register or the disk fails: the user's files stay as
// they were, byte for byte.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "devicelink/s_nrblad.h"
#include "platform/fileutils.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace {
const char* const kPliki[] = {"TOWARY.TXT", "wiaz.txt", "kwiaz.txt", "twaga.txt"};

class GoodsFailureTest : public GoodsTransferTest {
 protected:
  void SetUp() override {
    GoodsTransferTest::SetUp();
    ASSERT_TRUE(zorpisim::SetRegister(103, 1));
    writeFile("TOWARY.TXT", "#1\r\n#\r\n#\r\n$00001\tSTARY TOWAR\r\n");
    writeFile("wiaz.txt", "#1\r\n#\r\n#\r\n$00004\t00009\r\n$00005\t00001\r\n");
    writeFile("kwiaz.txt", "#1\r\n#\r\n#\r\n$00006\t00000\r\n");
    writeFile("twaga.txt", "#1\r\n#\r\n#\r\n$00004\t00002\r\n$00005\t00003\r\n");
    przed = pliki();
  }
  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> m;
    for (const char* p : kPliki) m[p] = FileExists(p) ? readFile(p) : "<brak>";
    return m;
  }
  std::map<std::string, std::string> przed;
};

TEST_F(GoodsFailureTest, NothingMarkedLeavesTheSideFiles) {
  okno->bModDoKasyClick(nullptr);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie zaznaczono żadnych towarów"});
  EXPECT_EQ(pliki(), przed);
}

TEST_F(GoodsFailureTest, AFailedSaveKeepsTheWindowOpenWithItsGoods) {
  std::filesystem::create_directory("TOWARY.TX_");
  slot(7) = towar(7, "NOWY TOWAR");
  okno->WypelnijStringGridTowarami(1, 26);
  DaneWOkienkuBylyModyfikowane = true;
  answers = {IDYES, IDYES};  // save? overwrite?
  okno->Show();
  okno->Close();
  EXPECT_TRUE(okno->isVisible());
  EXPECT_EQ(boxTexts().back(), "Nie można utworzyć kopii zapasowej pliku TOWARY.TXT.");
  EXPECT_EQ(slot(7).PLU, 7);
  EXPECT_EQ(cell(K::kNazwa, 7).substr(0, 10), "NOWY TOWAR");
  EXPECT_TRUE(okno->bZapiszBaze->isEnabled());
  EXPECT_EQ(pliki(), przed);

  // Asked again, the user may still leave without saving.
  answers = {IDNO};
  okno->Close();
  EXPECT_FALSE(okno->isVisible());
}

// While it lives, no file the process writes grows past the limit: a disk that fills part-way.
class LimitRozmiaruPliku {
 public:
  explicit LimitRozmiaruPliku(rlim_t Bajtow) {
    sygnal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &stary_);
    rlimit r = stary_;
    r.rlim_cur = Bajtow;
    ok_ = setrlimit(RLIMIT_FSIZE, &r) == 0;
  }
  ~LimitRozmiaruPliku() {
    setrlimit(RLIMIT_FSIZE, &stary_);
    std::signal(SIGXFSZ, sygnal_);
  }
  LimitRozmiaruPliku(const LimitRozmiaruPliku&) = delete;
  LimitRozmiaruPliku& operator=(const LimitRozmiaruPliku&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit stary_{};
  void (*sygnal_)(int) = nullptr;
  bool ok_ = false;
};

// The register took the marked items, then the disk fills while the whole base goes to
// TOWARY.TXT: the side files, cut to the marked items for sending, come back as they were.
TEST_F(GoodsFailureTest, ASaveThatFailsAfterTheWritePutsTheSideFilesBack) {
  for (bool czesciowy : {false, true}) {
    SCOPED_TRACE(czesciowy ? "partial write" : "full write");
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    for (int p = 10; p < 1500; ++p)
      slot(p) = towar(static_cast<uint16_t>(p), "TOWAR O DLUGIEJ NAZWIE");
    oznaczone({{1, "MLEKO"}, {2, "CHLEB"}});
    slot(2).PLUTowaruZwiazanego = 1;
    boxes.clear();
    {
      LimitRozmiaruPliku Limit(64 * 1024);
      ASSERT_TRUE(Limit.ok());
      (czesciowy ? okno->bModDoKasyCzesciowo : okno->bModDoKasy)->Click();
    }
    EXPECT_EQ(zorpisim::StoredLines("towary").size(), 2u);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie można zapisać pliku TOWARY.TXT."});
    EXPECT_EQ(pliki(), przed);
    EXPECT_TRUE(DaneTowarowBylyModyfikowane);
    EXPECT_TRUE(okno->bModDoKasy->isEnabled());
  }
}

// A delete whose base cannot be saved, because the disk fills or the register refuses the erase:
// the register keeps its goods, the files and their backups keep their bytes, no folder entry is
// left behind and nothing is said deleted.
TEST_F(GoodsFailureTest, ADeleteThatCannotBeSavedLeavesTheRegisterAndTheFiles) {
  struct PrzypadekKasowania {
    const char* nazwa;
    bool pelnyDysk;
    const char* komunikat;
  };
  const PrzypadekKasowania przypadki[] = {
      {"disk fills", true, "Nie można zapisać pliku TOWARY.TXT."},
      {"register refuses", false, nullptr},
  };
  for (const PrzypadekKasowania& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    BazaTowarowaWPamieci1.fill(PojedynczyTowar{});
    for (int plu = 10; plu < 1500; ++plu)
      slot(plu) = towar(static_cast<uint16_t>(plu), "TOWAR O DLUGIEJ NAZWIE");
    oznaczone({{1, "MLEKO"}, {2, "CHLEB"}});
    slot(2).PLUTowaruZwiazanego = 1;
    for (int plu : {1, 2}) {
      slot(plu).Modyfikowany = false;
      slot(plu).DoSkasowania = true;
    }
    okno->WypelnijStringGridTowarami(1, 26);
    std::vector<std::string> wKasie;
    for (int plu : {1, 2, 10}) {
      std::string linia;
      DopiszLinieTowaru(linia, slot(plu), false);
      wKasie.push_back(linia.substr(0, linia.size() - 2));
    }
    ASSERT_TRUE(zorpisim::StoreLines("towary", wKasie));
    writeFile("TOWARY.TX_", "starsza kopia\r\n");
    const auto wpisy = EntriesOf(".");
    boxes.clear();
    if (p.pelnyDysk) {
      LimitRozmiaruPliku Limit(64 * 1024);
      ASSERT_TRUE(Limit.ok());
      okno->bKasujTowary->Click();
    } else {
      ASSERT_TRUE(zorpisim::FailNextCall(20, "__KTowar"));
      okno->bKasujTowary->Click();
    }
    EXPECT_EQ(zorpisim::StoredLines("towary"), wKasie);
    EXPECT_EQ(pliki(), przed);
    ASSERT_FALSE(boxes.empty());
    if (p.komunikat) {
      EXPECT_EQ(boxTexts(), std::vector<std::string>{p.komunikat});
      EXPECT_EQ(readFile("TOWARY.TX_"), "starsza kopia\r\n");
    }
    // Only the program's own records of the run are new: no file of the set is left.
    for (const auto& [nazwa, wpis] : EntriesOf(".")) {
      static const std::set<std::string> kZapisyPrzebiegu = {
          "ECRTBUF.TXT", "raport.txt", "typ.out", "article.clr", "wiaz.tx_", "twaga.tx_"};
      if (!wpisy.count(nazwa)) {
        EXPECT_TRUE(kZapisyPrzebiegu.count(nazwa)) << nazwa;
      }
    }
    for (const std::string& t : boxTexts()) EXPECT_EQ(t.find("Skasowano"), std::string::npos) << t;
    EXPECT_EQ(slot(1).PLU, 1);
    EXPECT_EQ(cell(K::kNazwa, 1).substr(0, 5), "MLEKO");
    EXPECT_TRUE(okno->bKasujTowary->isEnabled());
  }
}

// The user keeps the links file, through a link, in a folder where no file can be made, so the
// cut of the write fails and so does putting its bytes back: the link and its file stay as they
// were, never swapped for the backup copy.
TEST_F(GoodsFailureTest, ASideFileThatCannotBePutBackKeepsItsLink) {
  ASSERT_TRUE(CreateDir("zamrozony"));
  writeFile("zamrozony/wiaz.txt", przed["wiaz.txt"]);
  ASSERT_TRUE(DeleteFile("wiaz.txt"));
  ASSERT_EQ(::symlink("zamrozony/wiaz.txt", "wiaz.txt"), 0);
  oznaczone({{1, "MLEKO"}, {2, "CHLEB"}});
  slot(2).PLUTowaruZwiazanego = 1;
  {
    FrozenDir zamrozony("zamrozony");
    ASSERT_TRUE(zamrozony.ok());
    okno->bModDoKasy->Click();
  }
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie można zapisać pliku wiaz.txt."});
  EXPECT_TRUE(std::filesystem::is_symlink("wiaz.txt"));
  EXPECT_EQ(readFile("zamrozony/wiaz.txt"), przed["wiaz.txt"]);
  EXPECT_EQ(pliki(), przed);
  EXPECT_TRUE(zorpisim::StoredLines("towary").empty());
}

// A side file that is there but cannot be read could not be put back: the write stops before it
// cuts any file or sends anything.
TEST_F(GoodsFailureTest, AnUnreadableSideFileStopsTheWriteBeforeAnyChange) {
  ASSERT_TRUE(DeleteFile("kwiaz.txt"));
  ASSERT_EQ(::symlink("/proc/self/mem", "kwiaz.txt"), 0);
  std::string bajty;
  ASSERT_TRUE(FileExists("kwiaz.txt"));
  ASSERT_FALSE(ReadFileBytes("kwiaz.txt", bajty));
  oznaczone({{1, "MLEKO"}, {2, "CHLEB"}});
  slot(2).PLUTowaruZwiazanego = 1;
  okno->bModDoKasy->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Nie można odczytać pliku kwiaz.txt."});
  ASSERT_TRUE(DeleteFile("kwiaz.txt"));
  przed.erase("kwiaz.txt");
  std::map<std::string, std::string> po = pliki();
  po.erase("kwiaz.txt");
  EXPECT_EQ(po, przed);
  EXPECT_TRUE(zorpisim::StoredLines("towary").empty());
  for (const auto& c : zorpisim::LoggedCalls()) EXPECT_NE(c.function, "__ZWiaz");
}

enum class Przebieg { ZapisPelny, ZapisCzesciowy, Kasowanie };

struct Awaria {
  Przebieg przebieg;
  const char* funkcja;
  int blad;
};

std::string Nazwa(const Awaria& a) {
  static const char* const przebiegi[] = {"FullWrite", "PartialWrite", "Delete"};
  return std::string(przebiegi[static_cast<int>(a.przebieg)]) + "_" + std::string(a.funkcja + 2) +
         "_" + std::to_string(a.blad);
}
void PrintTo(const Awaria& a, std::ostream* os) {
  *os << Nazwa(a);
}
std::string NazwaAwarii(const ::testing::TestParamInfo<Awaria>& i) {
  return Nazwa(i.param);
}

std::vector<Awaria> Awarie() {
  const std::pair<Przebieg, std::vector<const char*>> wywolania[] = {
      {Przebieg::ZapisPelny,
       {"__OTypUrz", "__PoSekwSt", "__ZWiaz", "__KWiaz", "__ZTWaga", "__ZBPTowar"}},
      {Przebieg::ZapisCzesciowy, {"__ZWiaz", "__KWiaz", "__OTypUrz", "__ZTWaga", "__ZCTowar"}},
      {Przebieg::Kasowanie, {"__OTypUrz", "__PoSekwSt", "__KTowar"}},
  };
  std::vector<Awaria> a;
  for (const auto& [p, funkcje] : wywolania)
    for (const char* f : funkcje)
      for (int b : {6, 11, 20, 21, 103, 222}) a.push_back({p, f, b});
  return a;
}

class GoodsFailureTableTest : public GoodsFailureTest,
                              public ::testing::WithParamInterface<Awaria> {};

TEST_P(GoodsFailureTableTest, TheUsersFilesStayAsTheyWere) {
  oznaczone({{1, "MLEKO"}, {2, "CHLEB"}});
  slot(2).PLUTowaruZwiazanego = 1;
  slot(1).StawkaZostalaZmieniona = true;
  slot(3) = towar(3, "SER");
  slot(3).DoSkasowania = true;
  okno->WypelnijStringGridTowarami(1, 26);
  ASSERT_TRUE(zorpisim::FailNextCall(GetParam().blad, GetParam().funkcja));
  answers = {IDNO, IDNO, IDNO};
  switch (GetParam().przebieg) {
    case Przebieg::ZapisPelny:
      okno->bModDoKasyClick(nullptr);
      break;
    case Przebieg::ZapisCzesciowy:
      okno->bModDoKasyCzesciowoClick(nullptr);
      break;
    case Przebieg::Kasowanie:
      okno->bKasujTowaryClick(nullptr);
      break;
  }
  EXPECT_FALSE(boxes.empty());
  EXPECT_EQ(pliki(), przed) << ::testing::PrintToString(boxTexts());
  EXPECT_TRUE(okno->bModDoKasy->isEnabled());
  EXPECT_TRUE(okno->sgTowary->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(EveryCall, GoodsFailureTableTest, ::testing::ValuesIn(Awarie()),
                         NazwaAwarii);
}  // namespace

// A links file that cannot be read, which the user agreed to replace: the write's cut puts it
// aside whole rather than stopping, a failed write brings it back as it was, and a write the
// register takes replaces it with the base's links.
TEST_F(GoodsFailureTest, AYesToAnUnreadableLinksFileIsCarriedOut) {
  for (bool udany : {false, true}) {
    SCOPED_TRACE(udany ? "register takes it" : "register refuses");
    writeFile("wiaz.txt", "");
    ASSERT_EQ(::truncate("wiaz.txt", static_cast<off_t>(32 << 20) + 1), 0);
    oznaczone({{1, "MLEKO"}, {2, "CHLEB"}});
    slot(2).PLUTowaruZwiazanego = 1;
    if (!udany) {
      ASSERT_TRUE(zorpisim::FailNextCall(20, "__ZBPTowar"));
    }
    const auto wpisy = EntriesOf(".");
    boxes.clear();
    answers = {IDYES};
    okno->bModDoKasy->Click();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].text.rfind("Nie można odczytać pliku WIAZ.TXT.", 0), 0u) << boxes[0].text;
    EXPECT_FALSE(FileExists("wiaz.txt.~nieodczytany"));
    if (udany) {
      EXPECT_EQ(readFile("wiaz.txt"), "#1\r\n#\r\n#\r\n$00002\t00001\r\n");
    } else {
      auto po = EntriesOf(".");
      EXPECT_EQ(po["wiaz.txt"], wpisy.at("wiaz.txt"));
      EXPECT_EQ(readFile("TOWARY.TXT"), przed["TOWARY.TXT"]);
    }
  }
}
