// A file an editor cannot read is named in the error box, with the line where reading stopped.
#include <gtest/gtest.h>

#include <functional>

#include "editors/Unit1aa.h"
#include "editors/edycjakartyrab.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_plat.h"
#include "editors/s_e_przed.h"
#include "editors/uTekstyReklamowe.h"
#include "tests/support/fixture.h"

namespace {
const std::string Naglowek = "#1\r\n#\r\n#\r\n";

struct BladPliku {
  const char* nazwa;
  const char* plik;
  std::string tresc;
  std::function<void()> otworz;
  const char* wPoknie;  // the name as the box shows it
  int linia;
};

void PrintTo(const BladPliku& b, std::ostream* os) {
  *os << b.nazwa;
}

class BledyPlikowTest : public ProgramTest, public ::testing::WithParamInterface<BladPliku> {
 protected:
  // The program is started after the fixture's own setup, so every window opens inside a running
  // program.
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
};
}  // namespace

TEST_P(BledyPlikowTest, TheBoxNamesTheFileAndTheLine) {
  const BladPliku& b = GetParam();
  writeFile(b.plik, b.tresc);
  // The file is written before the window opens, because opening the window is what reads it.
  // Exactly one box must follow.
  b.otworz();
  ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].title, "Błąd");
  // The message and the place where reading stopped are joined by two carriage returns.
  EXPECT_EQ(boxes[0].text, "niepoprawny format pliku wejściowego\r\rZatrzymano przetwarzania na " +
                               std::to_string(b.linia) + " linii pliku " + b.wPoknie);
}

// Most cases show the file name in upper case, but UstawieniaKarty and RodzajeKasjerow show it as
// given. UstawieniaKarty opens the card window with kartrab.txt, yet the broken file is
// kartust.txt, so its box names that second file.
INSTANTIATE_TEST_SUITE_P(
    Edytory, BledyPlikowTest,
    ::testing::Values(BladPliku{"Grupy", "grupa.txt", Naglowek + "$1\tOWOCE\r\n$2\r\n",
                                [] { PokazOknoGrup("grupa.txt"); }, "GRUPA.TXT", 5},
                      BladPliku{"Platnosci", "plat.txt", Naglowek + "$1\tGOTOWKA\r\n$2\r\n",
                                [] { PokazOknoPlatnosci("plat.txt"); }, "PLAT.TXT", 5},
                      BladPliku{"UstawieniaKarty", "kartust.txt", Naglowek + "$15\t2\r\n",
                                [] { PokazOknoKartRabatowych("kartrab.txt"); }, "kartust.txt", 4},
                      BladPliku{"KartaBezDanych", "kartrab.txt", Naglowek,
                                [] { PokazOknoKartRabatowych("kartrab.txt"); }, "KARTRAB.TXT", 4},
                      BladPliku{"Przedrostki", "pbarkod.txt", Naglowek + "$20\t21\t22\r\n",
                                [] { PokazOknoPrzedrostki("pbarkod.txt"); }, "PBARKOD.TXT", 4},
                      BladPliku{"Reklamy", "sreklam.txt", Naglowek + "$1\tA\t5\t0\r\n$x\tB\r\n",
                                [] { PokazOknoReklam("sreklam.txt"); }, "SREKLAM.TXT", 5},
                      BladPliku{"RodzajeKasjerow", "rodzkas.txt", Naglowek + "$1\r\n",
                                [] { fRodzaje->OdczytajRodzajeZPlikow("rodzkas.txt"); },
                                "rodzkas.txt", 4}),
    [](const ::testing::TestParamInfo<BladPliku>& i) { return std::string(i.param.nazwa); });
