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

// The arrows pass every layout on the way to the one wanted: each shows the lines cut as a click
// on it from the start would, none cuts them for good, and back at the first layout the lines and
// the saved file are as before.
TEST_F(NaglowekWyborKlawiszami, ArrowsThroughTheLayoutsCutNoLineForGood) {
  QTest::mouseClick(o->RadioGroupOZ->Button(1), Qt::LeftButton, {}, QPoint(8, 10));
  QTest::mouseClick(o->KlawOdczytaj, Qt::LeftButton);
  ASSERT_TRUE(boxes.empty()) << boxes[0].text;
  ASSERT_EQ(o->RadioGroupDlaTypu->ItemIndex(), 4);
  const auto linie = [this] {
    std::vector<std::string> l;
    for (int i = 1; i <= 6; ++i) l.push_back(text(i));
    return l;
  };
  const std::vector<std::string> przed = linie();
  ASSERT_NE(przed[0].find("SKLEP SYMULOWANY"), std::string::npos) << przed[0];
  const bool szeroka5 = o->CheckSzeroki[4]->Checked();
  QTest::mouseClick(o->RadioGroupOZ->Button(0), Qt::LeftButton, {}, QPoint(8, 10));
  dialogAnswer = "przed.txt";
  QTest::mouseClick(o->KlawZapisz, Qt::LeftButton);
  boxes.clear();

  // What a click on each layout makes of the lines as read.
  std::vector<std::vector<std::string>> poKliknieciu(5);
  for (int u = 0; u < 5; ++u) {
    QTest::mouseClick(o->RadioGroupDlaTypu->Button(u), Qt::LeftButton, {}, QPoint(8, 10));
    ASSERT_EQ(o->RadioGroupDlaTypu->ItemIndex(), u);
    poKliknieciu[u] = linie();
    o->CheckSzeroki[4]->setCheckedProp(szeroka5);
    for (int i = 0; i < 6; ++i) o->EditNag[i]->setTextProp(przed[i]);
    o->RadioGroupDlaTypu->setItemIndex(4);
  }
  ASSERT_EQ(linie(), przed);
  ASSERT_NE(poKliknieciu[3][0], przed[0]) << "a layout that cuts the first line";

  o->EditNag[0]->setFocus(Qt::TabFocusReason);
  QTest::keyClick(o, Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), o->RadioGroupDlaTypu->Button(4));
  const std::pair<Qt::Key, int> kroki[] = {{Qt::Key_Up, 3},   {Qt::Key_Up, 2},   {Qt::Key_Up, 1},
                                           {Qt::Key_Up, 0},   {Qt::Key_Down, 1}, {Qt::Key_Down, 2},
                                           {Qt::Key_Down, 3}, {Qt::Key_Down, 4}};
  for (const auto& [klawisz, uklad] : kroki) {
    QTest::keyClick(QApplication::focusWidget(), klawisz);
    ASSERT_EQ(o->RadioGroupDlaTypu->ItemIndex(), uklad);
    EXPECT_EQ(linie(), poKliknieciu[uklad]) << "layout " << uklad;
  }
  EXPECT_EQ(linie(), przed);
  EXPECT_EQ(o->CheckSzeroki[4]->Checked(), szeroka5);

  dialogAnswer = "po.txt";
  QTest::mouseClick(o->KlawZapisz, Qt::LeftButton);
  EXPECT_EQ(ProgramTest::readFile("po.txt"), ProgramTest::readFile("przed.txt"));
}
