#pragma once
// The search footer's panel: a search edit, find next / previous, a highlight toggle, a match
// case box and a close button, docked over the bottom of the grid.
#include <QToolButton>
#include <QWidget>
#include <string>

#include "platform/events.h"
#include "platform/graphics.h"
#include "platform/stdctrls.h"

class TExtStringGrid;

// A one-line edit that hands Enter to OnReturn instead of passing it on.
class TRetEdit : public TEdit {
 public:
  explicit TRetEdit(QWidget* parent) : TEdit(parent) {}
  TNotifyEvent OnReturn;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class TSearchPanel : public QWidget {
 public:
  explicit TSearchPanel(TExtStringGrid* grid);
  // Along the bottom of the grid's cells, Height() pixels high.
  void Place();
  // The edit's background: clWindow, or clRed after a search found nothing.
  TColor EditColor() const { return editColor_; }
  void setEditColor(TColor c);
  TColor Color = clWhite;
  TColor ColorTo = clNone;

  TRetEdit* FEdit;
  QToolButton* FExitButton;
  QToolButton* FForwardButton;
  QToolButton* FBackwardButton;
  QToolButton* FHiliteButton;
  TCheckBox* FMatchCase;

  TNotifyEvent OnForwardClick;
  TNotifyEvent OnBackwardClick;
  TNotifyEvent OnEditChange;
  TNotifyEvent OnExitClick;
  TNotifyEvent OnHighLightClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void editChanged();
  TExtStringGrid* grid_;
  QWidget* cells_;  // the grid's viewport, set once
  TColor editColor_ = clWindow;
  bool placePending_ = false;
};
