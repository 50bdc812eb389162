#pragma once
// Date picker with a drop-down calendar; dates are day counts of TDateTime.
#include <QDateEdit>
#include <QLocale>
#include <functional>

#include "platform/controls.h"
#include "platform/datetimefmt.h"
#include "platform/events.h"

enum TDTDateFormat { dfShort, dfLong };

// The locale of the windows' dates: Polish, whatever the desktop's language.
QLocale PolishLocale();

class TDateTimePicker : public TControlT<QDateEdit> {
 public:
  explicit TDateTimePicker(QWidget* parent);
  TDateTime Date() const;
  void setDate(TDateTime d);  // clamped to MinDate..MaxDate
  TDateTime MinDate() const;
  void setMinDate(TDateTime d);
  TDateTime MaxDate() const;
  void setMaxDate(TDateTime d);
  TDTDateFormat DateFormat() const { return format_; }
  void setDateFormat(TDTDateFormat f);
  TNotifyEvent OnChange;
  std::function<void(TObject* Sender, uint16_t& Key)> OnKeyDown;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TDTDateFormat format_ = dfShort;
};
