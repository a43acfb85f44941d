/*
 * Converts between calendar fields, counts of seconds and regional text. Seconds() and
 * FromSeconds() go through a pair of day-count helpers that undo each other, while FormatDate()
 * and ParseDate() work from a RegionalSettings passed in by the caller. Text must be parsed with
 * the date order it was written in: 3/5/2024 is 5 March under en-US but 3 May under en-GB.
 * Current() supplies the override if there is one, otherwise the settings found in the
 * environment.
 */
#include "game/menu/RegionalDate.h"

#include <fmt/format.h>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace game {

namespace {

// Counts days from 1970-01-01. The year is taken to start in March, so the leap day falls at its
// end and the month offsets need no leap test; January and February belong to the year before. For
// 1970-01-01 that is year 1969, era 4, yoe 369 and doy 306, so doe is 135080 and 4 * 146097 +
// 135080 - 719468 = 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down and keep
    // yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. For the last day of an era, doe 146096,
    // plain division would give 400, but (146096 - 100 + 4 - 1) / 365 gives 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Indexes with m - 1, so the month must already be within 1..12; ParseDate() checks it before
    // calling.
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<RegionalSettings> s_override;

}  // namespace

int64_t LocalDateTime::Seconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t seconds) {
    int64_t days = seconds / 86400, rest = seconds % 86400;
    // A negative remainder borrows a day to keep the time within 0..86399: -1 becomes day -1 with
    // 86399 left, which is 1969-12-31 23:59:59.
    if (rest < 0) rest += 86400, --days;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

RegionalSettings RegionalSettings::ForName(const std::string& rawName) {
    // Cuts off the encoding, and the loop below swaps underscores, so de_DE.UTF-8 is compared as
    // de-DE. Without a dot the whole name stays.
    std::string name = rawName.substr(0, rawName.find('.'));
    for (char& c : name)
        if (c == '_') c = '-';
    auto make = [&](const char* n, char order, const char* dateSep, const char* date, const char* time) {
        RegionalSettings r;
        r.name = n;
        r.dateOrder = order;
        r.dateSeparator = dateSep;
        r.shortDatePattern = date;
        r.longTimePattern = time;
        return r;
    };
    if (name == "en-GB") return make("en-GB", 'D', "/", "dd/MM/yyyy", "HH:mm:ss");
    if (name == "de-DE") return make("de-DE", 'D', ".", "dd/MM/yyyy", "HH:mm:ss");
    if (name == "fr-FR") return make("fr-FR", 'D', "/", "dd/MM/yyyy", "HH:mm:ss");
    if (name == "es-ES") return make("es-ES", 'D', "/", "dd/MM/yyyy", "H:mm:ss");
    if (name == "pt-BR") return make("pt-BR", 'D', "/", "dd/MM/yyyy", "HH:mm:ss");
    if (name == "ja-JP") return make("ja-JP", 'Y', "/", "yyyy/MM/dd", "H:mm:ss");
    if (name == "zh-CN") return make("zh-CN", 'Y', "/", "yyyy/M/d", "H:mm:ss");
    if (name == "hi-IN") return make("hi-IN", 'D', "-", "dd/MM/yyyy", "HH:mm:ss");
    return RegionalSettings{};
}

const RegionalSettings& RegionalSettings::Current() {
    // Tested on each call, so an override takes effect at once, whereas the environment is read
    // only once and then kept.
    if (s_override) return *s_override;
    static const RegionalSettings fromEnvironment = [] {
        for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
            if (const char* v = std::getenv(var); v && *v) return ForName(v);
        return RegionalSettings{};
    }();
    return fromEnvironment;
}

// Changes or clears the very object Current() may have returned, so a reference from there must
// not be kept across this call.
void RegionalSettings::Override(std::optional<RegionalSettings> settings) { s_override = std::move(settings); }

// Splits the pattern into runs of one repeated character, whose length sets the padding. With
// de-DE, dd/MM/yyyy for 5 March 2024 gives 05.03.2024.
std::string FormatDate(const LocalDateTime& t, const std::string& pattern, const RegionalSettings& r) {
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        const int width = static_cast<int>(n);
        switch (c) {
            case 'y':
                if (n == 2)
                    out += fmt::format("{:02}", t.year % 100);
                else
                    out += fmt::format("{:0{}}", t.year, n == 1 ? 1 : width);
                break;
            case 'M':
                // Widths stop at two digits, so MMM prints the same number as MM and not a month
                // name.
                out += fmt::format("{:0{}}", t.month, std::min(width, 2));
                break;
            case 'd':
                out += fmt::format("{:0{}}", t.day, std::min(width, 2));
                break;
            case 'H':
                out += fmt::format("{:0{}}", t.hour, std::min(width, 2));
                break;
            case 'h':
                out += fmt::format("{:0{}}", t.hour % 12 == 0 ? 12 : t.hour % 12, std::min(width, 2));
                break;
            case 'm':
                out += fmt::format("{:0{}}", t.minute, std::min(width, 2));
                break;
            case 's':
                out += fmt::format("{:0{}}", t.second, std::min(width, 2));
                break;
            case 't':
                out += t.hour < 12 ? r.amDesignator : r.pmDesignator;
                break;
            case '/':
                for (size_t k = 0; k < n; ++k) out += r.dateSeparator;
                break;
            case ':':
                for (size_t k = 0; k < n; ++k) out += r.timeSeparator;
                break;
            default:
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}

std::string FormatGeneral(const LocalDateTime& t, const RegionalSettings& r) {
    return FormatDate(t, r.shortDatePattern, r) + " " + FormatDate(t, r.longTimePattern, r);
}

// Collects the digit runs and letter runs first and gives them meaning afterwards by their count
// and order, so a designator may stand anywhere in the text.
std::optional<LocalDateTime> ParseDate(const std::string& text, const RegionalSettings& r) {
    std::vector<long> numbers;
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            // Nine digits at most keep the value within a 32-bit long.
            if (j - i > 9) return std::nullopt;
            numbers.push_back(std::strtol(text.substr(i, j - i).c_str(), nullptr, 10));
            i = j;
        } else if (std::isalpha(c) || c >= 0x80) {
            // Bytes from 0x80 up count as letters, so a designator in UTF-8 stays one word.
            size_t j = i;
            while (j < text.size()) {
                const unsigned char d = static_cast<unsigned char>(text[j]);
                if (!(std::isalpha(d) || d >= 0x80)) break;
                ++j;
            }
            words.push_back(text.substr(i, j - i));
            i = j;
        } else {
            ++i;
        }
    }
    // Three numbers are a date alone, five add hour and minute, six the seconds as well; four
    // would leave an hour without minutes.
    if (numbers.size() != 3 && numbers.size() != 5 && numbers.size() != 6) return std::nullopt;
    if (words.size() > 1) return std::nullopt;
    int designator = 0;  // 1 AM, 2 PM
    if (words.size() == 1) {
        const std::string w = Lower(words[0]);
        if (w == Lower(r.amDesignator) || w == "am")
            designator = 1;
        else if (w == Lower(r.pmDesignator) || w == "pm")
            designator = 2;
        else
            return std::nullopt;
    }
    long y = 0, m = 0, d = 0;
    switch (r.dateOrder) {
        case 'D':
            d = numbers[0], m = numbers[1], y = numbers[2];
            break;
        case 'Y':
            y = numbers[0], m = numbers[1], d = numbers[2];
            break;
        default:
            m = numbers[0], d = numbers[1], y = numbers[2];
            break;
    }
    long hour = numbers.size() > 3 ? numbers[3] : 0;
    const long minute = numbers.size() > 3 ? numbers[4] : 0;
    const long second = numbers.size() > 5 ? numbers[5] : 0;
    if (y < 1 || y > 9999 || m < 1 || m > 12) return std::nullopt;
    if (d < 1 || d > DaysInMonth(static_cast<int>(y), static_cast<int>(m))) return std::nullopt;
    if (minute > 59 || second > 59) return std::nullopt;
    if (designator != 0) {
        // An hour of 0 fails here, so a designator after a bare date is rejected too. Below, 12 AM
        // becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (designator == 2 ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    LocalDateTime t;
    t.year = static_cast<int>(y);
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    t.hour = static_cast<int>(hour);
    t.minute = static_cast<int>(minute);
    t.second = static_cast<int>(second);
    return t;
}

}  // namespace game
