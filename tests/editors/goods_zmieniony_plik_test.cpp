// A goods save over TOWARY.TXT changed on disk since its load (another program appended a line,
// or only touched the file): the save compares its bytes with the file as it is then and names
// every line it removes before the user's Yes; a No, or a save that fails, leaves every file
// byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/fileutils.h"
#include "platform/messagebox.h"
#include "tests/editors/okno_towarow_kasa_support.h"

namespace goods_zmieniony_plik {

const std::string kOgon = "\t1\t1\t0\t1\t0\t0000000000000\t150\t0\t0\t0\t0\t1\t0\r\n";
const std::string kNaglowek = "#1\r\n#\r\n#\r\n";
// A short line between goods: the load tells it and the save drops it.
const std::string kZla = "$00003\tSER ZLOTY";
const std::string kPlik = kNaglowek + "$00001\tMLEKO" + kOgon + "$00002\tMASLO" + kOgon + kZla +
                          "\r\n" + "$00004\tCHLEB" + kOgon;
const std::string kDopisana = "$00009\tDOPISANY" + kOgon;

const std::string kBezZmian =
    "Z pliku TOWARY.TXT nie odczytano 1 wiersz(y) (błędny format pliku):\r"
    "wiersz 6 „$00003 SER ZLOTY”\r"
    "Zapis usunie je z pliku TOWARY.TXT.\rCzy nadpisać plik TOWARY.TXT?";
const std::string kZmieniony =
    "Plik TOWARY.TXT zmienił się od jego odczytu w programie.\r"
    "Z pliku TOWARY.TXT nie odczytano 1 wiersz(y) (okno ich nie zapisuje):\r"
    "wiersz 6 „$00003 SER ZLOTY”\r"
    "Zapis usunie je z pliku TOWARY.TXT.\rCzy nadpisać plik TOWARY.TXT?";
const std::string kDopisany =
    "Plik TOWARY.TXT zmienił się od jego odczytu w programie.\r"
    "Z pliku TOWARY.TXT nie odczytano 2 wiersz(y) (okno ich nie zapisuje):\r"
    "wiersz 6 „$00003 SER ZLOTY”\r"
    "wiersz 8 „$00009 DOPISANY 1 1 0 1 0 0000000000000 150 0 0 0 0 1 0”\r"
    "Zapis usunie je z pliku TOWARY.TXT.\rCzy nadpisać plik TOWARY.TXT?";

struct Zmiana {
  const char* nazwa;
  std::function<void()> zmien;  // what another program does after the load
  const std::string& pytanie;
};

class GoodsChangedFileTest : public GoodsTransferTest {
 protected:
  void zapisz() { QTest::mouseClick(okno->bZapiszBaze, Qt::LeftButton); }
};

TEST_F(GoodsChangedFileTest, ASaveOverAChangedFileNamesEveryLineItRemoves) {
  const Zmiana zmiany[] = {
      {"unchanged", [] {}, kBezZmian},
      {"touched",
       [] {
         const timespec czasy[2] = {{1000000000, 0}, {1000000000, 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, "TOWARY.TXT", czasy, 0), 0);
       },
       kZmieniony},
      {"appended",
       [] { std::ofstream("TOWARY.TXT", std::ios::app | std::ios::binary) << kDopisana; },
       kDopisany},
  };
  for (const Zmiana& z : zmiany) {
    SCOPED_TRACE(z.nazwa);
    writeFile("TOWARY.TXT", kPlik);
    QTest::mouseClick(okno->bOdczytajBaze, Qt::LeftButton);
    ASSERT_EQ(slot(4).PLU, 4);
    z.zmien();
    const auto przed = FilesUnder(".");
    // No: nothing changes, and the one question named what would go.
    boxes.clear();
    answers = {IDNO};
    zapisz();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{z.pytanie});
    EXPECT_EQ(FilesUnder("."), przed);
    // Yes in a folder where nothing can be written: the files as they were.
    {
      FrozenDir zamrozony;
      ASSERT_TRUE(zamrozony.ok());
      boxes.clear();
      answers = {IDYES};
      zapisz();
      ASSERT_FALSE(boxes.empty());
      EXPECT_EQ(boxes[0].text, z.pytanie);
    }
    EXPECT_EQ(FilesUnder("."), przed);
    // Saved again: the Yes holds for the file asked about, still as it was; the base's goods
    // alone stay.
    boxes.clear();
    zapisz();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"3 towar(ów) zapisano"});
    std::string zapisany;
    ASSERT_TRUE(ReadFileBytes("TOWARY.TXT", zapisany));
    EXPECT_EQ(zapisany.find("SER ZLOTY"), std::string::npos);
    EXPECT_EQ(zapisany.find("DOPISANY"), std::string::npos);
    EXPECT_NE(zapisany.find("CHLEB"), std::string::npos);
    // The program's own save is the file the window knows: saved again, it is only asked.
    boxes.clear();
    answers = {IDYES};
    zapisz();
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{"Czy nadpisać plik TOWARY.TXT?", "3 towar(ów) zapisano"}));
  }
}

}  // namespace goods_zmieniony_plik
