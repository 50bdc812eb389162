// The middle button's paste of the X selection into a groups window's name cell on a real
// display: a text that does not fit a full name is refused whole with the notice, the name kept;
// one that fits goes in after the name. The file holds what the cells showed.
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "devicelink/s_e_argu.h"
#include "devicelink/s_komunik.h"
#include "editors/s_e_gru.h"
#include "tests/screen/program_on_screen.h"
#include "tests/support/input_notice.h"

namespace {
class MiddleButtonCells : public ProgramOnScreen {
 protected:
  // The cell's editor open on the row, as the focused widget.
  static QLineEdit* Editor(int row) {
    TColStringGrid* g = OknoEdGrup->sgGrupy;
    g->SetFocus();
    g->MoveColRow(1, row, true, true);
    g->setEditorMode(true);
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (e) Settle();
    return e;
  }
  // The middle button pressed over the editor at x.
  static void MiddleClick(QLineEdit* e, int x) {
    fake_input::MoveTo(e->mapToGlobal(QPoint(x, e->height() / 2)));
    fake_input::Click(2);
    Settle();
  }
  static void Enter() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    OknoEdGrup->sgGrupy->setEditorMode(false);
  }
};

TEST_F(MiddleButtonCells, ASelectionIsRefusedWholeOrGoesInAfterTheName) {
  if (!QApplication::clipboard()->supportsSelection()) GTEST_SKIP() << "no X selection";
  TypINrKasy[1] = 0;
  TypINrKasy[2] = 1;
  NrKasy = "0";
  TOknoEdGrup* o = OknoEdGrup;
  const std::string full = "ABCDEFGHIJKLMNOPQRS";
  o->sgGrupy->setCells(1, 1, full);
  o->sgGrupy->setCells(1, 2, "AB" + std::string(17, ' '));
  ASSERT_TRUE(ShownActive(o));

  QLineEdit* e = Editor(1);
  ASSERT_NE(e, nullptr);
  CloseInputNotices();
  QApplication::clipboard()->setText(QString(300, u'Y'), QClipboard::Selection);
  MiddleClick(e, e->width() / 2);
  EXPECT_TRUE(QTest::qWaitFor([] { return !ShownInputNotice().isEmpty(); }));
  EXPECT_TRUE(ShownInputNotice().contains(QStringLiteral("najwyżej 19 zn.")))
      << ShownInputNotice().toStdString();
  EXPECT_EQ(e->text().toStdString(), full);
  Enter();
  EXPECT_EQ(o->sgGrupy->Cells(1, 1), full);

  e = Editor(2);
  ASSERT_NE(e, nullptr);
  CloseInputNotices();
  QApplication::clipboard()->setText(QStringLiteral("XYZ"), QClipboard::Selection);
  MiddleClick(e, e->width() - 4);  // in the blanks after the name
  EXPECT_TRUE(QTest::qWaitFor([e] { return e->text().startsWith(QStringLiteral("ABXYZ")); }));
  EXPECT_TRUE(ShownInputNotice().isEmpty()) << ShownInputNotice().toStdString();
  Enter();
  EXPECT_EQ(o->sgGrupy->Cells(1, 2), "ABXYZ" + std::string(14, ' '));

  boxes.clear();
  o->KlawZapisz->Click();
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Zapisano 16 grup towarowych do pliku."});
  const std::string plik = readFile("grupa.txt");
  EXPECT_NE(plik.find("\r\n$1\t" + full + "\r\n$2\tABXYZ" + std::string(14, ' ') + "\r\n"),
            std::string::npos)
      << plik;
  o->hide();
}
}  // namespace
