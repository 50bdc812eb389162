#pragma once
// Dates as day counts: whole days since 30 December 1899, the fraction being the time of day.
#include <cstdint>

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// False for a date that does not exist (years 1 to 9999).
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// Throws EConvertError for a date that does not exist.
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime date, std::uint16_t& year, std::uint16_t& month, std::uint16_t& day);
