// The one virtual clock of a run: milliseconds since start, moved a whole frame at a time by
// the engine (1000/60 ms, or 1000/30). Nothing else in the engine tells the time, so a headless
// run is the same run however fast the machine is. It also keeps the device's calendar date,
// which runs on with virtual time from the moment it was set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pk {

struct CalendarDate {
  int year = 2000, month = 1, day = 1;  // month 1..12, day 1..31
  bool operator==(const CalendarDate&) const = default;
};

class Clock {
 public:
  // Virtual milliseconds since start.
  double now() const { return now_; }
  uint64_t frames() const { return frames_; }
  int frameRate() const { return fps_; }
  double frameMs() const { return 1000.0 / fps_; }

  // Frames per second from the next frame on; now() is kept. Accepts 1..240.
  void setFrameRate(int fps);
  // Moves the clock on by one frame.
  void tick();

  // The calendar: `date` is the device's date at this moment; it turns with every 24 h of
  // virtual time from here.
  void setDate(CalendarDate date);
  CalendarDate date() const;
  // Day of the month 1..31.
  int dayOfMonth() const { return date().day; }

  // "YYYY-MM-DD" with a real day of a real month of the years 0001..9999; nullopt otherwise.
  static std::optional<CalendarDate> parseDate(const std::string& text);
  // The date in `days` days' time (negative goes back).
  static CalendarDate addDays(CalendarDate date, int64_t days);

 private:
  void recompute();

  int fps_ = 60;
  uint64_t frames_ = 0;
  double now_ = 0;
  // now_ = base_ + framesSinceBase_ * 1000 / fps_, so a 60 fps second is exactly 1000 ms.
  double base_ = 0;
  uint64_t framesSinceBase_ = 0;
  CalendarDate date_{};
  double dateSetAt_ = 0;
};

}  // namespace pk
