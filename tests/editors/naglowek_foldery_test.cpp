// The header window begins each opening from its start: a header read in one data directory is
// not what the window shows, nor what its save writes, in the next one.
#include <QApplication>
#include <QTest>
#include <string>

#include "mainwindow/serwis_00.h"
#include "platform/fileutils.h"
#include "settings/fchangedir.h"
#include "tests/editors/naglowek_support.h"

namespace {
class NaglowekFoldery : public NaglowekTest {
 protected:
  void otworz() {
    o->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  }
  void kliknij(TButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  // "Zmień" in the working-directory window, to a folder of the data directory.
  void zmienKatalog(const std::string& sciezka) {
    TfChangeDirectory* k = fChangeDirectory;
    k->UstawKatalog(OknoGlowne->eBiezacyKatalog->Text());
    for (int i = 0; i < k->DirectoryListBox1->count(); ++i)
      if (k->DirectoryListBox1->ItemPath(i) == sciezka) k->DirectoryListBox1->OpenItem(i);
    k->bZmien->Click();
    ASSERT_EQ(GetCurrentDir(), sciezka);
  }
};
}  // namespace

TEST_F(NaglowekFoldery, AnotherFoldersHeaderNeverReachesThisFoldersFile) {
  DaneNaglowkaZKasy = TDaneNaglowkaZKasy{};
  const std::string A = GetCurrentDir(), B = A + "/B";
  ASSERT_TRUE(CreateDir(B));
  ProgramTest::writeFile("nagl.txt",
                         "#1\r\n#\r\n#\r\n$1\tSKLEP A\t0\r\n$2\tUL. POLNA 1\t0\r\n"
                         "$3\tWIEJSKO\t0\r\n$4\tNIP 526-104-08-28\t0\r\n");
  otworz();
  dialogAnswer = "nagl.txt";
  kliknij(o->KlawOdczytaj);
  ASSERT_EQ(text(1), "SKLEP A");
  kliknij(o->KlawEsc);
  ASSERT_FALSE(o->isVisible());

  zmienKatalog(B);
  otworz();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(text(i), "") << i;
  // B holds no header file: the read finds nothing, the save writes what the window shows.
  kliknij(o->KlawOdczytaj);
  boxes.clear();
  kliknij(o->KlawZapisz);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano nagłówek do pliku."});
  const std::string zapisany = ProgramTest::readFile(B + "/nagl.txt");
  for (const char* a : {"SKLEP A", "POLNA", "WIEJSKO", "526-104-08-28"})
    EXPECT_EQ(zapisany.find(a), std::string::npos) << a;
  kliknij(o->KlawEsc);
  SetCurrentDir(A);
}

TEST_F(NaglowekFoldery, TheLastRegistersHeaderStaysWithItsFolder) {
  // As the identity readout of a register connected in A leaves it.
  DaneNaglowkaZKasy = TDaneNaglowkaZKasy{};
  DaneNaglowkaZKasy.Linie[0] = "SKLEP KASY A";
  DaneNaglowkaZKasy.Wpisane = true;
  const std::string A = GetCurrentDir(), B = A + "/B";
  ASSERT_TRUE(CreateDir(B));
  zmienKatalog(B);
  otworz();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(text(i), "") << i;
  kliknij(o->KlawEsc);
  SetCurrentDir(A);
}
