// The data page's exchange of 852 files with the register: whatever letters, signs and frames a
// file holds, it is sent with no refusal and every byte reaches the register; what the register
// gives back is written back as it came.
#include <string>
#include <vector>

#include "tests/mainwindow/wymiana_support.h"
#include "tests/support/teksty852.h"

namespace {

std::vector<std::string> LinieGrup(const std::vector<std::string>& nazwy) {
  std::vector<std::string> l;
  for (std::size_t k = 0; k < nazwy.size(); ++k)
    l.push_back("$" + std::to_string(k + 1) + "\t" + nazwy[k]);
  return l;
}

const std::string kZapisano = "Zakończono zapis danych (wszystkie wybrane dane zostały zapisane)";

}  // namespace

using Strona852WymianaTest = WymianaTest;

TEST_F(Strona852WymianaTest, Real852FilesAreSentByteForByte) {
  for (const TTeksty852& t : Teksty852()) {
    SCOPED_TRACE(t.nazwa);
    const std::string grupy = PlikDanych(LinieGrup(t.linie));
    const std::string waluta = PlikDanych({"$1\t0\t" + t.linie[0]});
    writeFile("GRUPA.TXT", grupy);
    writeFile("WALUTA.TXT", waluta);
    // The register keeps what an earlier row left in the slots this one does not name.
    ASSERT_TRUE(zorpisim::StoreLines("grupa", {}));
    boxes.clear();
    tylko({2, 19});
    uruchom(Zapis);
    // The neighbours' names are asked about, 852 the default, as a load asks.
    drop852Questions();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisano});
    EXPECT_EQ(zorpisim::StoredLines("grupa"), LinieGrup(t.linie));
    EXPECT_EQ(zorpisim::StoredLines("waluta"), std::vector<std::string>{"$1\t0\t" + t.linie[0]});
    EXPECT_EQ(readFile("GRUPA.TXT"), grupy);
    EXPECT_EQ(readFile("WALUTA.TXT"), waluta);
  }
}

// The register's own groups, read by the data page, are written back to it as they came.
TEST_F(Strona852WymianaTest, TheRegistersOwnDataIsWrittenBack) {
  for (const TTeksty852& t : Teksty852()) {
    SCOPED_TRACE(t.nazwa);
    ASSERT_TRUE(zorpisim::StoreLines("grupa", LinieGrup(t.linie)));
    DeleteFile("GRUPA.TXT");
    boxes.clear();
    tylko({2});
    uruchom(Odczyt);
    EXPECT_EQ(boxTexts().back(),
              "Zakończono odczyt danych (wszystkie wybrane dane zostały odczytane)");
    EXPECT_EQ(dane("GRUPA.TXT"), LinieGrup(t.linie));
    boxes.clear();
    uruchom(Zapis);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{kZapisano});
    EXPECT_EQ(zorpisim::StoredLines("grupa"), LinieGrup(t.linie));
  }
}
