#pragma once
// Dates and times in the formats of the Polish windows.
#include <string>

// The current date in the short date format and the time in the long time format, joined by a
// blank.
std::string NowShortDateLongTime();
