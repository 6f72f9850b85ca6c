/*
 * Converts between 100-nanosecond tick counts and calendar fields, and supplies the process-wide
 * wall clock. Both directions pass through a day number in which 0001-01-01 is day 0: building a
 * date turns fields into days and then ticks, and the field readers go back the same way. Local
 * and UTC readings are derived from two virtual calls, UtcNow and LocalOffsetSeconds, which
 * SystemClock answers from the operating system. The current clock sits in one shared pointer, so
 * a reference from Current is valid only while something still holds that clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil,
// shifted from the 1970 epoch).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so January and February belong to the previous year and the leap
  // day falls at the very end of a year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The month term gives the days before a month counted from March: March gives 2 / 5 = 0, April
  // 155 / 5 = 31, May 308 / 5 = 61.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The two constants net to -306, the days from 1 March of year 0 to 0001-01-01, so that date
  // yields exactly 0.
  return era * 146097 + doe - 719468 + 719162;  // 719162 days from 0001-01-01 to 1970-01-01
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t z = days - 719162 + 719468;
  // Division truncates toward zero, so 146096 is subtracted first to make negative days round down
  // to the earlier 400-year era.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp + (mp < 10 ? 3 : -9);
  // Undoes the March-based year: January and February move back into the next civil year.
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

// The static is built on first use, so a clock exists even when another static initialiser asks
// for one.
std::shared_ptr<Clock>& CurrentClock() {
  static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
  return c;
}

}  // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second, int millisecond,
                                DateTimeKind kind) {
  // Normalise the month first so that month 13 is January of the next year.
  int64_t y = year, m = month - 1;
  // Floor division on the zero-based month: month 0 becomes -1, which gives year - 1 here and
  // December on the next line.
  y += m >= 0 ? m / 12 : (m - 11) / 12;
  m = ((m % 12) + 12) % 12 + 1;
  // The day is an offset from the first of the month, so 32 January comes out as 1 February and
  // day 0 as the last day of the month before.
  int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
  int64_t t = days * kTicksPerDay + ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * kTicksPerSecond +
              static_cast<int64_t>(millisecond) * 10'000;
  return {t, kind};
}

DateTime DateTime::UnixEpoch(DateTimeKind kind) { return FromCalendar(1970, 1, 1, 0, 0, 0, 0, kind); }

// Rounds toward negative infinity, where plain division rounds toward zero: one tick before day 0
// belongs to day -1.
static int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int DateTime::year() const {
  int y, m, d;
  CivilFromDays(FloorDiv(ticks, kTicksPerDay), y, m, d);
  return y;
}
int DateTime::month() const {
  int y, m, d;
  CivilFromDays(FloorDiv(ticks, kTicksPerDay), y, m, d);
  return m;
}
int DateTime::day() const {
  int y, m, d;
  CivilFromDays(FloorDiv(ticks, kTicksPerDay), y, m, d);
  return d;
}
int DateTime::hour() const { return static_cast<int>((ticks - FloorDiv(ticks, kTicksPerDay) * kTicksPerDay) / (3600 * kTicksPerSecond)); }
int DateTime::minute() const { return static_cast<int>(FloorDiv(ticks, 60 * kTicksPerSecond) % 60); }
int DateTime::second() const { return static_cast<int>(FloorDiv(ticks, kTicksPerSecond) % 60); }
int DateTime::millisecond() const { return static_cast<int>(FloorDiv(ticks, 10'000) % 1000); }
int DateTime::dayOfYear() const {
  int64_t days = FloorDiv(ticks, kTicksPerDay);
  return static_cast<int>(days - DaysFromCivil(year(), 1, 1)) + 1;
}
// Day 0 gives 1, Monday; day 719162 (1970-01-01) gives 719163 % 7 = 4, Thursday.
int DateTime::dayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((FloorDiv(ticks, kTicksPerDay) + 1) % 7);
}

// Rounds to the nearest tick instead of truncating, and keeps the kind, so callers that change the
// meaning must restamp it.
DateTime DateTime::AddSeconds(double seconds) const {
  return {ticks + static_cast<int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond))), kind};
}

double DateTime::SecondsSince(const DateTime& other) const {
  return static_cast<double>(ticks - other.ticks) / static_cast<double>(kTicksPerSecond);
}

int64_t DateTime::ToBinary() const {
  // Local is 2 and therefore sets the sign bit, so local values come out negative. The shifts are
  // done unsigned for that reason.
  return static_cast<int64_t>((static_cast<uint64_t>(kind) << 62) | (static_cast<uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull));
}

DateTime DateTime::FromBinary(int64_t binary) {
  uint64_t u = static_cast<uint64_t>(binary);
  auto kind = static_cast<DateTimeKind>((u >> 62) & 3);
  // Only the bit pattern 3 changes here, since it names no kind.
  if (kind != DateTimeKind::Utc && kind != DateTimeKind::Local) kind = DateTimeKind::Unspecified;
  return {static_cast<int64_t>(u & 0x3FFFFFFFFFFFFFFFull), kind};
}

DateTime Clock::Now() const { return ToLocal(UtcNow()); }

DateTime Clock::ToLocal(const DateTime& utc) const {
  DateTime l = utc.AddSeconds(static_cast<double>(LocalOffsetSeconds(utc)));
  l.kind = DateTimeKind::Local;
  return l;
}

DateTime Clock::ToUtc(const DateTime& local) const {
  // The offset at the instant is near enough for the one-hour daylight-saving edges.
  DateTime guess = local.AddSeconds(-static_cast<double>(LocalOffsetSeconds(local)));
  // The first lookup treats the local reading as if it were UTC; the second uses the corrected
  // guess. At a constant offset of 3600, 12:00 gives a guess of 11:00 and the same final answer.
  DateTime u = local.AddSeconds(-static_cast<double>(LocalOffsetSeconds(guess)));
  u.kind = DateTimeKind::Utc;
  return u;
}

Clock& Clock::Current() { return *CurrentClock(); }

void Clock::Set(std::shared_ptr<Clock> clock) {
  CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

DateTime SystemClock::UtcNow() const {
  using namespace std::chrono;
  int64_t since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  // One microsecond is 10 ticks.
  return {DateTime::UnixEpoch().ticks + since * 10, DateTimeKind::Utc};
}

int64_t SystemClock::LocalOffsetSeconds(const DateTime& utc) const {
  // Floor keeps instants before 1970 in the right second: -0.5 becomes -1, not 0.
  std::time_t t = static_cast<std::time_t>(std::floor(utc.SecondsSince(DateTime::UnixEpoch())));
  std::tm local{};
  // Fills the caller's own buffer, unlike localtime, which shares a static one between threads.
  // The offset read from it includes daylight saving.
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace engine
