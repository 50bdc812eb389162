// Gaining and losing the focus, entering and leaving the grid, and the painting lock.
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTimer>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/inplace_editor.h"
#include "platform/application.h"

void TExtStringGrid::WMSetFocus(TMessage& Msg) {
  if (InvokedFocusChange) return;
  TBaseGrid::WMSetFocus(Msg);
  const int RCol = RemapCol(Col());
  if (HasCheckBox(RCol, Row())) return;
  const bool visible = Row() >= TopRow() && Row() < TopRow() + VisibleRowCount() + 1 &&
                       Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() + 1;
  auto editable = [&] {
    bool CanEdit = Options().Contains(goEditing);
    GetCellReadOnly(RCol, Row(), CanEdit);
    return CanEdit;
  };
  const bool moving = GridState() == gsRowMoving || GridState() == gsColMoving;
  // The focus coming back from the closing editor is no entry into the grid.
  const bool fromEditor = FBlockFocus || FEditMode ||
                          (FFocusFrom && FFocusFrom == static_cast<QWidget*>(InplaceEditor()));
  if (InplaceEditor() && !fromEditor && Navigation.AlwaysEdit && FEditControl == edNormal &&
      !moving) {
    if (visible && editable() && !HasStaticEdit(RCol, Row())) {
      ShowInplaceEdit();
      Msg.Result = 0;
      return;
    }
  } else if (!InplaceEditor() && Navigation.AlwaysEdit) {
    if (visible && editable() && !MouseActions.DirectEdit && HasCombo(RCol, Row()))
      ShowInplaceEdit();
  }
  if ((FixedRowAlways && RowCount() == 1) || (FixedColAlways && ColCount() == 1)) HideSelection();
}

void TExtStringGrid::WMKillFocus(TMessage& Msg) {
  if (FBlockKill) {
    Msg.Result = 1;
    return;
  }
  TBaseGrid::WMKillFocus(Msg);
}

void TExtStringGrid::DoEnter() {
  if (FBlockFocus) return;
  struct Snapshot {
    TExtStringGrid* g;
    ~Snapshot() { g->InitValidate(g->Col(), g->Row()); }
  } snapshot{this};
  TBaseGrid::DoEnter();
  if (Options().Contains(goEditing) || MouseActions.RangeSelectAndEdit) SelectCell(Col(), Row());
}

void TExtStringGrid::DoExit() {
  if (!FBlockKill) TBaseGrid::DoExit();
}

void TExtStringGrid::BeginUpdate() {
  if (!isVisible()) return;
  ++FUpdateCount;
  viewport()->setUpdatesEnabled(false);
}

void TExtStringGrid::EndUpdate() {
  if (!isVisible()) return;
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount == 0) {
    viewport()->setUpdatesEnabled(true);
    InvalidateGrid();
    NCPaintProc();
  }
}

void TExtStringGrid::ResetUpdate() {
  FUpdateCount = 0;
  if (!viewport()->updatesEnabled()) viewport()->setUpdatesEnabled(true);
  if (FPaintSkipped) {
    FPaintSkipped = false;
    viewport()->update();
  }
}

bool TExtStringGrid::HoverFixedCell(int ACol, int ARow) const {
  const bool fixedCol = ACol < FixedCols();
  const bool fixedRow = ARow < FixedRows();
  switch (HoverFixedCells) {
    case hfAll:
      return fixedCol || fixedRow;
    case hfFixedColumns:
      return fixedCol;
    case hfFixedRows:
      return fixedRow;
    default:
      return false;
  }
}

bool TExtStringGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Show) watchFormResize();
  if (e->type() == QEvent::Show && FGridTimerID == 0) {
    // The focus events come before the change is announced: the last widget announced is
    // the one that had the focus when the grid gets it.
    QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget*, QWidget* now) { FFocusFrom = now; });
    // The grid timer: search text, hovering and blinking, every half second while shown.
    FGridTimerID = 111;
    auto* t = new QTimer(this);
    t->setInterval(500);
    QObject::connect(t, &QTimer::timeout, this, [this] {
      TMessage m{WM_TIMER, static_cast<WPARAM>(FGridTimerID), 0, 0};
      if (Application)
        Application->Invoke(this, [&] { WndProc(m); });
      else
        WndProc(m);
    });
    t->start();
  }
  if (e->type() == QEvent::Paint && FUpdateCount >= 1) {
    // Nothing is drawn under the lock; a lock left by a bulk operation is caught up afterwards.
    if (!FPaintSkipped) {
      FPaintSkipped = true;
      auto* catchUp = new QTimer(this);
      catchUp->setInterval(0);
      QObject::connect(catchUp, &QTimer::timeout, this, [this, catchUp] {
        if (FUpdateCount > 0) {
          catchUp->setInterval(50);
          return;
        }
        catchUp->stop();
        catchUp->deleteLater();
        if (FPaintSkipped) {
          FPaintSkipped = false;
          viewport()->update();
        }
      });
      catchUp->start();
    }
    return true;
  }
  const bool handled = TBaseGrid::viewportEvent(e);
  if (e->type() == QEvent::Paint && FFixedCellPushed) {
    // A fixed cell held down as a button shows a sunken inner edge on all four sides.
    const TRect& r = FPushedFixedCell;
    QPainter p(viewport());
    p.setPen(toQColor(clBtnShadow));
    p.drawLine(r.Left, r.Top, r.Right - 2, r.Top);
    p.drawLine(r.Left, r.Top, r.Left, r.Bottom - 2);
    p.setPen(toQColor(clBtnHighlight));
    p.drawLine(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1);
    p.drawLine(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
  }
  return handled;
}

void TExtStringGrid::CMColorChanged() {
  if (FloatingFooter.Visible) UpdateFooter();
}
