// The virtual clock and the device calendar that runs on it.
#include "engine/core/clock.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace pk {

namespace {
// Time is rebuilt from a frame count, not summed step by step: tick() counts a frame and
// recompute() derives now_ from base_, framesSinceBase_ and fps_. The calendar keeps one date and
// the now_ at which it was set, and date() adds the full days passed since. That sum goes through
// a plain day number, toDays() and back by fromDays(), so month ends and leap years need no loop.
constexpr double kDayMs = 24.0 * 3600.0 * 1000.0;

bool leap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int daysIn(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 (civil calendar, proleptic Gregorian).
int64_t toDays(CalendarDate d) {
  // Years run from March here, so January and February count in the year before and a leap day
  // comes last.
  int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t mp = (d.month + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate fromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Leap days come out before the division: doe 146096, the last of an era, gives 399 where a
  // plain / 365 gives 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return {y, m, d};
}
}  // namespace

void Clock::setFrameRate(int fps) {
  if (fps < 1 || fps > 240) throw std::invalid_argument("frame rate out of range");
  // Time so far moves into base_, or old frames would be recounted at the new rate: after 1000 ms,
  // one tick at 30 fps gives 1033.3.
  base_ = now_;
  framesSinceBase_ = 0;
  fps_ = fps;
}

void Clock::tick() {
  ++frames_;
  ++framesSinceBase_;
  recompute();
}

void Clock::recompute() {
  // Multiply before dividing: 60 frames of a 60 fps clock make exactly 1000 ms.
  now_ = base_ + static_cast<double>(framesSinceBase_) * 1000.0 / fps_;
}

void Clock::setDate(CalendarDate date) {
  date_ = date;
  dateSetAt_ = now_;
}

CalendarDate Clock::date() const {
  const auto days = static_cast<int64_t>(std::floor((now_ - dateSetAt_) / kDayMs));
  return days == 0 ? date_ : addDays(date_, days);
}

std::optional<CalendarDate> Clock::parseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  CalendarDate d;
  d.year = std::stoi(text.substr(0, 4));
  d.month = std::stoi(text.substr(5, 2));
  d.day = std::stoi(text.substr(8, 2));
  // The month is checked before daysIn() uses it as an index.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month))
    return std::nullopt;
  return d;
}

CalendarDate Clock::addDays(CalendarDate date, int64_t days) {
  return fromDays(toDays(date) + days);
}

}  // namespace pk
