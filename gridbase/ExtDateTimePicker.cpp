// The bordered date-time picker and the picker of dates, times or both.
#include "gridbase/ExtDateTimePicker.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "platform/editmenu.h"
#include "platform/sysutils.h"

namespace {
// Day 0 of the day count. The whole part of a TDateTime counts days from here, and the fractional
// part is the time of day.
const QDate kEpoch(1899, 12, 30);
constexpr int kDropDownButtonWidth = 21;
const char* const kTimeFormat = "hh:nn:ss";

QDateTime toQDT(TDateTime v) {
  // Flooring keeps negative values correct. For example, -0.25 gives day -1 (1899-12-29) with
  // fraction 0.75, which is 18:00.
  const double days = std::floor(v);
  const qint64 ms = std::llround((v - days) * 86400000.0);
  return QDateTime(kEpoch.addDays(static_cast<qint64>(days)), QTime(0, 0).addMSecs(ms));
}

TDateTime fromQDT(const QDateTime& d) {
  // This is the inverse of toQDT. For example, 1899-12-31 06:00 gives 1 + 0.25 = 1.25.
  return static_cast<double>(kEpoch.daysTo(d.date())) +
         d.time().msecsSinceStartOfDay() / 86400000.0;
}

// The short date format in Qt's letters (m for the month becomes M).
QString qtDateFormat() {
  QString f = QString::fromLatin1(ShortDateFormat.c_str());
  QString out;
  // For example, "dd/mm/yyyy" becomes "dd/MM/yyyy". Every other letter is passed through
  // unchanged.
  for (QChar c : f) out += (c == QLatin1Char('m')) ? QLatin1Char('M') : c;
  return out;
}
}  // namespace

std::string PickerDateText(TDateTime d) {
  return FormatDateTime(ShortDateFormat, d);
}

std::string PickerTimeText(TDateTime t) {
  // The day part is removed, so only the time of day is formatted.
  return FormatDateTime(kTimeFormat, t - std::floor(t));
}

TCustomDateTimePicker::TCustomDateTimePicker(QWidget* parent) : TControlT<QDateTimeEdit>(parent) {
  UseEditMenus();
  setDisplayFormat(qtDateFormat());
  setMinimumDate(QDate(100, 1, 1));
  QObject::connect(this, &QDateTimeEdit::dateTimeChanged,
                   [this](const QDateTime&) { Fire(OnChange, this); });
}

void TCustomDateTimePicker::SetBorderStyle(TPickerBorderStyle v) {
  FBorderStyle = v;
  update();
}

void TCustomDateTimePicker::setBorderColor(TColor c) {
  FBorderColor = c;
  update();
}

void TCustomDateTimePicker::setCtl3D(bool v) {
  FCtl3D = v;
  setFrame(v);
  update();
}

TDateTime TCustomDateTimePicker::PickerDateTime() const {
  return fromQDT(dateTime());
}

void TCustomDateTimePicker::setPickerDateTime(TDateTime v) {
  setDateTime(toQDT(v));
}

void TCustomDateTimePicker::showTime(bool time) {
  setDisplayFormat(time ? QStringLiteral("HH:mm:ss") : qtDateFormat());
}

void TCustomDateTimePicker::paintEvent(QPaintEvent* e) {
  QDateTimeEdit::paintEvent(e);
  // The hand-drawn border is used only when the native frame (Ctl3D) is off. With pbsNone and a
  // parent, it is drawn in the parent's window colour so that it blends in.
  if (FCtl3D) return;
  QPainter p(this);
  const QWidget* parent = parentWidget();
  const QColor pen = FBorderStyle == pbsNone && parent ? parent->palette().color(QPalette::Window)
                                                       : toQColor(FBorderColor);
  p.setPen(pen);
  const int w = width();
  const int h = height();
  p.drawLine(0, h, 0, 0);
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  p.drawLine(w - 1, h - 1, 0, h - 1);
}

TExtDateTimePicker::TExtDateTimePicker(QWidget* parent) : TCustomDateTimePicker(parent) {
  TCustomDateTimePicker::SetBorderStyle(pbsSingle);
  setCtl3D(true);
  // FKind is set to dkDate first so that setKind(dkDateTime) does not return early and does create
  // the time picker.
  FKind = dkDate;
  setKind(dkDateTime);
}

void TExtDateTimePicker::setKind(TExtDateTimeKind k) {
  if (k == FKind) return;
  FKind = k;
  // This picker shows the time only for dkTime. Both dkDate and dkDateTime show the date here.
  showTime(k == dkTime);
  if (k == dkDateTime && !FTimePicker) {
    FTimePicker = new TCustomDateTimePicker(this);
    FTimePicker->showTime(true);
    FTimePicker->resize(90, 17);
    FTimePicker->hide();
    // Changes in the embedded picker are reported as this picker's OnChange, with this picker as
    // the sender.
    FTimePicker->OnChange = [this](TObject*) { Fire(OnChange, this); };
  }
  LayoutTimePicker();
}

void TExtDateTimePicker::LayoutTimePicker() {
  if (!FTimePicker) return;
  FTimePicker->setEnabled(isEnabled());
  FTimePicker->setFont(font());
  FTimePicker->setVisible(FKind == dkDateTime);
  // The width is the text width plus the button width plus 10. The picker is placed left of the
  // drop-down button, inset by 1 pixel from the top and bottom.
  const int w =
      QFontMetrics(font()).horizontalAdvance(FTimePicker->text()) + kDropDownButtonWidth + 10;
  FTimePicker->setGeometry(width() - w - kDropDownButtonWidth, 1, w, std::max(1, height() - 2));
}

TDateTime TExtDateTimePicker::GetTimeEx() const {
  const TDateTime v =
      FKind == dkDateTime && FTimePicker ? FTimePicker->PickerDateTime() : PickerDateTime();
  return v - std::floor(v);
}

void TExtDateTimePicker::SetTimeEx(TDateTime v) {
  const TDateTime d = std::floor(PickerDateTime());
  // Keeps this picker's date and replaces its time of day. The embedded picker's value is not
  // changed here.
  setPickerDateTime(d + (v - std::floor(v)));
  LayoutTimePicker();
}

TDateTime TExtDateTimePicker::GetDateTimeEx() const {
  const TDateTime own = PickerDateTime();
  if (!FTimePicker || FKind != dkDateTime) return own;
  // Only the date part is taken from this picker. The time comes from GetTimeEx.
  return std::floor(own) + GetTimeEx();
}

void TExtDateTimePicker::SetDateTimeEx(TDateTime v) {
  setPickerDateTime(v);
  // Both pickers get the full value, and the embedded one displays only its time part.
  if (FTimePicker) FTimePicker->setPickerDateTime(v);
  LayoutTimePicker();
}

void TExtDateTimePicker::SetBorderStyle(TPickerBorderStyle v) {
  TCustomDateTimePicker::SetBorderStyle(v);
  LayoutTimePicker();
}

void TExtDateTimePicker::resizeEvent(QResizeEvent* e) {
  TCustomDateTimePicker::resizeEvent(e);
  LayoutTimePicker();
}

void TExtDateTimePicker::changeEvent(QEvent* e) {
  TCustomDateTimePicker::changeEvent(e);
  // LayoutTimePicker copies the enabled state and font to the embedded picker, so changes to
  // either are passed on.
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) LayoutTimePicker();
}
