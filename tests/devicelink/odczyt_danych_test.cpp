// The register's data the device library reads into a file is the program's own 852 only when the
// program called the read and the read said it succeeded: the library itself remembers nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/datafilereading.h"
#include "platform/datafiletext.h"
#include "platform/fileutils.h"
#include "platform/written852.h"
#include "tests/support/fixture.h"
#include "tests/support/odczyt_jako_1250.h"
#include "zorpi/exports.h"
#include "zorpi/simcontrol.h"

// The library's own functions, past the program's binding (the link step names them so).
extern "C" {
uint8_t __real___OGrupa(char* a1, char* a2);
uint8_t __real___TowarMax(char* a1, char* a2);
}

namespace {

// Chuť, mleko│ser in 852.
const std::vector<std::string> kGrupy = {"$1\tChu\x9C", "$2\tmleko\xB3ser"};
const std::vector<std::string> kTowary = {"$00001\tChu\x9C" + std::string(30, ' ') +
                                          "\t1\t1\t0\t1\t0\t\t100\t0\t0\t0\t0\t1\t0"};

using TOdczyt = uint8_t (*)(char*, char*);
struct Zestaw {
  const char* nazwa;  // the register's set, and the read function
  const char* funkcja;
  const char* plik;
  const std::vector<std::string>* linie;
  TOdczyt przezProgram, samaBiblioteka;
};
const Zestaw kZestawy[] = {
    {"grupa", "__OGrupa", "GRUPA.TXT", &kGrupy, __OGrupa, __real___OGrupa},
    {"towary", "__TowarMax", "TOWARY.TXT", &kTowary, __TowarMax, __real___TowarMax},
};

class OdczytDanychTest : public MarbolTest {
 protected:
  void SetUp() override {
    MarbolTest::SetUp();
    SetDataFileJudgeForTests(&Zawsze1250);
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    writeFile("in", "#1\r\n#\r\n#\r\n");
    ASSERT_TRUE(zorpisim::SetRegister(126, 1));
  }
  static uint8_t Wywolaj(TOdczyt f, const std::string& plik) {
    std::string a1 = "in", a2 = plik;
    return f(a1.data(), a2.data());
  }
};

}  // namespace

// A read the program called and the library answered with success: its file loads as 852 in this
// run and the next. The same bytes written by the library alone, or by a read that failed, are a
// stranger's file and the judgement reads them.
TEST_F(OdczytDanychTest, OnlyAReadThroughTheProgramThatSucceededIsTheProgramsOwn) {
  for (const Zestaw& z : kZestawy) {
    SCOPED_TRACE(z.nazwa);
    ASSERT_TRUE(zorpisim::StoreLines(z.nazwa, *z.linie));
    std::string bajty = "#1\r\n#\r\n#\r\n";
    for (const std::string& l : *z.linie) bajty += l + "\r\n";

    ASSERT_EQ(Wywolaj(z.samaBiblioteka, z.plik), 0);
    EXPECT_EQ(readFile(z.plik), bajty);
    EXPECT_EQ(Odczyt(z.plik), TDataFileCoding::Windows1250);

    // The device answers, then tells the read failed.
    DeleteFile(z.plik);
    zorpisim::Settings s = zorpisim::ReadSettings(zorpisim::StatePath(zorpisim::kControlFile));
    s["next"] = {{"error", "21"}, {"function", z.funkcja}};
    for (std::size_t k = 0; k < 3; ++k)
      s["next"]["answer" + std::to_string(k + 1)] = k ? "#" : "#1";
    for (std::size_t k = 0; k < z.linie->size(); ++k)
      s["next"]["answer" + std::to_string(k + 4)] = (*z.linie)[k];
    ASSERT_TRUE(zorpisim::WriteSettings(zorpisim::StatePath(zorpisim::kControlFile), s));
    ASSERT_EQ(Wywolaj(z.przezProgram, z.plik), 21);
    EXPECT_EQ(readFile(z.plik), bajty);
    EXPECT_EQ(Odczyt(z.plik), TDataFileCoding::Windows1250);

    DeleteFile(z.plik);
    ASSERT_EQ(Wywolaj(z.przezProgram, z.plik), 0);
    EXPECT_EQ(readFile(z.plik), bajty);
    EXPECT_EQ(Odczyt(z.plik), TDataFileCoding::Cp852);
    ForgetWrittenIn852ForTests();
    EXPECT_EQ(Odczyt(z.plik), TDataFileCoding::Cp852);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxTexts());
  }
}
