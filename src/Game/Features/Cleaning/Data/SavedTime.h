#pragma once
// Date-times and time spans as the profile keeps them:
//   date-time "2024-05-01T13:02:03.123Z" (UTC, whole milliseconds; an offset or a
//   missing "Z" is read as the same wall-clock reading, without conversion),
//   time span "[-][d.]hh:mm:ss[.fffffff]" (for example "00:30:00", "1.02:00:00").
// Text that does not read gives nullopt, so a damaged entry is told from a real time.
#include <optional>
#include <string>

#include "Helpers/TimeHelper.h"

namespace Game::SavedTime {

std::string WriteDateTime(Helpers::DateTime value);
std::optional<Helpers::DateTime> ReadDateTime(const std::string& text);
std::string WriteTimeSpan(Helpers::TimeSpan value);
std::optional<Helpers::TimeSpan> ReadTimeSpan(const std::string& text);

} // namespace Game::SavedTime
