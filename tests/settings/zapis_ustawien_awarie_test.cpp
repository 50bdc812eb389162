// The settings window's transfers when the disk or the register fails.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "devicelink/s_komunik.h"
#include "devicelink/s_nrblad.h"
#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "settings/ustawieniakestrnowa.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// Each test starts the program against simulated register 126, fills the register's bits set and
// opens the newer settings window, whose buttons the tests then click.
class AwarieUstawien : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    ASSERT_TRUE(UseSimRegister(126));
    std::vector<std::string> bity;
    // The register's bits set gets 192 lines, "$1\t0" to "$192\t0", so the sends that read or
    // write bits find a full set.
    for (int i = 1; i <= 192; ++i) bity.push_back("$" + std::to_string(i) + "\t0");
    ASSERT_TRUE(zorpisim::StoreLines("bajty", bity));
    PrzygotujOknoUstawienKestrNowa();
    o = fUstawieniaKestrNowa;
  }
  TfUstawieniaKestrNowa* o = nullptr;
};

TEST_F(AwarieUstawien, AMalformedBitsFileIsReportedAndNotSaid) {
  // A bits file whose one data line the save refuses: the save says so in exactly one box, leaves
  // the file's bytes as they were and keeps its button enabled.
  const std::string zly = "#1\r\n#\r\n#\r\n$1\t7\r\n";
  writeFile("bajty.txt", zly);
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Błędny format pliku bajty.txt"});
  EXPECT_EQ(readFile("bajty.txt"), zly);
  EXPECT_TRUE(o->KlawZapisz->isEnabled());
}

TEST_F(AwarieUstawien, AFailedReadNeverBringsBackAnOlderBackup) {
  // rabat.tx_ holds "$99", a value the register never sent; after the read fails at __ORabat with
  // error 21, no rabat.txt may exist at all.
  writeFile("rabat.tx_", "#1\r\n#\r\n#\r\n$99\r\n");
  ASSERT_TRUE(zorpisim::FailNextCall(21, "__ORabat"));
  o->bOdczytZKasy->Click();
  EXPECT_FALSE(FileExists("rabat.txt"));
}

// A read that fails at any of its files, kept by the user behind a link: the link stays and the
// file it points to keeps its bytes.
TEST_F(AwarieUstawien, AFailedReadKeepsTheUsersLinkAndTheFileItPointsTo) {
  // Each register call of the read paired with the file it fills; the loop makes each of them fail
  // in turn.
  const std::pair<const char*, const char*> odczyty[] = {
      {"__ONrKasy", "nrkasy.txt"},   {"__OKartRab", "kartrab.txt"}, {"__ORabat", "rabat.txt"},
      {"__OSygPara", "sygpar.txt"},  {"__ONarzut", "narzut.txt"},   {"__ORNGMax", "rngrupa.txt"},
      {"__X000027X", "ustdod.txt"},  {"__OBajtMax", "bajty.txt"},   {"__OWaluta", "waluta.txt"},
      {"__OPBarkod", "pbarkod.txt"}, {"__OUstLAN", "ustlan.txt"}};
  for (const auto& [funkcja, plik] : odczyty) {
    SCOPED_TRACE(funkcja);
    // The real file under startDir() gets known bytes, and the name the read writes becomes a link
    // to it.
    const std::string cel = startDir() + "/" + plik;
    ASSERT_TRUE(ReplaceFileBytes(cel, "#1\r\n#\r\n#\r\n$1\tSTARE\r\n"));
    std::filesystem::remove(plik);
    std::filesystem::create_symlink(cel, plik);
    // Everything under startDir() is taken before the read, so a failed read that wrote through
    // the link, or left a new file beside it, shows as a difference.
    const auto poza = FilesUnder(startDir());
    boxes.clear();
    ASSERT_TRUE(zorpisim::FailNextCall(21, funkcja));
    o->bOdczytZKasy->Click();
    EXPECT_FALSE(boxes.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(plik));
    EXPECT_EQ(FilesUnder(startDir()), poza);
    // The link goes, so the next pair starts with a fresh one.
    std::filesystem::remove(plik);
  }
}

// A file that cannot be written: a directory stands in its place.
struct NiezapisanyPlik {
  const char* plik;
  // The register call that sends this file's set; it must not appear among the logged calls once
  // the file's write has failed.
  const char* wysylka;
};
void PrintTo(const NiezapisanyPlik& n, std::ostream* os) {
  *os << n.plik;
}

class NiezapisaneUstawienia : public AwarieUstawien,
                              public ::testing::WithParamInterface<NiezapisanyPlik> {};

TEST_P(NiezapisaneUstawienia, AreNeverSentNorSaidSaved) {
  // The directory must be new, so the write's failure comes from it and not from an older file.
  ASSERT_TRUE(std::filesystem::create_directory(GetParam().plik));
  // A known status text, which a run that ends in failure must leave as it found it.
  OknoGlowne->StatusBar->setPanelText(1, "gotowe");
  zorpisim::ClearCallLog();
  o->bZapisDoKasy->Click();
  for (const auto& c : zorpisim::LoggedCalls()) EXPECT_NE(c.function, GetParam().wysylka);
  ASSERT_FALSE(boxes.empty());
  for (const std::string& t : boxTexts()) EXPECT_EQ(t.find("Zapisano"), std::string::npos) << t;
  EXPECT_TRUE(o->bZapisDoKasy->isEnabled());
  EXPECT_TRUE(o->bOdczytZKasy->isEnabled());
  EXPECT_EQ(o->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(OknoGlowne->StatusBar->PanelText(1), "gotowe");
}

INSTANTIATE_TEST_SUITE_P(EachWriter, NiezapisaneUstawienia,
                         ::testing::Values(NiezapisanyPlik{"waluta.txt", "__ZWaluta"},
                                           NiezapisanyPlik{"rngrupa.txt", "__ZRNGrupa"},
                                           NiezapisanyPlik{"sygpar.txt", "__ZSygPara"},
                                           NiezapisanyPlik{"ustdod.txt", "__X000026X"},
                                           NiezapisanyPlik{"pbarkod.txt", "__ZPBarkod"}),
                         [](const ::testing::TestParamInfo<NiezapisanyPlik>& i) {
                           // The test's name is the file name up to its dot, so "waluta.txt" gives
                           // "waluta".
                           std::string n = i.param.plik;
                           return n.substr(0, n.find('.'));
                         });

TEST_F(AwarieUstawien, AClickWhileMessagesArePumpedStartsNoSecondRun) {
  // Delivered at the first pumping of messages inside the run.
  QMetaObject::invokeMethod(
      qApp, [this] { QTest::mouseClick(o->bZapisDoKasy, Qt::LeftButton); }, Qt::QueuedConnection);
  zorpisim::ClearCallLog();
  o->bZapisDoKasy->Click();
  QCoreApplication::processEvents();
  int zapisy = 0;
  for (const auto& c : zorpisim::LoggedCalls()) zapisy += c.function == "__ZBajtMax";
  EXPECT_EQ(zapisy, 1);
  EXPECT_TRUE(o->bZapisDoKasy->isEnabled());
}

TEST_F(AwarieUstawien, AFailedAdditionalSetShowsWhereItStopped) {
  ASSERT_TRUE(zorpisim::FailNextCall(11, "__ZHalo", {{7, "2"}}));
  o->bZapisDoKasy->Click();
  ASSERT_EQ(boxes.size(), 1u);
  const std::string t = boxes[0].text;
  EXPECT_NE(t.find("Zatrzymano przetwarzania na 2 linii pliku halo.txt"), std::string::npos) << t;
}

// The fifteen files a send or read touches; pliki() compares all of them.
const char* const kPlikiUstawien[] = {"nrkasy.txt", "kartrab.txt", "kartust.txt", "rabat.txt",
                                      "sygpar.txt", "narzut.txt",  "rngrupa.txt", "ustdod.txt",
                                      "bajty.txt",  "waluta.txt",  "pbarkod.txt", "dodatki.txt",
                                      "halo.txt",   "szufmax.txt", "ustlan.txt"};

struct Awaria {
  bool zapis;
  const char* funkcja;
  const char* plik;  // the data file of a read
  int blad;
};
std::string Nazwa(const Awaria& a) {
  // The name drops the two leading underscores, so {true, "__ZHalo", "", 11} gives
  // "Write_ZHalo_11".
  return std::string(a.zapis ? "Write_" : "Read_") + (a.funkcja + 2) + "_" + std::to_string(a.blad);
}
void PrintTo(const Awaria& a, std::ostream* os) {
  *os << Nazwa(a);
}

std::vector<Awaria> Awarie() {
  const std::pair<const char*, const char*> odczyty[] = {
      {"__ONrKasy", "nrkasy.txt"},  {"__ODKBajty", "kartust.txt"}, {"__OKartRab", "kartrab.txt"},
      {"__ORabat", "rabat.txt"},    {"__OSygPara", "sygpar.txt"},  {"__ONarzut", "narzut.txt"},
      {"__ORNGMax", "rngrupa.txt"}, {"__X000027X", "ustdod.txt"},  {"__OBajtMax", "bajty.txt"},
      {"__OWaluta", "waluta.txt"},  {"__OPBarkod", "pbarkod.txt"}, {"__ONrDodPa", "dodatki.txt"},
      {"__OHalo", "halo.txt"},      {"__OSzufMax", "szufmax.txt"}, {"__OUstLAN", "ustlan.txt"}};
  // The send's calls in the order it makes them, including the reads __ONrKasy and __OBajtMax it
  // makes along the way.
  const char* const zapisy[] = {"__ONrKasy",  "__ZNrKasy", "__ZKartRab", "__ZDKBajty", "__OBajtMax",
                                "__ZBajtMax", "__ZWaluta", "__ZRNGrupa", "__ZSygPara", "__X000026X",
                                "__ZRabat",   "__ZNarzut", "__ZPBarkod", "__ZNrDodPa", "__ZHalo",
                                "__ZSzufMax", "__ZUstLAN"};
  std::vector<Awaria> a;
  // Six error numbers times 15 reads and 17 sends gives 192 cases.
  for (int b : {6, 11, 20, 21, 103, 222}) {
    for (const auto& [f, p] : odczyty) a.push_back({false, f, p, b});
    for (const char* f : zapisy) a.push_back({true, f, "", b});
  }
  return a;
}

class TabelaAwariiUstawien : public AwarieUstawien, public ::testing::WithParamInterface<Awaria> {
 protected:
  std::map<std::string, std::string> pliki() {
    std::map<std::string, std::string> m;
    // A missing file is recorded as "<brak>", so a file that appears or vanishes counts as a
    // change too.
    for (const char* p : kPlikiUstawien) m[p] = FileExists(p) ? readFile(p) : "<brak>";
    return m;
  }
};

TEST_P(TabelaAwariiUstawien, TheFilesStayAsTheyWere) {
  // The register and the files first agree; for a read, the files then hold other values.
  o->bZapisDoKasy->Click();
  ASSERT_EQ(boxTexts(), std::vector<std::string>{"Zapisano ustawienia do kasy i plików."});
  boxes.clear();
  if (!GetParam().zapis) {
    // New discount and signal values saved to the files only, so a read that wrongly went through
    // would overwrite them with the register's values.
    o->seRabat->setValueProp(33);
    o->seSygnal->setValueProp(7);
    o->KlawZapisz->Click();
    boxes.clear();
  }
  const auto przed = pliki();
  ASSERT_TRUE(zorpisim::FailNextCall(GetParam().blad, GetParam().funkcja));
  if (GetParam().zapis)
    o->bZapisDoKasy->Click();
  else
    o->bOdczytZKasy->Click();
  EXPECT_FALSE(boxes.empty());
  const auto po = pliki();
  if (GetParam().zapis) {
    // A failed send must leave all fifteen files unchanged; a failed read is checked only at the
    // file its failing call fills.
    EXPECT_EQ(po, przed);
  } else {
    EXPECT_EQ(po.at(GetParam().plik), przed.at(GetParam().plik));
  }
  EXPECT_TRUE(o->bZapisDoKasy->isEnabled());
  EXPECT_TRUE(o->bOdczytZKasy->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(EveryCall, TabelaAwariiUstawien, ::testing::ValuesIn(Awarie()),
                         [](const ::testing::TestParamInfo<Awaria>& i) { return Nazwa(i.param); });
}  // namespace
