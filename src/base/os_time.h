// Calendar time on this system: the thread-safe conversions POSIX and Windows spell apart.
#pragma once

#include <ctime>

namespace veltrix::os {

// The broken-down local time (the computer's zone) and UTC of a time_t.
std::tm localTime(std::time_t t);
std::tm utcTime(std::time_t t);

}  // namespace veltrix::os
