// The cashiers and cashier kinds window when the disk or the register fails: nothing stale is
// sent, the files stay as they were, and the cashiers' passwords stay private.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_nrblad.h"
#include "editors/Unit1aa.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {
// Every test starts the program and works on fRodzaje with register number "1", a one-line
// KONFIG.TXT and simulator register 107 set to 1. It then fills row 1 of the cashiers grid with
// name JAN, password 1234 and kind 2 before bDomyslne1 is clicked.
class KasjerzyAwarieTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    f = fRodzaje;
    NrKasy = "1";
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    ASSERT_TRUE(zorpisim::SetRegister(107, 1));
    f->esgKasjerzy->setCells(1, 1, "JAN");
    f->esgKasjerzy->setCells(2, 1, "1234");
    f->esgKasjerzy->setCells(3, 1, "2");
    f->bDomyslne1->Click();
  }
  void TearDown() override {
    // Rows 1 to 30 of columns 1 to 3 are blanked, which covers the row SetUp filled.
    for (int r = 1; r <= 30; ++r)
      for (int c = 1; c <= 3; ++c) f->esgKasjerzy->setCells(c, r, "");
    ProgramTest::TearDown();
  }
  // The result is true if any call the simulator logged has this function name; order and count
  // are ignored.
  static bool wyslano(const std::string& funkcja) {
    for (const auto& c : zorpisim::LoggedCalls())
      if (c.function == funkcja) return true;
    return false;
  }
  // Only the permission bits are kept, so a mode of 0100600 gives 0600. A failed stat is reported
  // with the file's name, and the zeroed struct then gives 0.
  static mode_t prawa(const std::string& plik) {
    struct stat st {};
    EXPECT_EQ(::stat(plik.c_str(), &st), 0) << plik;
    return st.st_mode & 0777;
  }
  TfRodzaje* f = nullptr;
};
}  // namespace

TEST_F(KasjerzyAwarieTest, AnUnwritableCashiersFileIsNeverSent) {
  // A directory at the cashiers file's name can be neither read nor written. The Yes gets past the
  // overwrite question, the write still fails, and neither call may reach the register.
  std::filesystem::create_directory("rkasjer.txt");
  answers = {IDYES};  // a file there that cannot be read is asked about first
  f->Button1->Click();
  EXPECT_EQ(
      boxTexts(),
      (std::vector<std::string>{
          "Nie można odczytać pliku RKASJER.TXT.\rZapis zastąpi całą "
          "jego zawartość, a kopii zapasowej nie da się utworzyć.\rCzy nadpisać plik RKASJER.TXT?",
          "Nie można zapisać pliku rkasjer.txt"}));
  EXPECT_FALSE(wyslano("__ZRKasjer"));
  EXPECT_FALSE(wyslano("__ONrKasy"));
}

TEST_F(KasjerzyAwarieTest, AFailedBackupStopsTheKindsWrite) {
  writeFile("rodzaje.txt", "#1\r\n#\r\n#\r\n");
  // A directory at the backup's name makes the backup fail, so rodzaje.txt keeps its bytes and
  // __ZRodzKas is never sent.
  std::filesystem::create_directory("rodzaje.tx_");
  f->bZapisDoKasy->Click();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Nie można utworzyć kopii zapasowej pliku rodzaje.txt"});
  EXPECT_EQ(readFile("rodzaje.txt"), "#1\r\n#\r\n#\r\n");
  EXPECT_FALSE(wyslano("__ZRodzKas"));
}

TEST_F(KasjerzyAwarieTest, TheCashiersFileAndItsBackupAreTheOwnersOnly) {
  writeFile("rkasjer.txt", "#1\r\n#\r\n#\r\n");
  ::chmod("rkasjer.txt", 0644);
  // The first click must narrow an existing 0644 file to 0600 and create the backup at 0600. With
  // both removed, the second click must create the file at 0600 too.
  f->Button3->Click();
  EXPECT_EQ(prawa("rkasjer.txt"), 0600u);
  EXPECT_EQ(prawa("rkasjer.tx_"), 0600u);
  std::filesystem::remove("rkasjer.txt");
  std::filesystem::remove("rkasjer.tx_");
  f->Button3->Click();
  EXPECT_EQ(prawa("rkasjer.txt"), 0600u);
}

TEST_F(KasjerzyAwarieTest, PasswordsAreMaskedAndEchoedAsPasswords) {
  bool haslo = false, nazwa = true;
  // The password cell filled in SetUp must be reported as a password and the name cell not. Its
  // editor must be edPassword. Validation upper-cases what is typed, Polish letters included:
  // "ab1ś" becomes "AB1Ś".
  f->esgKasjerzy->OnIsPasswordCell(f->esgKasjerzy, 1, 2, haslo);
  f->esgKasjerzy->OnIsPasswordCell(f->esgKasjerzy, 1, 1, nazwa);
  EXPECT_TRUE(haslo);
  EXPECT_FALSE(nazwa);
  TEditorType e = edNormal;
  f->esgKasjerzyGetEditorType(f, 2, 1, e);
  EXPECT_EQ(e, edPassword);
  std::string wpisane = "ab1ś";
  bool dobre = true;
  f->esgKasjerzy->OnCellValidate(f->esgKasjerzy, 2, 1, wpisane, dobre);
  EXPECT_EQ(wpisane, "AB1Ś");
}

namespace {
// One failure case: the button clicked, the simulator function made to fail, and the error code it
// fails with.
struct Awaria {
  const char* przycisk;
  const char* funkcja;
  int blad;
};
std::string Nazwa(const Awaria& a) {
  // funkcja + 2 skips the two leading underscores, so {"Button1", "__ZRKasjer", 20} becomes
  // "Button1_ZRKasjer_20". funkcja must be at least two characters long.
  return std::string(a.przycisk) + "_" + std::string(a.funkcja + 2) + "_" + std::to_string(a.blad);
}
void PrintTo(const Awaria& a, std::ostream* os) {
  *os << Nazwa(a);
}

// The result is a cross product of 6 calls (2 + 1 + 2 + 1 across the four buttons) and 6 error
// codes, giving 36 cases, each (button, function, code) triple exactly once.
std::vector<Awaria> Awarie() {
  const std::pair<const char*, std::vector<const char*>> wywolania[] = {
      {"Button1", {"__ONrKasy", "__ZRKasjer"}},
      {"Button2", {"__ORKasjer"}},
      {"bZapisDoKasy", {"__ONrKasy", "__ZRodzKas"}},
      {"bOdczytZKasy", {"__ORodzKas"}},
  };
  std::vector<Awaria> a;
  for (const auto& [p, funkcje] : wywolania)
    for (const char* fn : funkcje)
      for (int b : {6, 11, 20, 21, 103, 222}) a.push_back({p, fn, b});
  return a;
}

class KasjerzyTabelaAwariiTest : public KasjerzyAwarieTest,
                                 public ::testing::WithParamInterface<Awaria> {};

TEST_P(KasjerzyTabelaAwariiTest, TheFilesStayAsTheyWere) {
  // The files hold what the grids hold, so a write that sends nothing leaves them alike.
  f->Button3->Click();
  f->KlawZapisz->Click();
  // The snapshot is taken after both saves, so only the failing click can make a difference.
  const std::map<std::string, std::string> przed{{"rkasjer.txt", readFile("rkasjer.txt")},
                                                 {"rodzaje.txt", readFile("rodzaje.txt")}};
  ASSERT_TRUE(zorpisim::FailNextCall(GetParam().blad, GetParam().funkcja));
  const std::string p = GetParam().przycisk;
  // Any name other than the first three falls through to bOdczytZKasy.
  TButton* b = p == "Button1"        ? f->Button1
               : p == "Button2"      ? f->Button2
               : p == "bZapisDoKasy" ? f->bZapisDoKasy
                                     : f->bOdczytZKasy;
  b->Click();
  // At least one box must report the failure, and none may claim that something was saved.
  EXPECT_FALSE(boxes.empty());
  for (const auto& bx : boxes) EXPECT_EQ(bx.text.find("Zapisano"), std::string::npos) << bx.text;
  const std::map<std::string, std::string> po{{"rkasjer.txt", readFile("rkasjer.txt")},
                                              {"rodzaje.txt", readFile("rodzaje.txt")}};
  EXPECT_EQ(po, przed);
}

// Instance names come from Nazwa, and these are unique because no triple repeats.
INSTANTIATE_TEST_SUITE_P(EveryCall, KasjerzyTabelaAwariiTest, ::testing::ValuesIn(Awarie()),
                         [](const ::testing::TestParamInfo<Awaria>& i) { return Nazwa(i.param); });
}  // namespace
