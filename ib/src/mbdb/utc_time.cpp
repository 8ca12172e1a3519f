/*
 * Splits a count of seconds since 1970 into calendar fields by integer arithmetic alone, without
 * calling the runtime's time functions.
 */
#include "mbdb/utc_time.h"

struct tm UtcTime(uint32_t seconds) {
  struct tm result = {};
  const int64_t days = seconds / 86400;
  const uint32_t secondOfDay = seconds % 86400;
  result.tm_hour = static_cast<int>(secondOfDay / 3600);
  result.tm_min = static_cast<int>(secondOfDay % 3600 / 60);
  result.tm_sec = static_cast<int>(secondOfDay % 60);
  result.tm_wday = static_cast<int>((days + 4) % 7);  // 1970-01-01 was a Thursday
  // Civil date from a day count (March-based years of 400-year eras).
  const int64_t shifted = days + 719468;
  const int64_t era = shifted / 146097;
  const int64_t dayOfEra = shifted - era * 146097;
  // The corrections take out the leap days, so that day 146096, the last of an era, still gives
  // year 399.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  // Years start in March here, so January and February have indexes 10 and 11 and belong to the
  // next civil year. For 0 seconds: era 4, day 135080, year 369, day of year 306, index 10, thus
  // 1970-01-01.
  const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  result.tm_year = static_cast<int>(year - 1900);
  result.tm_mon = static_cast<int>(month - 1);
  result.tm_mday = static_cast<int>(day);
  static const int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  result.tm_yday = kDaysBeforeMonth[month - 1] + static_cast<int>(day) - 1 + (leap && month > 2 ? 1 : 0);
  result.tm_zone = "GMT";
  return result;
}
