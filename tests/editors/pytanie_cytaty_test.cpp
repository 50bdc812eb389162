// What the save's question quotes, clicked through the windows: a goods line read with a price 0
// in place of "1,50" by the field that changes and what the 0 is; a UTF-8 file with a byte-order
// mark saved in the data files' code page asked about in words, its header line kept.
#include <QTest>
#include <functional>
#include <string>

#include "editors/s_e_gru.h"
#include "editors/s_e_wyb_okno.h"
#include "mainwindow/serwis_00.h"
#include "tests/support/fixture.h"

namespace pytanie_cytaty {

class PytanieCytatyTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    startProgram();
  }
  // Opens a window through its launcher and clicks the button in it, the window shown.
  void kliknijWOknie(TButton* launcher, const std::function<TButton*()>& przycisk) {
    modalAnswers.push_back([przycisk](TForm& f) {
      f.show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
      QTest::mouseClick(przycisk(), Qt::LeftButton);
      f.Hide();
      return mrCancel;
    });
    launcher->Click();
  }
};

TEST_F(PytanieCytatyTest, AGoodsPriceReadAsZeroIsQuotedByItsFieldAndCalledWhatItIs) {
  const std::string linia = "$00001\tCHLEB" + std::string(29, ' ') +
                            "\t1\t1\t0\t1\t0\t5901234123457\t1,50\t0\t0\t0\t0\t1\t0";
  const std::string plik = "#1\r\n#\r\n#\r\n" + linia + "\r\n";
  writeFile("TOWARY.TXT", plik);
  // The load's two boxes (the line and the count), then the save's question.
  answers = {IDOK, IDOK, IDNO};
  kliknijWOknie(OknoGlowne->bEdycjaTowar, [] { return OknoWyborTowaru->bZapiszBaze; });
  ASSERT_EQ(boxes.size(), 3u) << ::testing::PrintToString(boxTexts());
  const std::string& q = boxes[2].text;
  EXPECT_EQ(boxes[2].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_NE(q.find("wiersz 4 („$00001”) pole 9 „1,50” zapisze jako „0”"), std::string::npos) << q;
  EXPECT_NE(q.find("z wartością zastępczą (cena 0)"), std::string::npos) << q;
  EXPECT_EQ(readFile("TOWARY.TXT"), plik);
}

TEST_F(PytanieCytatyTest, AUtf8FileWithAByteOrderMarkIsAskedAboutInWordsItsHeaderKept) {
  const std::string plik = "\xEF\xBB\xBF#1\r\n#\r\n#\r\n$1\tNABIA\xC5\x81\r\n$2\tPIECZYWO\r\n";
  writeFile("grupa.txt", plik);
  answers = {IDOK, IDNO};
  kliknijWOknie(OknoGlowne->bEdycjaGrupy, [] { return OknoEdGrup->KlawZapisz; });
  ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].text,
            "Plik GRUPA.TXT jest zapisany w kodowaniu UTF-8: jego litery odczytano w tym "
            "kodowaniu.");
  const std::string& q = boxes[1].text;
  EXPECT_EQ(boxes[1].flags & 0xF0F, MB_YESNO | MB_DEFBUTTON2);
  EXPECT_EQ(q.find("#1"), std::string::npos) << q;
  EXPECT_EQ(q.find("usunie"), std::string::npos) << q;
  EXPECT_NE(q.find("wiersz 4 „$1 NABIAŁ” zapisze tymi samymi literami, w stronie kodowej 852 "
                   "zamiast UTF-8"),
            std::string::npos)
      << q;
  EXPECT_EQ(readFile("grupa.txt"), plik);
}

// The goods file the same: its header line behind the mark read as the header, no line named.
TEST_F(PytanieCytatyTest, AUtf8GoodsFileWithAByteOrderMarkLosesNoLineToTheMark) {
  const std::string linia = "$00001\tM\xC4\x84KA" + std::string(30, ' ') +
                            "\t1\t1\t0\t1\t0\t5901234123457\t150\t0\t0\t0\t0\t1\t0";
  const std::string plik = "\xEF\xBB\xBF#1\r\n#\r\n#\r\n" + linia + "\r\n";
  writeFile("TOWARY.TXT", plik);
  answers = {IDOK, IDOK, IDNO};
  kliknijWOknie(OknoGlowne->bEdycjaTowar, [] { return OknoWyborTowaru->bZapiszBaze; });
  ASSERT_EQ(boxes.size(), 3u) << ::testing::PrintToString(boxTexts());
  EXPECT_EQ(boxes[0].text,
            "Plik TOWARY.TXT jest zapisany w kodowaniu UTF-8: jego litery odczytano w tym "
            "kodowaniu.");
  EXPECT_EQ(boxes[1].text, "1 towar(ów) odczytano z pliku TOWARY.TXT.");
  const std::string& q = boxes[2].text;
  EXPECT_EQ(q.find("#1"), std::string::npos) << q;
  EXPECT_EQ(q.find("usunie"), std::string::npos) << q;
  EXPECT_NE(q.find("wiersz 4 „$00001 MĄKA"), std::string::npos) << q;
  EXPECT_NE(q.find("zapisze tymi samymi literami, w stronie kodowej 852 zamiast UTF-8"),
            std::string::npos)
      << q;
  EXPECT_EQ(readFile("TOWARY.TXT"), plik);
}

}  // namespace pytanie_cytaty
