#pragma once
// The hint window of the grid's cell and scroll hints: formatted or wide hint text on an
// info-coloured panel with a raised frame.
#include <QWidget>
#include <string>

#include "platform/graphics.h"

class THTMLHintWindow : public QWidget {
 public:
  explicit THTMLHintWindow(QWidget* owner = nullptr);
  // Shows AHint with its top-left corner at Rect's, kept inside the desktop.
  void ActivateHint(const TRect& Rect, const std::string& AHint);
  TRect CalcHintRect(int MaxWidth, const std::string& AHint);
  const std::string& Caption() const { return FCaption; }
  // The window colour the hint is drawn on.
  TColor Color() const { return FColor; }
  void setColor(TColor c) {
    FColor = c;
    update();
  }
  int TextWidth() const { return FTextWidth; }
  int TextHeight() const { return FTextHeight; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TSize measure(int maxWidth, const std::string& hint);
  std::string FCaption;
  TColor FColor = clInfoBk;
  int FTextWidth = 0;
  int FTextHeight = 0;
};
