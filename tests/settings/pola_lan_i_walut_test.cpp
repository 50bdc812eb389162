// The newer settings window's IP-address and rate fields as a user types into them, and what
// reaches ustlan.txt and waluta.txt.
#include <QApplication>
#include <QTest>

#include "gridbase/FloatSpinEdit.h"
#include "gridbase/IPAddrEdit.h"
#include "platform/textfile.h"
#include "settings/ustawieniakestrnowa_lan.h"
#include "settings/ustawieniakestrnowa_waluty.h"
#include "tests/settings/ustawienia_support.h"

namespace {

class PolaLanIWalut : public UstawieniaTest {
 protected:
  void SetUp() override {
    UstawieniaTest::SetUp();
    okno->show();
    okno->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
  }
  void TearDown() override {
    okno->hide();
    UstawieniaTest::TearDown();
  }
  // Focus on w with its text selected, as Tab leaves it.
  void wejdz(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w->hasFocus());
  }
  std::string linia(const std::string& plik, size_t i) {
    std::vector<std::string> l;
    if (!ReadTextLines(plik, l) || l.size() <= i) return "<brak>";
    return l[i];
  }
};

TEST_F(PolaLanIWalut, AddressFieldTakesDigitsOnlyAndAnEmptiedOctetIsSavedAsZero) {
  okno->pcKestrNowa->setActivePage(okno->tsKomunikacja);
  UstawIP(okno->IPKasy, "192.168.1.20");
  const int Piski = beeps();
  wejdz(okno->IPKasy->IpEdit(1));
  QTest::keyClicks(okno->IPKasy->IpEdit(1), "1a0b");
  EXPECT_EQ(okno->IPKasy->IpEdit(1)->Text(), "10");
  EXPECT_EQ(beeps(), Piski + 2);

  wejdz(okno->IPKasy->IpEdit(3));
  QTest::keyClick(okno->IPKasy->IpEdit(3), Qt::Key_Backspace);
  wejdz(okno->IPKasy->IpEdit(4));
  EXPECT_EQ(okno->IPKasy->ReadIPString(), "10.168.0.20");

  ASSERT_TRUE(ZapiszUstawieniaLAN("ustlan.txt", NrKasy));
  EXPECT_EQ(linia("ustlan.txt", 3).substr(0, 13), "$10.168.0.20\t");
}

TEST_F(PolaLanIWalut, RateFieldRefusesLettersAndIsSavedWithAFullStop) {
  okno->pcKestrNowa->setActivePage(okno->tsUstawieniaWalut);
  const int Piski = beeps();
  wejdz(okno->FSE[1]);
  QTest::keyClicks(okno->FSE[1], "12x,5");
  EXPECT_EQ(okno->FSE[1]->Text(), "12,5");
  EXPECT_EQ(beeps(), Piski + 1);

  wejdz(okno->FSE[2]);
  QTest::keyClicks(okno->FSE[2], "abc");
  EXPECT_EQ(okno->FSE[2]->Text(), "0");
  EXPECT_EQ(beeps(), Piski + 4);
  wejdz(okno->FSE[3]);

  ASSERT_TRUE(ZapiszWaluty("waluta.txt"));
  EXPECT_EQ(linia("waluta.txt", 3), "$1\t12.5\t   ");
  EXPECT_EQ(linia("waluta.txt", 4), "$2\t0\t   ");
}

}  // namespace
