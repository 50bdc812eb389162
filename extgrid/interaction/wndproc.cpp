// The grid's window procedure: the edit-done message, the combo editor's notifications, the
// mouse wheel (moving the current row, scrolling, zooming) and middle-button wheel panning.
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "extgrid/ExtGrid.h"
#include "extgrid/interaction/grid_editors.h"
#include "extgrid/interaction/inplace_editor.h"
#include "platform/application.h"

namespace {
constexpr int kCbnSelChange = 1;
constexpr int kCbnEditChange = 5;
constexpr int kCbnCloseUp = 8;
constexpr int kEnChange = 768;
constexpr WPARAM kWheelTimer = 999;

int notifyCode(const TMessage& m) {
  return static_cast<int>((m.WParam >> 16) & 0xFFFF);
}
}  // namespace

void TExtStringGrid::ComboNotification(int Code) {
  TMessage m{WM_COMMAND, static_cast<WPARAM>(Code) << 16,
             reinterpret_cast<LPARAM>(static_cast<QWidget*>(FEditCombo)), 0};
  WndProc(m);
}

void TExtStringGrid::EditTextChanged(QWidget* Editor) {
  TMessage m{WM_COMMAND, static_cast<WPARAM>(kEnChange) << 16, reinterpret_cast<LPARAM>(Editor), 0};
  WndProc(m);
}

void TExtStringGrid::WndProc(TMessage& Message) {
  if (FLoading) {
    TBaseGrid::WndProc(Message);
    return;
  }
  const TGridRect oldSel = Selection();
  const UINT msg = Message.Msg;
  if (WM_GRIDEDITDONE != 0 && msg == WM_GRIDEDITDONE) {
    if (OnEditCellDone)
      OnEditCellDone(this, static_cast<int>(Message.WParam), static_cast<int>(Message.LParam));
    return;
  }

  if (msg == WM_COMMAND && notifyCode(Message) == kEnChange && InplaceEditor() &&
      Message.LParam == reinterpret_cast<LPARAM>(static_cast<QWidget*>(InplaceEditor()))) {
    // The text editor's text goes into the cell as it is typed; the grid's own filling of the
    // editor is no typing.
    if (FShowEditProcess && !FEditStart && FEditMode && !FNoEditChange &&
        IsTextEditorKind(FEditControl) && InplaceEditor()->isVisible())
      SetEditText(Col(), Row(), InplaceEditor()->Text());
    return;
  }

  const bool fromCombo =
      msg == WM_COMMAND && FEditCombo &&
      Message.LParam == reinterpret_cast<LPARAM>(static_cast<QWidget*>(FEditCombo));
  if (fromCombo) {
    const int code = notifyCode(Message);
    const int RCol = RemapCol(Col());
    if (code == kCbnSelChange || code == kCbnEditChange) {
      const int idx = FEditCombo->ItemIndex();
      const bool has = idx >= 0 && idx < FEditCombo->Items().Count();
      const std::string item = has ? FEditCombo->Items().Get(idx) : std::string();
      if (OnComboChange) OnComboChange(this, RCol, Row(), idx, item);
      if (OnComboObjectChange)
        OnComboObjectChange(this, RCol, Row(), idx, item,
                            has ? FEditCombo->Items().GetObject(idx) : nullptr);
    }
    if (code == kCbnCloseUp) {
      if (OnComboCloseUp) OnComboCloseUp(this, Row(), RCol);
      if (MouseActions.DirectComboClose) {
        const int idx = FEditCombo->ItemIndex();
        const bool has = idx >= 0 && idx < FEditCombo->Items().Count();
        if (FEditCombo->isEditable())
          FEditCombo->setTextProp(has ? FEditCombo->Items().Get(idx) : "");
        HideInplaceEdit();
      }
    }
    if (code == kCbnEditChange && OnComboChange)
      OnComboChange(this, Col(), Row(), -1, FEditCombo->Text());
    return;
  }

  if (FWheelPan && msg == WM_TIMER && Message.WParam == kWheelTimer) {
    wheelPanStep();
    return;
  }
  const bool pressOrKey =
      msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_KEYDOWN;
  // The mouse taken away (a press elsewhere, the focus gone, the application left) ends it too.
  if (FWheelPan && (pressOrKey || msg == WM_CANCELMODE)) {
    endWheelPan();
  } else if (msg == WM_MBUTTONDOWN && IntelliPan != ipNone && RowCount() > FixedRows()) {
    startWheelPan(static_cast<std::int16_t>(Message.LParam & 0xFFFF),
                  static_cast<std::int16_t>((Message.LParam >> 16) & 0xFFFF));
  }

  if (msg == WM_MOUSEWHEEL && !FWheelPan) {
    wheelTurn(Message);
    const TGridRect s = Selection();
    if (!(s == oldSel)) SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
    return;
  }
  TBaseGrid::WndProc(Message);
}

void TExtStringGrid::wheelTurn(TMessage& Message) {
  const auto delta = static_cast<std::int16_t>((Message.WParam >> 16) & 0xFFFF);
  // High-resolution wheels send parts of a notch; the grid acts on whole notches.
  FWheelAccum += delta;
  if (std::abs(FWheelAccum) < 120) return;
  const bool down = FWheelAccum < 0;
  FWheelAccum = 0;
  const TShiftState shift = MessageShift();
  if (shift.Contains(ssCtrl) && IntelliZoom) {
    Zoom(down ? WheelScrl : -WheelScrl);
    return;
  }
  if (!EnableWheel) return;
  if (FixedRowAlways && RowCount() == 1) return;
  const int Inc = MouseActions.WheelIncrement >= 1 ? MouseActions.WheelIncrement : WheelScrl;
  const bool scroll = MouseActions.WheelAction == waScroll;
  if (scroll) {
    // Scrolling leaves the current cell alone.
    if (down && TopRow() < RowCount() - VisibleRowCount())
      setTopRow(std::min(TopRow() + Inc, std::max(FixedRows(), RowCount() - VisibleRowCount())));
    else if (!down && TopRow() > FixedRows() && TopRow() - Inc >= FixedRows())
      setTopRow(TopRow() - Inc);
    if (MouseActions.WheelIncrement != 0) {
      Message.Result = 1;
      DirectWheelChange(0);
    }
    return;
  }
  int NewRow = down ? Row() + Inc : Row() - Inc;
  NewRow = std::clamp(NewRow, FixedRows(), std::max(FixedRows(), RowCount() - FFixedFooters - 1));
  if (Col() > ColCount() - 1) setCol(ColCount() - 1);
  if (Col() < FixedCols()) setCol(FixedCols());
  int RowsMoved = 0;
  if (NewRow >= 0 && NewRow < RowCount()) {
    StartUpdate();
    const int left = LeftCol();
    RowsMoved = NewRow - Row();
    const int from = Row();
    setRow(NewRow);
    if (Row() == from && NewRow != from) {
      // A handler refused the row: try half the way.
      const int half = static_cast<int>(std::nearbyint((NewRow - from) / 2.0));
      if (half != 0) setRow(from + half);
      if (!down && TopRow() > FixedRows()) setTopRow(TopRow() - 1);
    }
    if (Options().Contains(goRowSelect) && Navigation.KeepHorizScroll) setLeftCol(left);
    ResetUpdate();
  }
  if (MouseActions.WheelIncrement != 0) {
    Message.Result = 1;
    DirectWheelChange(RowsMoved);
  }
}

bool TExtStringGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  if (MouseActions.WheelAction == waScroll) return false;
  if (Options().Contains(goRowSelect) && Navigation.KeepHorizScroll) {
    StartUpdate();
    const int left = LeftCol();
    const bool r = TBaseGrid::DoMouseWheelDown(Shift, MousePos);
    setLeftCol(left);
    ResetUpdate();
    return r;
  }
  const bool wasEditing = FEditMode;
  const bool r = TBaseGrid::DoMouseWheelDown(Shift, MousePos);
  if (wasEditing) SetFocus();
  return r;
}

bool TExtStringGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (MouseActions.WheelAction == waScroll) return false;
  if (Options().Contains(goRowSelect) && Navigation.KeepHorizScroll) {
    StartUpdate();
    const int left = LeftCol();
    const bool r = TBaseGrid::DoMouseWheelUp(Shift, MousePos);
    setLeftCol(left);
    ResetUpdate();
    return r;
  }
  if (Row() >= RowCount() || Col() >= ColCount()) return true;
  const bool wasEditing = FEditMode;
  const bool r = TBaseGrid::DoMouseWheelUp(Shift, MousePos);
  if (wasEditing) SetFocus();
  return r;
}

void TExtStringGrid::Zoom(int x) {
  if (ZoomFactor + x < -10 || ZoomFactor + x > 10) return;
  FScrollLock = true;
  ZoomFactor += x;
  for (int c = 0; c < ColCount(); ++c)
    if (ColWidths(c) > 0 && ColWidths(c) + x > 0) setColWidths(c, ColWidths(c) + x);
  for (int r = 0; r < RowCount(); ++r)
    if (RowHeights(r) > 0 && RowHeights(r) + x > 0) setRowHeights(r, RowHeights(r) + x);
  FScrollLock = false;
  if (FScrollProportional) UpdateScrollBars(true);
  InvalidateGrid();
}

namespace {
// The panning cursor of a direction: 8000 without one; the others by where the grid moves.
int panCursorId(int xinc, int yinc) {
  static constexpr int ids[3][3] = {
      // xinc -1, 0, +1
      {8006, 8004, 8005},  // yinc -1: up
      {8002, 8000, 8003},  // yinc 0
      {8008, 8001, 8007},  // yinc +1: down
  };
  return ids[yinc + 1][xinc + 1];
}

// While the wheel pans, the grid holds the mouse. A press anywhere but on the grid ends panning
// and goes no further, as does Escape wherever the focus is; the focus leaving the grid, the
// application going to the background or the grid being hidden end it too. The grid learns of
// each as of a cancelled mode.
class TWheelPanGuard : public QObject {
 public:
  explicit TWheelPanGuard(TExtStringGrid* grid) : FGrid(grid) {
    // A press moves the focus before the press itself comes by: the press is judged first.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (!FArmed || inGrid(now)) return;
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (FArmed && !inGrid(QApplication::focusWidget())) cancel();
          },
          Qt::QueuedConnection);
    });
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState s) {
                       if (FArmed && s != Qt::ApplicationActive) cancel();
                     });
  }
  ~TWheelPanGuard() override { disarm(); }
  // The grid's cells take every press and the panning cursor shows wherever the mouse goes,
  // over other windows as well.
  void arm(const QCursor& c) {
    if (FArmed) return;
    FArmed = true;
    FViewport = FGrid->viewport();
    qApp->installEventFilter(this);
    FViewport->grabMouse();
    QGuiApplication::setOverrideCursor(c);
  }
  void disarm() {
    if (!FArmed) return;
    FArmed = false;
    qApp->removeEventFilter(this);
    if (FViewport && QWidget::mouseGrabber() == FViewport) FViewport->releaseMouse();
    QGuiApplication::restoreOverrideCursor();
  }
  void showCursor(const QCursor& c) {
    if (FArmed) QGuiApplication::changeOverrideCursor(c);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!FArmed) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (!onCells(o, static_cast<QMouseEvent*>(e))) {
          cancel();
          return true;
        }
        // The cells' own presses end it in the grid; an editor over them takes its press.
        if (qobject_cast<QWidget*>(o) && o != FGrid->viewport()) cancel();
        return false;
      case QEvent::ShortcutOverride:
        // Escape belongs to the panning: no shortcut of the window takes it.
        if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
        e->accept();
        return true;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() != Qt::Key_Escape) return false;
        cancel();
        return true;
      case QEvent::Hide:
        if (o == FGrid || o == FGrid->viewport()) cancel();
        return false;
      default:
        return false;
    }
  }

 private:
  bool inGrid(const QObject* o) const {
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && (w == FGrid || FGrid->isAncestorOf(w));
  }
  // A press on the grid's cells; one that reaches a window before its widget counts by the
  // widget it lands on.
  bool onCells(QObject* o, const QMouseEvent* e) const {
    const QPoint at = e->globalPosition().toPoint();
    const QWidget* v = FGrid->viewport();
    if (!QRect(v->mapToGlobal(QPoint(0, 0)), v->size()).contains(at)) return false;
    if (auto* win = qobject_cast<QWindow*>(o)) {
      QWidget* top = FGrid->window();
      return win == top->windowHandle() && inGrid(top->childAt(top->mapFromGlobal(at)));
    }
    return inGrid(o);
  }
  void cancel() {
    TMessage m{WM_CANCELMODE, 0, 0, 0};
    if (Application)
      Application->Invoke(FGrid, [&] { FGrid->WndProc(m); });
    else
      FGrid->WndProc(m);
  }
  TExtStringGrid* FGrid;
  bool FArmed = false;
  QPointer<QWidget> FViewport;
};

TWheelPanGuard* guardOf(const std::unique_ptr<QObject>& g) {
  return static_cast<TWheelPanGuard*>(g.get());
}
}  // namespace

void TExtStringGrid::startWheelPan(int X, int Y) {
  FPrevCursor = Cursor();
  FPanCursor = 8000;
  viewport()->setCursor(GridCursor(FPanCursor));
  FWheelPan = true;
  FWheelPanPos = {X, Y};
  auto* t = findChild<QTimer*>(QStringLiteral("wheelpan"));
  if (!t) {
    t = new QTimer(this);
    t->setObjectName(QStringLiteral("wheelpan"));
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, this, [this] {
      TMessage m{WM_TIMER, kWheelTimer, 0, 0};
      if (Application)
        Application->Invoke(this, [&] { WndProc(m); });
      else
        WndProc(m);
    });
  }
  t->start();
  if (!FPanGuard) FPanGuard = std::make_unique<TWheelPanGuard>(this);
  guardOf(FPanGuard)->arm(GridCursor(FPanCursor));
  HideCellHint();
  DrawIntelliFocusPoint();
}

void TExtStringGrid::endWheelPan() {
  if (auto* t = findChild<QTimer*>(QStringLiteral("wheelpan"))) t->stop();
  if (FPanGuard) guardOf(FPanGuard)->disarm();
  viewport()->unsetCursor();
  setCursorProp(FPrevCursor);
  FWheelPan = false;
  EraseIntelliFocusPoint();
}

void TExtStringGrid::wheelPanStep() {
  const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
  int xinc = p.x() < FWheelPanPos.X - 5 ? -1 : (p.x() > FWheelPanPos.X + 5 ? 1 : 0);
  int yinc = p.y() < FWheelPanPos.Y - 5 ? -1 : (p.y() > FWheelPanPos.Y + 5 ? 1 : 0);
  if (IntelliPan == ipHorizontal) yinc = 0;
  if (IntelliPan == ipVertical) xinc = 0;
  // The mouse gone from the cells has gone to do something else: the grid holds still.
  if (!viewport()->rect().contains(p)) xinc = yinc = 0;
  const TGridRect oldSel = Selection();
  if (MouseActions.WheelAction == waScroll) {
    const bool left = xinc < 0 && LeftCol() > FixedCols();
    const bool right = xinc > 0 && LeftCol() < ColCount() - VisibleColCount();
    const bool up = yinc < 0 && TopRow() > FixedRows();
    const bool down = yinc > 0 && TopRow() < RowCount() - VisibleRowCount();
    // Scrolling would carry the mark along with the cells.
    if (left || right || up || down) EraseIntelliFocusPoint();
    if (left) setLeftCol(LeftCol() - 1);
    if (right) setLeftCol(LeftCol() + 1);
    if (up) setTopRow(TopRow() - 1);
    if (down) setTopRow(TopRow() + 1);
  } else {
    int c = std::clamp(Col() + xinc, FixedCols(),
                       std::max(FixedCols(), ColCount() - FFixedRightCols - 1));
    int r = std::clamp(Row() + yinc, FixedRows(),
                       std::max(FixedRows(), RowCount() - FFixedFooters - 1));
    const bool outOfView =
        (c >= FixedCols() && (c < LeftCol() || c >= LeftCol() + VisibleColCount())) ||
        (r >= FixedRows() && (r < TopRow() || r >= TopRow() + VisibleRowCount()));
    if (outOfView) EraseIntelliFocusPoint();
    if (c != Col() || r != Row()) MoveColRow(c, r, true, true);
  }
  const int cursor = panCursorId(xinc, yinc);
  if (cursor != FPanCursor)
    if (FPanGuard) guardOf(FPanGuard)->showCursor(GridCursor(cursor));
  FPanCursor = cursor;
  viewport()->setCursor(GridCursor(FPanCursor));
  DrawIntelliFocusPoint();
  const TGridRect s = Selection();
  if (!(s == oldSel)) SelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
}

void TExtStringGrid::DrawIntelliFocusPoint() {
  if (IntelliPan == ipNone) return;
  FPanMarkShown = true;
  paintPanMark();
}

void TExtStringGrid::EraseIntelliFocusPoint() {
  if (!FPanMarkShown) return;
  FPanMarkShown = false;
  InvalidateRect({FWheelPanPos.X, FWheelPanPos.Y, FWheelPanPos.X + 32, FWheelPanPos.Y + 32});
}

void TExtStringGrid::paintPanMark() {
  if (!FPanMarkShown || IntelliPan == ipNone) return;
  static constexpr const char* names[] = {"INTLI3", "INTLI2", "INTLI1"};  // by IntelliPan
  TBitmap mark;
  mark.Assign(GridBitmap(names[IntelliPan]));
  // The mark's own top-left pixel gives the colour the cells show through.
  mark.setTransparent(true);
  mark.setTransparentColor(fromQColor(QColor::fromRgb(mark.image().pixel(0, 0))));
  Canvas()->Draw(FWheelPanPos.X, FWheelPanPos.Y, &mark);
}
