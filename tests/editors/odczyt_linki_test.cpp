// A register read of each list window that fails, with the user's file a link out of the data
// directory: the link stays and the file it points to keeps its bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>

#include "devicelink/s_komunik.h"
#include "editors/Unit1aa.h"
#include "editors/edycjakartyrab.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_klaw_tablice_kasa.h"
#include "editors/uTekstyReklamowe.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"
#include "zorpi/simcontrol.h"

namespace {

// One list window's register read: nazwa names the instance, plik is the window's file in the
// working directory, funkcja is the simulated register call made to fail, and odczytaj starts the
// read.
struct OdczytOkna {
  const char* nazwa;
  const char* plik;
  const char* funkcja;
  std::function<void()> odczytaj;
};
// Lets gtest print a parameter by its nazwa rather than as raw bytes.
void PrintTo(const OdczytOkna& o, std::ostream* os) {
  *os << o.nazwa;
}

const OdczytOkna kOdczyty[] = {
    {"Grupy", "grupa.txt", "__OGrupa", [] { OknoEdGrup->bOdczytZKasy->Click(); }},
    {"Jednostki", "jednost.txt", "__OJednost", [] { OknoEdJednost->bOdczytZKasy->Click(); }},
    {"RodzajeKasjerow", "rodzaje.txt", "__ORodzKas", [] { fRodzaje->bOdczytZKasyClick(nullptr); }},
    {"Kasjerzy", "rkasjer.txt", "__ORKasjer", [] { fRodzaje->Button2Click(nullptr); }},
    {"KartyRabatowe", "kartrab.txt", "__OKartRab",
     [] { OknoKartaRabatowa->bOdczytZKasy->Click(); }},
    {"TekstyReklamowe", "sreklam.txt", "__OSReklam",
     [] { fTekstyReklamowe->bOdczytZKasy->Click(); }},
    {"Klawisze", "xeqklaw.txt", "__ODefKlaw", [] { (void)OdczytajDefinicjeKlawiszyZKasy(); }},
};

const int kBledy[] = {6, 11, 20, 21, 103, 222};

class OdczytPrzezLink : public ProgramTest, public ::testing::WithParamInterface<OdczytOkna> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    // One register configured on COM1, so the read reaches the simulated register.
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
  }
};

TEST_P(OdczytPrzezLink, AFailedReadKeepsTheLinkAndTheFileItPointsTo) {
  // The real file lives in startDir, and the working directory holds only a symlink to it under
  // the window's file name.
  const std::string cel = startDir() + "/" + GetParam().plik;
  ASSERT_TRUE(ReplaceFileBytes(cel, "#1\r\n#\r\n#\r\n$1\tSTARE\t1\t1\t1\r\n"));
  ASSERT_EQ(::symlink(cel.c_str(), GetParam().plik), 0);
  // Snapshot of startDir before any failure; every pass must leave it equal to this.
  const auto przed = FilesUnder(startDir());
  for (int blad : kBledy) {
    SCOPED_TRACE(blad);
    boxes.clear();
    // The named call fails once with this error code. The read must show a box, and lstat, which
    // does not follow links, must still see plik as a symlink.
    ASSERT_TRUE(zorpisim::FailNextCall(blad, GetParam().funkcja));
    GetParam().odczytaj();
    EXPECT_FALSE(boxes.empty());
    struct stat st {};
    ASSERT_EQ(::lstat(GetParam().plik, &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FilesUnder(startDir()), przed);
  }
}

// Each instance is named by its window's nazwa.
INSTANTIATE_TEST_SUITE_P(KazdeOkno, OdczytPrzezLink, ::testing::ValuesIn(kOdczyty),
                         [](const ::testing::TestParamInfo<OdczytOkna>& i) {
                           return std::string(i.param.nazwa);
                         });

}  // namespace
