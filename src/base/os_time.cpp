/*
 * Converts a time_t to local or UTC broken-down time with each platform's reentrant call, filling
 * a caller-owned tm.
 */
#include "base/os_time.h"

namespace veltrix::os {

std::tm localTime(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  return tm;
}

std::tm utcTime(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  gmtime_s(&tm, &t);
#else
  gmtime_r(&t, &tm);
#endif
  return tm;
}

}  // namespace veltrix::os
