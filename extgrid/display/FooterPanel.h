#pragma once
// The panel under the grid's rows that shows the footer: the last row, a column preview or a
// filled template.
#include <QWidget>

#include "extgrid/ExtGrid.h"

class TFooterPanel : public QWidget {
 public:
  explicit TFooterPanel(TExtStringGrid* grid);
  // The column under x, or -1.
  int ColumnAt(int x) const;
  // Keeps the panel along the bottom of the grid's client area.
  void Place();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  int PaintLastRow(TCanvas* cv);
  int PaintColPreview(TCanvas* cv);
  int PaintCustomPreview(TCanvas* cv);
  int areaWidth() const;
  void frameRaised(TCanvas* cv, const TRect& r);
  TExtStringGrid* grid_;
  int lastHintCol_ = -1;
};
