// Dates and times as spreadsheets store them: a serial number of days (Excel's 1900 system
// with its 29 February 1900, its 1904 system, and OpenDocument's plain count from 30 December
// 1899), and the ISO texts an ODS file writes for date and time values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace himur::content {

enum class DateSystem {
  k1900,  // day 1 is 1 January 1900, and day 60 the 29 February 1900 that never was
  k1904,  // day 0 is 1 January 1904
  kOds,   // day 0 is 30 December 1899
};

struct DateTime {
  int year;
  int month;         // 1 is January
  int day;           // 0 only for day 0 of the 1900 system, "0 January 1900"
  int weekday;       // 0 is Sunday
  int64_t hours;     // within the day, 0..23
  int minutes;       // 0..59
  int seconds;       // 0..59
  int64_t fraction;  // of a second, in units of 10^-fractionDigits
  // The whole time in hours, minutes and seconds counted from day 0, for elapsed times.
  int64_t totalSeconds;
};

// The day and time of `serial`, rounded to `fractionDigits` decimals of a second (0..3); none
// for a serial before the system's first day or after 31 December 9999, which a spreadsheet
// shows as "#####".
std::optional<DateTime> DateTimeOfSerial(double serial, DateSystem system, int fractionDigits);

// "2026-04-03" or "2026-04-03T01:03:00.5" as a serial of DateSystem::kOds.
std::optional<double> SerialOfIsoDate(std::string_view text);

// "PT01H03M00S" (hours may pass 24) as a fraction of days.
std::optional<double> DaysOfIsoDuration(std::string_view text);

}  // namespace himur::content
