#pragma once
// Dates and times in the user's locale formats.
#include <string>

// The current date in the short date format and the time in the long time format, joined by a
// blank.
std::string NowShortDateLongTime();
