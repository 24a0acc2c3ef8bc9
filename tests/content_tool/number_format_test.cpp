// Numbers through number format codes as spreadsheets show them, dates in each date system,
// and the codes that show a typed fraction or ratio as a date or a time.
#include "sheets/number_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sheets/spreadsheet_dates.h"

namespace himur::content::testing {
namespace {

// One row of the table below. The test unpacks it by position, so the order of the fields matters;
// `system` comes last with a default, so that only rows for another date system need to name one.
struct FormatCase {
  const char* code;
  double value;
  const char* shown;  // nullptr: the code is not one the reader can show
  DateSystem system = DateSystem::k1900;
};

// Serial 46115 is 3 April 2026 in the 1900 system. The 1904 system starts 1462 days later, so the
// same day is 44653 there; ODS counts from 30 December 1899, so 2 is 1 January 1900. Times are
// fractions of a day: 0.04375 * 24 is 1.05 hours, or 1:03. In "##0.0E+0" the exponent moves in
// steps of three, so 12345 shows as 12.3E+3, not 1.2E+4.
constexpr FormatCase kFormatCases[] = {
    {"General", 3.5, "3.5"},
    {"General", 0.1 + 0.2, "0.3"},
    {"General", -42, "-42"},
    {"General", 1e20, "1E+20"},
    {"0", 2.5, "3"},
    {"0.00", 3.5, "3.50"},
    {"0.00", 2.675, "2.68"},  // half away from zero on the decimal digits
    {"0.00", -0.001, "-0.00"},
    {"0.0#", 3.456, "3.46"},
    {"0.##", 3, "3."},
    {"#", 0, ""},
    {"00000", 42, "00042"},
    {"000-0000", 1234567, "123-4567"},
    {"#,##0", 1234567.4, "1,234,567"},
    {"#,##0.00", -1234.5, "-1,234.50"},
    {"#,##0", 999.5, "1,000"},
    {"0.0,", 12345, "12.3"},  // a trailing comma scales by a thousand
    {"0%", 0.75, "75%"},
    {"0.00%", 0.1234, "12.34%"},
    {"0.00E+00", 12345, "1.23E+04"},
    {"0.00E+00", 0.000123, "1.23E-04"},
    {"##0.0E+0", 12345, "12.3E+3"},
    {"@", 7, "7"},
    {"\"Q\"0", 5, "Q5"},
    {"0\\ \"cm\"", 5, "5 cm"},
    {"0;(0)", -5, "(5)"},
    {"0;-0;\"zero\"", 0, "zero"},
    {"[Red]0.0", 1.25, "1.3"},
    {"[$-409]0.00", 1, "1.00"},
    {"[$₪-40D] #,##0", 1234, "₪ 1,234"},
    {"dd/mm/yyyy", 46115, "03/04/2026"},
    {"d/m", 46115, "3/4"},
    {"d-mmm", 46115, "3-Apr"},
    {"mmmm d, yyyy", 46115, "April 3, 2026"},
    {"dddd", 46115, "Friday"},
    {"dd/mm/yyyy", 60, "29/02/1900"},  // the day the 1900 system counts and no calendar has
    {"dd/mm/yyyy", 59, "28/02/1900"},
    {"dd/mm/yyyy", 61, "01/03/1900"},
    {"dd/mm/yyyy", 0, "01/01/1904", DateSystem::k1904},
    {"dd/mm/yyyy", 46115 - 1462, "03/04/2026", DateSystem::k1904},
    {"dd/mm/yyyy", 2, "01/01/1900", DateSystem::kOds},
    {"h:mm", 0.04375, "1:03"},
    {"hh:mm:ss AM/PM", 0.6, "02:24:00 PM"},
    {"h AM/PM", 0, "12 AM"},
    {"[h]:mm:ss", 1.5, "36:00:00"},
    {"mm:ss.0", 1.25 / 86400, "00:01.3"},
    {"h:mm", 0.99999999, "0:00"},  // rounds up to the next day
    {"# ?/?", 0.75, nullptr},      // fractions
    {"[>100]0;0", 5, nullptr},     // conditions
    {"B1yyyy", 5, nullptr},        // another calendar
    {"dd/mm/yyyy", -1, nullptr},
    {"dd/mm/yyyy", 3e6, nullptr},  // after the year 9999
    {"\"open", 1, nullptr},
};

TEST(NumberFormatTest, ShowsNumbersAsSpreadsheetsDo) {
  for (const auto& [code, value, shown, system] : kFormatCases) {
    SCOPED_TRACE(std::string(code) + " " + std::to_string(value));
    const std::optional<std::string> text = FormatNumber(code, value, system);
    if (shown == nullptr) {
      // The message is evaluated only when the check fails, which is when there is a text, so the
      // dereference is valid. In the other branch ASSERT_TRUE guards the dereference that follows
      // it.
      EXPECT_FALSE(text.has_value()) << *text;
    } else {
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(*text, shown);
    }
  }
}

TEST(NumberFormatTest, TellsTheShapesTypedRatiosBecome) {
  constexpr DateShape kShortDate = DateShape::kShortDate;
  constexpr DateShape kShortTime = DateShape::kShortTime;
  constexpr DateShape kFullDate = DateShape::kFullDate;
  constexpr DateShape kSeconds = DateShape::kTimeWithSeconds;
  constexpr DateShape kNone = DateShape::kNone;
  // The order of day and month does not matter, and neither do a locale prefix, as in
  // "[$-40D]dd/mm", or an AM/PM mark. Elapsed hours, minutes with seconds alone, fractions of a
  // second, a month with a year, and a date together with a time all give kNone.
  const std::pair<const char*, DateShape> cases[] = {
      {"d/m", kShortDate},
      {"m/d", kShortDate},
      {"d.m", kShortDate},
      {"h:mm", kShortTime},
      {"d-mmm", kShortDate},
      {"[$-40D]dd/mm", kShortDate},
      {"hh:mm AM/PM", kShortTime},
      {"dd/mm/yyyy", kFullDate},
      {"mm/dd/yy", kFullDate},
      {"h:mm:ss", kSeconds},
      {"hh:mm:ss\\ AM/PM", kSeconds},
      {"[h]:mm", kNone},
      {"[h]:mm:ss", kNone},
      {"mm:ss", kNone},
      {"h:mm:ss.00", kNone},
      {"mmm-yy", kNone},
      {"dd/mm/yy hh:mm", kNone},
      {"0.00", kNone},
      {"General", kNone},
      {"# ?/?", kNone},
  };
  for (const auto& [code, shape] : cases) {
    EXPECT_EQ(DateShapeOf(code), shape) << code;
  }
}

// The whole text has to be the number. Reading only a leading part would turn "1,5" into 1 and
// "0x10" into 0, and so change what the author typed; spaces on either side, "inf" and "nan" are
// refused as well.
TEST(NumberFormatTest, ReadsOnlyWholeDecimalNumbers) {
  EXPECT_EQ(NumberOfText("3.5"), 3.5);
  EXPECT_EQ(NumberOfText("-1E-3"), -0.001);
  for (const char* text : {"", " 1", "1 ", "0x10", "inf", "nan", "1,5", "abc"}) {
    EXPECT_FALSE(NumberOfText(text).has_value()) << text;
  }
}

// Day 0 is 30 December 1899, so noon of that day is 0.5 and the day before is -1. Durations come
// out in days and do not wrap at midnight: one hour and three minutes are 63 / 1440 = 0.04375, and
// 25 hours are 25 / 24, more than one day.
TEST(SpreadsheetDatesTest, ReadsTheIsoTextsOfOds) {
  EXPECT_EQ(SerialOfIsoDate("2026-04-03"), 46115);
  EXPECT_EQ(SerialOfIsoDate("1899-12-30T12:00:00"), 0.5);
  EXPECT_EQ(SerialOfIsoDate("1899-12-29"), -1);
  EXPECT_FALSE(SerialOfIsoDate("2026-13-01").has_value());
  EXPECT_FALSE(SerialOfIsoDate("03/04/2026").has_value());
  EXPECT_DOUBLE_EQ(*DaysOfIsoDuration("PT01H03M00S"), 0.04375);
  EXPECT_DOUBLE_EQ(*DaysOfIsoDuration("PT25H"), 25.0 / 24);
  EXPECT_DOUBLE_EQ(*DaysOfIsoDuration("P1DT0.5S"), 1 + 0.5 / 86400);
  EXPECT_FALSE(DaysOfIsoDuration("01:03").has_value());
}

}  // namespace
}  // namespace himur::content::testing
