// A Ctrl-Z inside a list file, or a file that is there but cannot be read: the load says so, and a
// save asks before it drops what was not read; No leaves every file as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "devicelink/s_komunik.h"
#include "editors/s_e_gru.h"
#include "editors/s_e_jedn.h"
#include "editors/s_e_plat.h"
#include "platform/fileutils.h"
#include "tests/support/fixture.h"

namespace {

const std::string kNaglowek = "#1\r\n#\r\n#\r\n";

// n numbered names, the one numbered z holding a Ctrl-Z after its third character.
std::string Lista(int n, int z, const std::string& nazwa) {
  std::string s = kNaglowek;
  for (int i = 1; i <= n; ++i) {
    const std::string t = nazwa + " " + std::to_string(i);
    s += "$" + std::to_string(i) + "\t" + (i == z ? t.substr(0, 3) + "\x1A" + t.substr(3) : t) +
         "\r\n";
  }
  return s;
}

// One list editor under test: the file name written on disk, the spelling its boxes show, the
// bytes to write, how to open and save its window, and the texts the boxes must show.
struct ListaZCtrlZ {
  const char* opis;
  const char* plik;
  const char* pokazana;
  std::string bajty;
  std::function<void()> otworz;
  std::function<void()> zapisz;
  // wiersz is the file line holding the Ctrl-Z (3 + z) and linii the lines from it to the end (n −
  // z + 1); for Grupy, n = 16 and z = 8 give 11 and 9.
  int wiersz, linii;
  const char* zapisano;
};
void PrintTo(const ListaZCtrlZ& l, std::ostream* os) {
  *os << l.opis;
}

// Shared opening of the load's notice and the save's question, so both must name the same line and
// count; the load adds only a period, the question adds what the save drops.
std::string Przerwany(const ListaZCtrlZ& l) {
  return std::string("Odczyt pliku ") + l.pokazana + " przerwał znak Ctrl+Z w wierszu " +
         std::to_string(l.wiersz) + "; nie odczytano " + std::to_string(l.linii) +
         " wiersz(y) od tego miejsca do końca pliku";
}

class ListyCtrlZTest : public ProgramTest, public ::testing::WithParamInterface<ListaZCtrlZ> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
    TypINrKasy[2] = 1;
  }
};

}  // namespace

TEST_P(ListyCtrlZTest, TheLoadTellsAndTheSaveAsksBeforeItDropsTheRest) {
  const ListaZCtrlZ& l = GetParam();
  writeFile(l.plik, l.bajty);
  l.otworz();
  // The load only reports the cut; it asks nothing.
  EXPECT_EQ(boxTexts(), std::vector<std::string>{Przerwany(l) + "."});
  const std::string pytanie = Przerwany(l) + ".\rZapis usunie je z pliku " + l.pokazana +
                              ".\rCzy nadpisać plik " + l.pokazana + "?";

  // No: nothing written, no backup, no word of success.
  const auto przed = FilesUnder(".");
  boxes.clear();
  // The question is answered No; any written file, even a backup copy, would make FilesUnder
  // differ from przed.
  answers = {IDNO};
  l.zapisz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{pytanie});
  ASSERT_FALSE(boxes.empty());
  // The masks pick out the button set and the default button: Yes/No with No as the default.
  EXPECT_EQ(boxes[0].flags & 0x0F, MB_YESNO);
  EXPECT_EQ(boxes[0].flags & 0xF00, MB_DEFBUTTON2);
  EXPECT_EQ(FilesUnder("."), przed);

  // Yes: saved, and the next save asks nothing more.
  boxes.clear();
  answers = {IDYES};
  l.zapisz();
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{pytanie, l.zapisano}));
  // After Yes the rewritten file holds no Ctrl-Z byte.
  EXPECT_EQ(readFile(l.plik).find('\x1A'), std::string::npos);
  boxes.clear();
  // No answer is queued for this save, so it must ask nothing and show only the success text.
  l.zapisz();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{l.zapisano});
}

// A directory in the file's place: no reader takes it, and no save replaces it unasked.
TEST_P(ListyCtrlZTest, AFileThatCannotBeReadIsToldOfAndTheSaveAsksFirst) {
  const ListaZCtrlZ& l = GetParam();
  // A directory with a file inside stands where the list file goes; the inner file makes any
  // replacement of the directory show in FilesUnder.
  ASSERT_TRUE(CreateDir(l.plik));
  writeFile(std::string(l.plik) + "/zostaje", "bajty");
  l.otworz();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{std::string("Nie można odczytać pliku ") + l.pokazana});
  const auto przed = FilesUnder(".");
  boxes.clear();
  answers = {IDNO};
  // This question differs from the Ctrl-Z one: it warns that the whole content is replaced and no
  // backup can be made, and No is again the default.
  l.zapisz();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{std::string("Nie można odczytać pliku ") + l.pokazana +
                                     ".\rZapis zastąpi całą jego zawartość, a kopii "
                                     "zapasowej nie da się utworzyć.\rCzy nadpisać plik " +
                                     l.pokazana + "?"});
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].flags & 0xF00, MB_DEFBUTTON2);
  EXPECT_EQ(FilesUnder("."), przed);
  // The directory itself must survive the No, not only the files under it.
  EXPECT_TRUE(DirectoryExists(l.plik));
}

// Three lists, each named by opis in the test names; boxes spell the file as pokazana, so
// jednost.txt appears as JEDNOST.TXT and plat.txt as PLAT.TXT. The Jednostki success text is
// matched with its double space.
INSTANTIATE_TEST_SUITE_P(
    KazdaLista, ListyCtrlZTest,
    ::testing::Values(ListaZCtrlZ{"Grupy", "grupa.txt", "GRUPA.TXT", Lista(16, 8, "GRUPA"),
                                  [] { PokazOknoGrup("GRUPA.TXT"); },
                                  [] { OknoEdGrup->KlawZapiszClick(nullptr); }, 11, 9,
                                  "Zapisano 16 grup towarowych do pliku."},
                      ListaZCtrlZ{"Jednostki", "jednost.txt", "JEDNOST.TXT", Lista(16, 10, "J"),
                                  [] { PokazOknoJednostek("jednost.txt"); },
                                  [] { OknoEdJednost->KlawZapiszClick(nullptr); }, 13, 7,
                                  "Zapisano jednostki  do pliku."},
                      ListaZCtrlZ{"Platnosci", "plat.txt", "PLAT.TXT", Lista(3, 2, "KARTA"),
                                  [] { PokazOknoPlatnosci("plat.txt"); },
                                  [] { OknoEdPlat->KlawZapiszClick(nullptr); }, 5, 2,
                                  "Zapisano płatności."}),
    [](const ::testing::TestParamInfo<ListaZCtrlZ>& i) { return std::string(i.param.opis); });
