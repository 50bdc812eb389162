// The header window's lines never bring a TAB or a line end into the header file: a paste holding
// one is saved and read back as the line showed it, and a line holding one that reached the field
// anyway is refused with a box before anything is written.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <string>

#include "devicelink/s_komunik.h"
#include "platform/fileutils.h"
#include "platform/sysutils.h"
#include "tests/editors/naglowek_support.h"

namespace {
class NaglowekPola : public NaglowekTest {
 protected:
  void SetUp() override {
    NaglowekTest::SetUp();
    TypINrKasy[2] = 1;
    DaneOdczytaneBezposrednioZKasy = false;
    DaneNaglowkaZKasy = TDaneNaglowkaZKasy{};  // no register readout presets the window
    o->RadioGroupOZ->setItemIndex(0);
    o->RadioGroupDlaTypu->setItemIndex(2);  // six lines
    o->show();
    o->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
  }
  void TearDown() override {
    o->hide();
    NaglowekTest::TearDown();
  }
  void wklej(int line, const char* clip) {
    TEdit* e = o->EditNag[line - 1];
    e->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString::fromLatin1(clip));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    // Ctrl let go, as the user's next key has it.
    QTest::keyClick(e, Qt::Key_End);
  }
};
}  // namespace

TEST_F(NaglowekPola, PastedLinesAreSavedAndReadBackAsShown) {
  setLines({"A", "B", "C", "D", "E", "F"});
  wklej(4, "GH\r\n");
  wklej(5, "AB\tCD");
  wklej(6, "EF\nGH");
  EXPECT_EQ(text(4), "GH");
  EXPECT_EQ(text(5), "AB CD");
  EXPECT_EQ(text(6), "EF GH");
  dialogAnswer = "nagl.txt";
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano nagłówek do pliku."});
  boxes.clear();
  setLines({"", "", "", "", "", ""});
  readFile("nagl.txt", ProgramTest::readFile("nagl.txt"));
  EXPECT_TRUE(boxes.empty()) << boxTexts().front();
  const char* const shown[] = {"A", "B", "C", "GH", "AB CD", "EF GH"};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(Trim(text(k)), shown[k - 1]) << k;
}

TEST_F(NaglowekPola, ALineHoldingATabOrALineEndWritesNothing) {
  const std::string old = "#1\r\n#\r\n#\r\n$1\tSTARY\t0\r\n";
  writeFile("nagl.txt", old);
  for (const char* value : {"AB\tCD", "EF\nGH", "IJ\r\n"}) {
    SCOPED_TRACE(value);
    boxes.clear();
    dialogs.clear();
    setLines({"A", "B", value});
    dialogAnswer = "nagl.txt";
    o->KlawZapisz->Click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("zawiera znak tabulacji lub końca wiersza"), std::string::npos);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(ProgramTest::readFile("nagl.txt"), old);
    dialogAnswer = "nowy.txt";
    o->KlawZapisz->Click();
    EXPECT_FALSE(FileExists("nowy.txt"));
  }
}

// Text dragged from another program as a move leaves it only when a line takes it: a line that
// cannot take it (full, or the text holds a character 852 lacks) refuses it while the drag
// moves, so no move is shown and the other program keeps its text.
TEST_F(NaglowekPola, ADropAFullLineRefusesLeavesTheTextAtItsSource) {
  const std::string pelna(40, 'X');
  setLines({"A", "B", "C", "D", "E", pelna});
  const struct {
    int line;
    const char16_t* dragged;
    bool taken;
    std::string after;
  } cases[] = {{6, u"GH IJ KL", false, pelna},
               {6, u"Z", false, pelna},
               {5, u"ZZ€", false, "E"},
               {5, u"ZZZ", true, "ZZZE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ": " + QString::fromUtf16(c.dragged).toStdString());
    TEdit* e = o->EditNag[c.line - 1];
    QMimeData data;
    data.setText(QString::fromUtf16(c.dragged));
    const QPoint at(2, e->height() / 2);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(e, &enter);
    EXPECT_EQ(enter.isAccepted(), c.taken) << "entering";
    QDragMoveEvent move(at + QPoint(1, 0), actions, &data, Qt::LeftButton, Qt::NoModifier);
    move.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(e, &move);
    EXPECT_EQ(move.isAccepted(), c.taken) << "moving";
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(e, &drop);
    EXPECT_EQ(drop.isAccepted(), c.taken);
    EXPECT_EQ(text(c.line), c.after);
  }
}
