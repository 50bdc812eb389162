#pragma once
// The balloon tool tip of the grid: a rounded, info-coloured window with a tail, an icon, a
// bold title and the text of the cell under the mouse. It watches the grid's cell area for
// mouse moves itself and asks the grid for the cell's title, text and icon when it is due.
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

class TExtStringGrid;

class TBalloonTip : public QWidget {
 public:
  explicit TBalloonTip(TExtStringGrid* grid);
  ~TBalloonTip() override;
  TBalloonTip(const TBalloonTip&) = delete;
  TBalloonTip& operator=(const TBalloonTip&) = delete;

  // Title and icon shown until the first cell is asked for (icon 0 none, 1 info, 2 warning,
  // 3 error).
  void SetTitle(const std::string& Title, int Icon);
  void SetDelays(int Initial, int Reshow, int AutoHide);
  // Shows the balloon for a cell with its tail at Pos (grid client coordinates).
  void ShowFor(int ACol, int ARow, const QPoint& Pos);
  void HideTip();
  const std::string& Title() const { return title_; }
  const std::string& Text() const { return text_; }
  int Icon() const { return icon_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void layoutAndMask();
  void due();
  TExtStringGrid* grid_;
  std::string title_;
  std::string text_;
  int icon_ = 0;
  int initialDelay_ = 500;
  int reshowDelay_ = 100;
  int autoHideDelay_ = 5000;
  QTimer showTimer_;
  QTimer hideTimer_;
  int col_ = -1;
  int row_ = -1;
  QPoint pos_;
  QPoint tail_;
};
