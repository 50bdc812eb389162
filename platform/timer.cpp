#include "platform/timer.h"

TTimer::TTimer(QObject* parent) : QObject(parent) {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  restart();
}

void TTimer::setEnabled(bool e) {
  enabled_ = e;
  restart();
}

void TTimer::setInterval(int ms) {
  interval_ = ms;
  restart();
}

// As on the platform, a timer runs only while enabled, with a handler and a non-zero interval.
void TTimer::restart() {
  timer_.stop();
  if (enabled_ && interval_ > 0) timer_.start(interval_);
}
