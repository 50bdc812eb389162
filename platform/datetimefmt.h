#pragma once
// The clock of the machine and date-time formatting with the window-class library's format
// letters: y year, m month (minutes after h), d day, h hour, n minute, s second; other
// characters stand for themselves.
#include <string>

using TDateTime = double;  // days since 30 December 1899, the fraction being the time of day

TDateTime Now();
TDateTime Date();  // today at midnight
TDateTime Time();  // the time of day alone
// A test stands the clock at a moment of its own (nullptr gives the machine's clock back).
void SetClockForTests(TDateTime (*clock)());

std::string FormatDateTime(const std::string& Format, TDateTime DateTime);
