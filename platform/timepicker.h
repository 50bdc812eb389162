#pragma once
// Time picker: the time of day of a TDateTime (its fraction), to the minute.
#include <QTimeEdit>

#include "platform/controls.h"
#include "platform/datetimefmt.h"
#include "platform/events.h"

class TTimePicker : public TControlT<QTimeEdit> {
 public:
  explicit TTimePicker(QWidget* parent);
  TDateTime Time() const;     // fraction of a day
  void setTime(TDateTime t);  // the whole days are ignored
  TNotifyEvent OnChange;
};
