// The header window's choices made by keys: an arrow key moves a radio group's choice and never
// leaves the group, so a choice made by keys edits no header line and the next write to the
// register sends the lines as they were.
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "devicelink/raporty.h"
#include "devicelink/s_komunik.h"
#include "platform/stdctrls.h"
#include "tests/editors/naglowek_support.h"
#include "zorpi/simcontrol.h"

namespace {
class NaglowekWyborKlawiszami : public NaglowekTest {
 protected:
  void SetUp() override {
    NaglowekTest::SetUp();
    PrzerwaMiedzyOdczytamiStatusuMs = 0;
    TypINrKasy[2] = 1;
    writeFile("KONFIG.TXT", "$1\tCOM1:9600:MUX0:1\t5\tNelbo\r\n");
    o->show();
    o->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  }
  void TearDown() override {
    o->hide();
    NaglowekTest::TearDown();
  }
};
}  // namespace

TEST_F(NaglowekWyborKlawiszami, ChoosingTheRegisterByKeysLeavesTheHeaderLinesAsRead) {
  // The register's header in the window, "kasa" chosen, as after a read from the register.
  // On the item's circle: its caption is shorter than the button.
  QTest::mouseClick(o->RadioGroupOZ->Button(1), Qt::LeftButton, {}, QPoint(8, 10));
  ASSERT_EQ(o->RadioGroupOZ->ItemIndex(), 1);
  QTest::mouseClick(o->KlawOdczytaj, Qt::LeftButton);
  ASSERT_TRUE(boxes.empty()) << boxes[0].text;
  const std::string linia1 = text(1);
  ASSERT_NE(linia1.find("SKLEP SYMULOWANY"), std::string::npos) << linia1;
  // What a write sends of the lines as read, before any key.
  QTest::mouseClick(o->KlawZapisz, Qt::LeftButton);
  ASSERT_EQ(boxTexts(), std::vector<std::string>{"Dane nagłówka zostały zapisane do kasy."});
  boxes.clear();
  const std::vector<std::string> wKasie = zorpisim::StoredLines("naglowek");
  ASSERT_FALSE(wKasie.empty());
  ASSERT_NE(wKasie[0].find("SKLEP SYMULOWANY"), std::string::npos);

  QTest::keyClick(o, Qt::Key_C, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), o->RadioGroupOZ->Button(1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), o->RadioGroupOZ->Button(1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(o->RadioGroupOZ->ItemIndex(), 1);
  EXPECT_EQ(text(1), linia1);

  QTest::mouseClick(o->KlawZapisz, Qt::LeftButton);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Dane nagłówka zostały zapisane do kasy."});
  EXPECT_EQ(zorpisim::StoredLines("naglowek"), wKasie);
}

// Every radio group of the header window: Up at its first item and Down at its last keep the
// choice and the focus where they are, in the group.
TEST_F(NaglowekWyborKlawiszami, ArrowKeysStopAtTheEndsOfEveryGroup) {
  for (TRadioGroup* g : {o->RadioGroupDlaTypu, o->RadioGroupOZ}) {
    SCOPED_TRACE(g->Name());
    const int ostatni = g->Items().Count() - 1;
    for (auto [pozycja, klawisz] : {std::pair{0, Qt::Key_Up}, std::pair{ostatni, Qt::Key_Down}}) {
      g->setItemIndex(pozycja);
      g->Button(pozycja)->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), g->Button(pozycja));
      QTest::keyClick(g->Button(pozycja), klawisz);
      EXPECT_EQ(QApplication::focusWidget(), g->Button(pozycja));
      EXPECT_EQ(g->ItemIndex(), pozycja);
    }
  }
}
