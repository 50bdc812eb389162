#include "platform/beep.h"

#include <QApplication>

#include "platform/saverehearsal.h"

std::atomic<int> BeepCount{0};
std::atomic<bool> BeepSilenced{false};

void Beep(unsigned, unsigned) {
  if (SaveRehearsing()) return;
  ++BeepCount;
  // The desktop's bell: there is no portable way to choose its pitch or length.
  if (!BeepSilenced && qApp) QApplication::beep();
}
