#pragma once
// Calendar date-times and the one wall clock of the process, which tests replace.
#include <cstdint>
#include <memory>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar reading in 100-nanosecond ticks since 0001-01-01 00:00:00, with its kind.
struct DateTime {
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

  /// From calendar fields (month 1..12, day 1..31); fields out of range are normalised.
  static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) { return {ticks, kind}; }
  /// 1970-01-01 00:00:00.
  static DateTime UnixEpoch(DateTimeKind kind = DateTimeKind::Unspecified);

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  /// 1 for the first of January.
  int dayOfYear() const;
  /// 0 Sunday .. 6 Saturday.
  int dayOfWeek() const;
  DateTime date() const { return {ticks - ticks % kTicksPerDay, kind}; }

  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
  /// Seconds from `other` to this reading, as plain calendar readings (kinds ignored).
  double SecondsSince(const DateTime& other) const;

  /// The binary form that keeps the kind (ticks in the low 62 bits, kind in the top two).
  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t binary);

  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

/// The wall clock. The real one reads the system; tests set a manual one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime UtcNow() const = 0;
  /// Offset of local time from UTC at the given UTC instant, in seconds.
  virtual int64_t LocalOffsetSeconds(const DateTime& utc) const = 0;

  DateTime Now() const;
  DateTime ToLocal(const DateTime& utc) const;
  DateTime ToUtc(const DateTime& local) const;

  /// The process's clock.
  static Clock& Current();
  /// Replaces the process's clock; none restores the system clock.
  static void Set(std::shared_ptr<Clock> clock);
};

class SystemClock final : public Clock {
 public:
  DateTime UtcNow() const override;
  int64_t LocalOffsetSeconds(const DateTime& utc) const override;
};

/// A clock that moves only when told, with a fixed local offset.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime utcNow = DateTime::FromCalendar(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc),
                       int64_t localOffsetSeconds = 0)
      : now_(utcNow), offset_(localOffsetSeconds) {
    now_.kind = DateTimeKind::Utc;
  }
  DateTime UtcNow() const override { return now_; }
  int64_t LocalOffsetSeconds(const DateTime&) const override { return offset_; }
  void SetUtcNow(DateTime t) {
    now_ = t;
    now_.kind = DateTimeKind::Utc;
  }
  void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }
  void SetLocalOffset(int64_t seconds) { offset_ = seconds; }

 private:
  DateTime now_;
  int64_t offset_;
};

}  // namespace engine
