// Balloon tool tips: their life cycle with the grid's Balloon settings, the text they show for
// a cell, and the balloon window itself.
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "extgrid/ExtGrid.h"
#include "extgrid/display/BalloonTip.h"
#include "extgrid/model/celltext.h"
#include "extgrid/model/richtext.h"
#include "gridbase/EsgHTMLE.h"
#include "gridbase/ExtUtil.h"
#include "platform/codepage.h"

namespace {
// The window's top kTail rows hold the tail, and the body's rounded rectangle starts at y = kTail.
// layoutAndMask and paintEvent both build their shapes from this offset.
constexpr int kTail = 14;   // height of the tail under the body
constexpr int kRadius = 8;  // corner radius of the body
constexpr int kPad = 8;     // inner margin
constexpr int kIcon = 16;   // icon size
constexpr int kMaxWidth = 320;

// Without colours of their own the balloon takes the usual info colours: pale yellow and
// black (a desktop's palette may hold anything there, a bare X server even black on black).
QColor colourOr(TColor c, QColor fallback) {
  // clNone marks a Balloon colour as unset, so the caller's fallback is used in its place.
  if (c == clNone) return fallback;
  return toQColor(c);
}
const QColor kInfoBack(255, 255, 225);
const QColor kInfoText(0, 0, 0);
}  // namespace

// ---- the grid's side ----

void TExtStringGrid::BalloonInit() {
  // CreateToolTip first destroys any window that already exists. Calling BalloonInit again from
  // BalloonChange therefore replaces the balloon and resets FLastBalloonPos.
  CreateToolTip();
  // Only the title and the icon are stored. The title set here becomes title_, and a cell shows it
  // unless OnCellBalloon replaces it.
  AddToolTip(3, "ExtGrid", "ToolTipText");
  if (!FHToolTip) return;
  // A delay of -1 keeps the balloon's current value for that delay.
  FHToolTip->SetDelays(Balloon.InitialDelay, Balloon.ReshowDelay, Balloon.AutoHideDelay);
  // Transparency runs from 0 (opaque) to 255. For example, 64 gives (255 - 64) / 255, about 0.75
  // opacity.
  if (Balloon.Transparency != 0) FHToolTip->setWindowOpacity((255 - Balloon.Transparency) / 255.0);
}

void TExtStringGrid::BalloonDone() {
  // With Enable off, BalloonChange has already destroyed the window.
  if (Balloon.Enable) DestroyToolTip();
}

void TExtStringGrid::BalloonChange() {
  // While FLoading is set, a change of the settings does nothing.
  if (FLoading) return;
  if (Balloon.Enable)
    BalloonInit();
  else
    DestroyToolTip();
}

void TExtStringGrid::CreateToolTip() {
  DestroyToolTip();
  FHToolTip = new TBalloonTip(this);
}

void TExtStringGrid::DestroyToolTip() {
  delete FHToolTip;
  FHToolTip = nullptr;
  // {-1, -1} stands for no cell, so the next balloon counts as a new position.
  FLastBalloonPos = {-1, -1};
}

void TExtStringGrid::AddToolTip(int IconType, const std::string& Text, const std::string& Title) {
  (void)Text;  // the text is always asked for when the balloon is due
  if (!FHToolTip) return;
  // The title is cut to 255 characters. An icon outside 0..3 becomes 0, which paintEvent draws as
  // no icon.
  FHToolTip->SetTitle(Title.substr(0, 255), IconType < 0 || IconType > 3 ? 0 : IconType);
}

void TExtStringGrid::BalloonText(int ACol, int ARow, std::string& ATitle, std::string& AText,
                                 int& AIcon) {
  FLastBalloonPos = {ACol, ARow};
  // The text is read through RemapCol, while ACol itself goes unchanged to FLastBalloonPos and to
  // the handler.
  std::string s = Cells(RemapCol(ACol), ARow);
  switch (TextType(s, true)) {
    case ttHTML:
      s = HTMLStrip(s);
      break;
    case ttRTF:
      s = RichToPlain(s);
      break;
    case ttUnicode:
      s = fromQ(QString::fromStdU16String(DecodeWideStr(s)));
      break;
    default:
      break;
  }
  std::replace(s.begin(), s.end(), '\t', ' ');
  // find_first_not_of returns npos when the text is only line breaks, and the min clamps that to
  // the size so the whole string is erased. For example, "\r\nabc" becomes "abc".
  s.erase(0, std::min(s.find_first_not_of("\r\n"), s.size()));
  // A text of 1025 or more characters is cut to 1021 and gets "..." appended, giving exactly 1024.
  if (s.size() > 1024) {
    s.resize(1021);
    s.append(3, '.');
  }
  if (ATitle.empty()) ATitle.assign(1, ' ');
  AText = s;
  // The handler runs last, so it sees the cleaned text and may still change the title, the text
  // and the icon.
  if (OnCellBalloon) OnCellBalloon(this, ACol, ARow, ATitle, AText, AIcon);
}

void TExtStringGrid::ModifiedChanged() {
  InvalidateCol(0);
}

// ---- the balloon window ----

TBalloonTip::TBalloonTip(TExtStringGrid* grid)
    : QWidget(grid, Qt::ToolTip | Qt::FramelessWindowHint), grid_(grid) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  showTimer_.setSingleShot(true);
  hideTimer_.setSingleShot(true);
  // Both timers are single-shot: the show timer makes the balloon due, and the hide timer ends the
  // auto-hide period.
  QObject::connect(&showTimer_, &QTimer::timeout, this, [this] { due(); });
  QObject::connect(&hideTimer_, &QTimer::timeout, this, [this] { HideTip(); });
  // Mouse tracking makes the viewport send MouseMove events with no button held, which eventFilter
  // needs in order to follow the cell under the mouse.
  grid_->viewport()->setMouseTracking(true);
  grid_->viewport()->installEventFilter(this);
}

TBalloonTip::~TBalloonTip() {
  grid_->viewport()->removeEventFilter(this);
}

void TBalloonTip::SetTitle(const std::string& Title, int Icon) {
  title_ = Title;
  icon_ = Icon;
}

void TBalloonTip::SetDelays(int Initial, int Reshow, int AutoHide) {
  if (Initial != -1) initialDelay_ = Initial;
  if (Reshow != -1) reshowDelay_ = Reshow;
  if (AutoHide != -1) autoHideDelay_ = AutoHide;
}

bool TBalloonTip::eventFilter(QObject* watched, QEvent* e) {
  // The filter always returns false, so the viewport still handles every event itself.
  if (watched != grid_->viewport()) return false;
  if (e->type() == QEvent::MouseMove) {
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    int c = -1, r = -1;
    grid_->MouseToCell(p.x(), p.y(), c, r);
    // Moves inside the same cell leave both the timer and a shown balloon alone.
    if (c != col_ || r != row_) {
      const bool wasShown = isVisible();
      HideTip();
      col_ = c;
      row_ = r;
      pos_ = p;
      // Moving straight on from a shown balloon uses the reshow delay; otherwise the initial delay
      // applies. Positions outside any cell start no timer.
      if (c >= 0 && r >= 0) showTimer_.start(wasShown ? reshowDelay_ : initialDelay_);
    }
  } else if (e->type() == QEvent::Leave || e->type() == QEvent::MouseButtonPress) {
    HideTip();
    // Leave forgets the cell, so re-entering the same cell starts a new balloon. A button press
    // keeps the cell, so no balloon returns until the mouse reaches another cell.
    if (e->type() == QEvent::Leave) col_ = row_ = -1;
  }
  return false;
}

void TBalloonTip::due() {
  if (col_ < 0 || row_ < 0 || grid_->WheelPanning()) return;
  ShowFor(col_, row_, pos_);
}

void TBalloonTip::ShowFor(int ACol, int ARow, const QPoint& Pos) {
  // The stored title and icon go in as defaults, and whatever BalloonText returns is kept. A
  // handler's change therefore carries over to later cells.
  std::string title = title_;
  std::string text;
  int icon = icon_;
  grid_->BalloonText(ACol, ARow, title, text, icon);
  title_ = title;
  text_ = text;
  icon_ = icon;
  // The tail point is kept in global coordinates because the balloon is a top-level tool-tip
  // window.
  tail_ = grid_->viewport()->mapToGlobal(Pos);
  layoutAndMask();
  show();
  raise();
  update();
  // An auto-hide delay of 0 or less keeps the balloon up until the cell changes, the mouse leaves
  // or a button is pressed.
  if (autoHideDelay_ > 0) hideTimer_.start(autoHideDelay_);
}

void TBalloonTip::HideTip() {
  showTimer_.stop();
  hideTimer_.stop();
  if (isVisible()) hide();
}

void TBalloonTip::layoutAndMask() {
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics fb(bold);
  const QFontMetrics fm(font());
  const QRect titleR =
      fb.boundingRect(QRect(0, 0, kMaxWidth, 1000), Qt::TextSingleLine, toQ(title_));
  const QRect textR = fm.boundingRect(QRect(0, 0, kMaxWidth, 1000), Qt::TextWordWrap, toQ(text_));
  const int iconW = icon_ ? kIcon + 6 : 0;
  // For example, a title 100 wide with an icon (+22) against a text 200 wide gives 200 + 16 + 2 =
  // 218.
  const int w = std::max(titleR.width() + iconW, textR.width()) + 2 * kPad + 2;
  const int h = std::max(titleR.height(), icon_ ? kIcon : 0) + 4 + textR.height() + 2 * kPad;
  resize(w, h + kTail);
  // The tail points up at the mouse from the body's upper left part.
  QPoint topLeft(tail_.x() - 16, tail_.y());
  if (const QScreen* s = QGuiApplication::screenAt(tail_)) {
    const QRect desk = s->availableGeometry();
    topLeft.setX(std::clamp(topLeft.x(), desk.left() + 2, desk.right() - w - 2));
    // The balloon is only lifted when it would pass the bottom of the screen; it is never pushed
    // down.
    topLeft.setY(std::min(topLeft.y(), desk.bottom() - height() - 2));
  }
  move(topLeft);
  QPainterPath path;
  path.addRoundedRect(QRectF(0, kTail, w, h), kRadius, kRadius);
  // The clamp to 4..w-24 keeps the tail's 20-px base inside the body. Unclamped, this value is 16.
  const int tx = std::clamp(tail_.x() - topLeft.x(), 4, w - 24);
  QPolygonF tail;
  // The base lies at kTail + 1, one row into the body, so the two shapes overlap and merge into
  // one outline.
  tail << QPointF(tx, 0) << QPointF(tx + 4, kTail + 1) << QPointF(tx + 20, kTail + 1);
  path.addPolygon(tail);
  path.setFillRule(Qt::WindingFill);
  // The mask cuts the window down to the body plus the tail, so the rest of the rectangle is
  // neither drawn nor hit.
  setMask(QRegion(path.simplified().toFillPolygon().toPolygon()));
}

void TBalloonTip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor back = colourOr(grid_->Balloon.BackgroundColor, kInfoBack);
  const QColor fore = colourOr(grid_->Balloon.TextColor, kInfoText);
  QPainterPath path;
  const int w = width();
  const int h = height() - kTail;
  // Half-pixel offsets put the 1-px outline on pixel centres, and w - 1 by h - 1 keeps it inside
  // the mask.
  path.addRoundedRect(QRectF(0.5, kTail + 0.5, w - 1, h - 1), kRadius, kRadius);
  const QPoint topLeft = pos();
  // pos() is the point layoutAndMask moved the window to, so this tx matches the mask's tail.
  const int tx = std::clamp(tail_.x() - topLeft.x(), 4, w - 24);
  QPainterPath tail;
  tail.moveTo(tx + 0.5, 0.5);
  tail.lineTo(tx + 4.5, kTail + 1.5);
  tail.lineTo(tx + 20.5, kTail + 1.5);
  tail.closeSubpath();
  path = path.united(tail);
  p.fillPath(path, back);
  p.setPen(QPen(fore, 1));
  p.drawPath(path);
  int x = kPad + 1;
  const int y = kTail + kPad;
  if (icon_) {
    // Icon 1 is information, 2 is warning, and any other nonzero value is critical.
    const QStyle::StandardPixmap sp = icon_ == 1   ? QStyle::SP_MessageBoxInformation
                                      : icon_ == 2 ? QStyle::SP_MessageBoxWarning
                                                   : QStyle::SP_MessageBoxCritical;
    style()->standardIcon(sp).paint(&p, QRect(x, y, kIcon, kIcon));
    x += kIcon + 6;
  }
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  const QFontMetrics fb(bold);
  p.drawText(QRect(x, y, kMaxWidth, std::max(fb.height(), icon_ ? kIcon : 0)),
             Qt::AlignVCenter | Qt::TextSingleLine, toQ(title_));
  p.setFont(font());
  // The text starts below the title row plus a 4-px gap, the same heights layoutAndMask added up.
  const int ty = y + std::max(fb.height(), icon_ ? kIcon : 0) + 4;
  p.drawText(QRect(kPad + 1, ty, w - 2 * kPad, height() - ty), Qt::TextWordWrap, toQ(text_));
}
