#pragma once
// A date-time picker that draws its own one-pixel border, and one that shows a date, a time, or
// a date with a second time picker embedded at its right end.
#include <QDateTimeEdit>
#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/datetimefmt.h"
#include "platform/events.h"
#include "platform/graphics.h"

enum TPickerBorderStyle { pbsNone, pbsSingle };
enum TExtDateTimeKind { dkDate, dkTime, dkDateTime };

// The text of a date-time in the short date format, or of its time of day.
std::string PickerDateText(TDateTime d);
std::string PickerTimeText(TDateTime t);

class TCustomDateTimePicker : public TControlT<QDateTimeEdit> {
 public:
  explicit TCustomDateTimePicker(QWidget* parent);
  TPickerBorderStyle BorderStyle() const { return FBorderStyle; }
  virtual void SetBorderStyle(TPickerBorderStyle v);
  TColor BorderColor() const { return FBorderColor; }
  void setBorderColor(TColor c);
  bool Ctl3D() const { return FCtl3D; }
  void setCtl3D(bool v);
  // Date and time of the picker as a day count.
  TDateTime PickerDateTime() const;
  void setPickerDateTime(TDateTime v);
  // Shows the time of day only, or the date only.
  void showTime(bool time);
  // The calendar drops down (the drop-down mode) or up-down buttons step the part under the caret.
  void setDropDownMode(bool dropDown) { setCalendarPopup(dropDown); }
  TNotifyEvent OnChange;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TPickerBorderStyle FBorderStyle = pbsNone;
  TColor FBorderColor = 0;
  bool FCtl3D = false;
};

class TExtDateTimePicker : public TCustomDateTimePicker {
 public:
  explicit TExtDateTimePicker(QWidget* parent);
  TExtDateTimeKind Kind() const { return FKind; }
  void setKind(TExtDateTimeKind k);
  // The date with the embedded picker's time, when there is one.
  TDateTime GetDateTimeEx() const;
  void SetDateTimeEx(TDateTime v);
  TDateTime GetTimeEx() const;
  void SetTimeEx(TDateTime v);
  TCustomDateTimePicker* TimePicker() const { return FTimePicker; }
  std::string Version() const { return "1.0.0.0"; }
  void setVersion(const std::string&) {}
  std::uint32_t GetVersionNr() const { return 0x01000000; }
  void SetBorderStyle(TPickerBorderStyle v) override;
  TNotifyEvent OnClick;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void LayoutTimePicker();
  TExtDateTimeKind FKind = dkDateTime;
  TCustomDateTimePicker* FTimePicker = nullptr;  // child of the picker
};
