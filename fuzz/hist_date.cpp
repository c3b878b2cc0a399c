// The date texts of the history settings page: any text is refused or gives
// a real calendar day from 1971 to 2037 at local midnight, exactly when it is
// four digits, "/", one or two digits, "/", one or two digits; a refused text
// leaves the date alone; an accepted date, shown as the page shows it, parses
// to the same date.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ui/settings/HistDate.h"

namespace {

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// Digits only, 1 to maxDigits of them.
bool ReadNumber(std::string_view text, std::size_t maxDigits, int& value) {
    if (text.empty() || text.size() > maxDigits) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The accepted form, read independently of the parser, with the calendar of <chrono>.
bool Expected(std::string_view text, Ymd& ymd) {
    const std::size_t first = text.find('/');
    if (first != 4) return false;
    const std::size_t second = text.find('/', first + 1);
    if (second == std::string_view::npos) return false;
    if (!ReadNumber(text.substr(0, first), 4, ymd.year) ||
        !ReadNumber(text.substr(first + 1, second - first - 1), 2, ymd.month) ||
        !ReadNumber(text.substr(second + 1), 2, ymd.day)) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year(ymd.year), std::chrono::month(ymd.month), std::chrono::day(ymd.day)};
    return date.ok() && ymd.year >= 1971 && ymd.year <= 2037;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text in a buffer of exactly its size, so that a read past its end is caught.
    const auto bytes = std::make_unique<char[]>(size);
    std::memcpy(bytes.get(), data, size);
    const std::string_view text(bytes.get(), size);
    const CString strText(bytes.get(), static_cast<int>(size));

    const CTime before(CTime(1990, 6, 15, 12, 34, 56));
    CTime date = before;
    const bool parsed = ParseHistDate(strText, &date) != FALSE;
    Ymd want;
    const bool expected = Expected(text, want);
    FUZZ_CHECK(parsed == expected, std::string(parsed ? "accepted: " : "refused: ") + std::string(text));
    if (!parsed) {
        FUZZ_CHECK(date == before, "a refused text changed the date");
        return 0;
    }

    // The day the text names, from its first local second: midnight, or the
    // end of a daylight saving gap at midnight. (A time zone that skipped a
    // whole calendar day gives the next day for it, and fails here.)
    FUZZ_CHECK(date.GetYear() == want.year && date.GetMonth() == want.month && date.GetDay() == want.day, std::string(text));
    FUZZ_CHECK(date.GetMinute() == 0 && date.GetSecond() == 0 && (date - CTimeSpan(1)).GetDay() != date.GetDay(),
               "not the start of the day");
    FUZZ_CHECK(ToYyyymmdd(date) == want.year * 10000 + want.month * 100 + want.day, std::string(text));

    const CString shown = FormatHistDate(date);
    CTime again = before;
    FUZZ_CHECK(ParseHistDate(shown, &again) && again == date, shown.ToStdString());
    return 0;
}
