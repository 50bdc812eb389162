#pragma once
// Window timer: fires OnTimer every Interval milliseconds while enabled. The owning window (its
// Qt parent) deletes it.
#include <QObject>
#include <QTimer>

#include "platform/component.h"
#include "platform/events.h"

class TTimer : public QObject, public TComponent {
 public:
  explicit TTimer(QObject* parent);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool e);
  int Interval() const { return interval_; }
  void setInterval(int ms);
  // Runs the handler as a tick would (tests, and code that wants one tick now).
  void Tick() { Fire(OnTimer, this); }
  TNotifyEvent OnTimer;

 private:
  void restart();
  QTimer timer_;
  bool enabled_ = true;
  int interval_ = 1000;
};
