// Serial days to calendar dates and back with the civil-calendar arithmetic of the proleptic
// Gregorian calendar, counted from 1 January 1970, and the ISO texts of ODS values.
#include "sheets/spreadsheet_dates.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace himur::content {
namespace {

struct CivilDate {
  int year;
  int month;
  int day;
};

// Days from 1 January 1970 to the date.
int64_t DaysOfCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so a negative year is shifted first to round down: year -1
  // falls in era -1 as year 399 of it, which keeps yearOfEra in 0..399.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // March is month 0 and February month 11; (153 * m + 2) / 5 is the number of days before month
  // m, 31 for April and 61 for May.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The inverse of DaysOfCivil, through the same 400-year eras of 146097 days and years that start
// in March.
CivilDate CivilOfDays(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365, else the last days of an era would fall in a
  // year 400: day 146096 becomes 145999, which gives year 399.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

// Day 0 of each system, in days from 1 January 1970.
const int64_t kOdsEpoch = DaysOfCivil(1899, 12, 30);
const int64_t k1904Epoch = DaysOfCivil(1904, 1, 1);
const int64_t kLastDay = DaysOfCivil(9999, 12, 31);

// The calendar day of whole day `serial`, and its weekday; none before the system's day 0.
std::optional<std::pair<CivilDate, int>> DayOfSerial(int64_t serial, DateSystem system) {
  if (serial < 0) return std::nullopt;
  // Below day 61 the invented 29 February puts serials one day behind the real calendar, hence the
  // + 1 below: serial 59 is 28 February. From serial 61, 1 March 1900, the count agrees with the
  // ODS one and shares its epoch.
  if (system == DateSystem::k1900 && serial < 61) {
    // Day 1 was counted as a Sunday and February 1900 with 29 days.
    const int weekday = static_cast<int>((serial + 6) % 7);
    if (serial == 0) return std::pair{CivilDate{1900, 1, 0}, weekday};
    if (serial == 60) return std::pair{CivilDate{1900, 2, 29}, weekday};
    return std::pair{CivilOfDays(kOdsEpoch + serial + 1), weekday};
  }
  const int64_t days = (system == DateSystem::k1904 ? k1904Epoch : kOdsEpoch) + serial;
  if (days > kLastDay) return std::nullopt;
  // The remainder is negative for days before 1970, so 7 is added first: day -1 gives 3, a
  // Wednesday.
  const int weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1 January 1970: Thursday
  return std::pair{CivilOfDays(days), weekday};
}

int64_t PowerOfTen(int digits) {
  int64_t power = 1;
  for (int i = 0; i < digits; ++i) power *= 10;
  return power;
}

// The digits of `text` from `at`, at least one and at most `most`; `at` moves past them.
std::optional<int64_t> Digits(std::string_view text, size_t& at, size_t most = 9) {
  const size_t start = at;
  int64_t value = 0;
  while (at < text.size() && at - start < most && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at++] - '0');
  }
  if (at == start) return std::nullopt;
  return value;
}

// Leaves `at` in place on a mismatch, so callers can also use it to probe for an optional sign or
// 'T'.
bool Skip(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// "01:03:00.5" from `at` as a fraction of a day.
std::optional<double> ClockTime(std::string_view text, size_t& at) {
  const auto hours = Digits(text, at, 2);
  if (!hours || !Skip(text, at, ':')) return std::nullopt;
  const auto minutes = Digits(text, at, 2);
  if (!minutes || !Skip(text, at, ':')) return std::nullopt;
  const size_t secondsAt = at;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
  // The copy gives strtod the terminating null that a string_view lacks.
  const double seconds =
      std::strtod(std::string(text.substr(secondsAt, at - secondsAt)).c_str(), nullptr);
  return (static_cast<double>(*hours) * 3600 + static_cast<double>(*minutes) * 60 + seconds) /
         86400;
}

}  // namespace

std::optional<DateTime> DateTimeOfSerial(double serial, DateSystem system, int fractionDigits) {
  // The bound keeps the product below well within int64_t, about 2.6e14 at three decimals;
  // DayOfSerial then applies the exact last day.
  if (!std::isfinite(serial) || serial < 0 || serial > 3e6) return std::nullopt;
  const int64_t unitsPerSecond = PowerOfTen(fractionDigits);
  const int64_t unitsPerDay = 86400 * unitsPerSecond;
  // Rounds the whole serial once, before splitting it, so that a carry reaches the day: 1.999999
  // with no decimals becomes 172800 seconds, day 2 at 00:00:00, and never 60 seconds.
  const auto units = static_cast<int64_t>(std::llround(serial * static_cast<double>(unitsPerDay)));
  const int64_t wholeDays = units / unitsPerDay;
  const auto day = DayOfSerial(wholeDays, system);
  if (!day) return std::nullopt;
  const int64_t inDay = units % unitsPerDay;
  const int64_t seconds = inDay / unitsPerSecond;
  // The clock fields come from the rest within the day, the total from all units: serial 1.5 has
  // hour 12 but 129600 total seconds.
  return DateTime{day->first.year,
                  day->first.month,
                  day->first.day,
                  day->second,
                  seconds / 3600,
                  static_cast<int>(seconds / 60 % 60),
                  static_cast<int>(seconds % 60),
                  inDay % unitsPerSecond,
                  units / unitsPerSecond};
}

std::optional<double> SerialOfIsoDate(std::string_view text) {
  size_t at = 0;
  const bool negative = Skip(text, at, '-');
  const auto year = Digits(text, at, 6);
  if (!year || !Skip(text, at, '-')) return std::nullopt;
  const auto month = Digits(text, at, 2);
  if (!month || *month < 1 || *month > 12 || !Skip(text, at, '-')) return std::nullopt;
  const auto day = Digits(text, at, 2);
  if (!day || *day < 1 || *day > 31) return std::nullopt;
  // 3 April 2026 gives 46115. A date before 30 December 1899 gives a negative serial, which
  // DateTimeOfSerial refuses.
  double serial = static_cast<double>(
      DaysOfCivil(negative ? -*year : *year, static_cast<int>(*month), static_cast<int>(*day)) -
      kOdsEpoch);
  if (Skip(text, at, 'T')) {
    const auto time = ClockTime(text, at);
    if (!time) return std::nullopt;
    serial += *time;
  }
  return serial;
}

std::optional<double> DaysOfIsoDuration(std::string_view text) {
  size_t at = 0;
  const bool negative = Skip(text, at, '-');
  if (!Skip(text, at, 'P')) return std::nullopt;
  double seconds = 0;
  bool inTime = false;
  while (at < text.size()) {
    // After 'T' the time units are accepted and 'D' no longer is.
    if (Skip(text, at, 'T')) {
      inTime = true;
      continue;
    }
    const size_t start = at;
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) ++at;
    // A number must be present and must be followed by its unit.
    if (at == start || at >= text.size()) return std::nullopt;
    const double value = std::strtod(std::string(text.substr(start, at - start)).c_str(), nullptr);
    const char unit = text[at++];
    // An 'M' before 'T' would mean months, which have no fixed length in days, so it ends in the
    // refusal below, as years do.
    if (unit == 'D' && !inTime) {
      seconds += value * 86400;
    } else if (unit == 'H' && inTime) {
      seconds += value * 3600;
    } else if (unit == 'M' && inTime) {
      seconds += value * 60;
    } else if (unit == 'S' && inTime) {
      seconds += value;
    } else {
      return std::nullopt;
    }
  }
  // The sign covers the whole sum: "-PT36H" is -129600 seconds, or -1.5 days.
  return (negative ? -seconds : seconds) / 86400;
}

}  // namespace himur::content
