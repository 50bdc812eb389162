// Text that reaches the grid's in-place editor other than by its keys, in one line and in lines:
// an input method's commit meets the editor's key rules, a drop and the middle button put
// nothing in.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <string>

#include "tests/platform/grid_host.h"

namespace {

class GridEditorInputTest : public GridHostTest {
 protected:
  void SetUp() override {
    GridHostTest::SetUp();
    grid->setOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine,
                                  goEditing, goAlwaysShowEditor});
    // Digits only, and no more than three, as a cell's key rules may have it.
    grid->OnKeyPress = [](TObject*, char& k) {
      if (k < '0' || k > '9') k = 0;
    };
    grid->setCells(1, 1, "1");
    grid->SetFocus();
  }
  // The widget that takes the editor's input: the editor or its face of lines.
  QWidget* face(bool lines) {
    TInplaceEdit* e = grid->InplaceEditor();
    e->setMultiLine(lines, false);
    QWidget* w = lines ? e->MultiLineWidget() : e;
    w->setFocus(Qt::OtherFocusReason);
    return w;
  }
};

TEST_F(GridEditorInputTest, AnInputMethodsTextMeetsTheKeyRules) {
  for (bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "in lines" : "one line");
    grid->InplaceEditor()->SetText("1");
    QWidget* w = face(lines);
    grid->InplaceEditor()->Deselect();
    QInputMethodEvent ev;
    ev.setCommitString(QStringLiteral("2a3"));
    QApplication::sendEvent(w, &ev);
    EXPECT_EQ(grid->InplaceEditor()->Text(), "123");
  }
}

TEST_F(GridEditorInputTest, ADropAndTheMiddleButtonPutNothingIn) {
  for (bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "in lines" : "one line");
    grid->InplaceEditor()->SetText("1");
    QWidget* w = face(lines);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) w = memo->viewport();
    QMimeData data;
    data.setText(QStringLiteral("abc"));
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    QApplication::clipboard()->setText(QStringLiteral("xyz"), QClipboard::Selection);
    QTest::mouseClick(w, Qt::MiddleButton, {}, QPoint(3, 3));
    EXPECT_EQ(grid->InplaceEditor()->Text(), "1");
  }
}

}  // namespace
