#pragma once
// Local dates and times written and read the way the device's regional
// settings do: the date order, the date and time separators, the 12- or
// 24-hour clock and its AM/PM designators. Used by the daily reward, which
// keeps the time of its last offer as text.
//
// Patterns: yyyy (four or more digits), yyy (three or more), yy, MM, M, dd,
// d, HH, H, hh, h (12-hour clock), mm, ss, tt (the designator); "/" is the
// regional date separator, ":" the regional time separator; anything else
// is copied as it stands.
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone).
    int64_t Seconds() const;
    static LocalDateTime FromSeconds(int64_t seconds);
    bool operator==(const LocalDateTime&) const = default;
};

struct RegionalSettings {
    std::string name = "en-US";
    char dateOrder = 'M';  // 'M' month/day/year, 'D' day/month/year, 'Y' year/month/day
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDatePattern = "M/d/yyyy";
    std::string longTimePattern = "h:mm:ss tt";
    std::string amDesignator = "AM", pmDesignator = "PM";

    // A few regions by name ("en-US", "en-GB", "de-DE", "fr-FR", "es-ES",
    // "pt-BR", "ja-JP", "zh-CN", "hi-IN"; "de_DE.UTF-8" works too). Unknown
    // names give en-US.
    static RegionalSettings ForName(const std::string& name);
    // The device's settings: the override when set, else from LC_ALL,
    // LC_TIME or LANG.
    static const RegionalSettings& Current();
    static void Override(std::optional<RegionalSettings> settings);
};

std::string FormatDate(const LocalDateTime& t, const std::string& pattern, const RegionalSettings& r);
// The platform's general date and time format: short date, a space, long time.
std::string FormatGeneral(const LocalDateTime& t, const RegionalSettings& r);
// Reads a date and time leniently, as the region writes them: the first three
// numbers are the date in the region's order, the next two or three the time
// (midnight when absent), then an optional AM/PM designator. Any separator
// between numbers is accepted. Empty when the text is not a valid date.
std::optional<LocalDateTime> ParseDate(const std::string& text, const RegionalSettings& r);

}  // namespace game
