// The CSV side of import-bars: header spellings of broker and download
// exports, dates and times, and the checks of each row.
#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "quotes/BarImport.h"

namespace quotes {

namespace {

// Other marks a header that matches no spelling; such columns are ignored.
enum class Column { Symbol, Date, Time, Open, High, Low, Close, AdjClose, Volume, OpenInterest, Other };

struct Spelling {
    std::string_view text;  // lower case, without spaces, '_', '-', '.', '<', '>' and quotes
    Column column;
};

// Searched from top to bottom for an exact match, so a new entry must be written in the form
// NormalizedHeader produces or it will never be found.
constexpr std::array kSpellings = {
    Spelling{"symbol", Column::Symbol},
    Spelling{"ticker", Column::Symbol},
    Spelling{"code", Column::Symbol},
    Spelling{"代碼", Column::Symbol},
    Spelling{"代码", Column::Symbol},
    Spelling{"商品代碼", Column::Symbol},
    Spelling{"date", Column::Date},
    Spelling{"datetime", Column::Date},
    Spelling{"timestamp", Column::Date},
    Spelling{"tradedate", Column::Date},
    Spelling{"tradingdate", Column::Date},
    Spelling{"日期", Column::Date},
    Spelling{"交易日期", Column::Date},
    Spelling{"time", Column::Time},
    Spelling{"時間", Column::Time},
    Spelling{"时间", Column::Time},
    Spelling{"open", Column::Open},
    Spelling{"o", Column::Open},
    Spelling{"openprice", Column::Open},
    Spelling{"開盤", Column::Open},
    Spelling{"开盘", Column::Open},
    Spelling{"開盤價", Column::Open},
    Spelling{"开盘价", Column::Open},
    Spelling{"high", Column::High},
    Spelling{"h", Column::High},
    Spelling{"highprice", Column::High},
    Spelling{"最高", Column::High},
    Spelling{"最高價", Column::High},
    Spelling{"最高价", Column::High},
    Spelling{"low", Column::Low},
    Spelling{"l", Column::Low},
    Spelling{"lowprice", Column::Low},
    Spelling{"最低", Column::Low},
    Spelling{"最低價", Column::Low},
    Spelling{"最低价", Column::Low},
    Spelling{"close", Column::Close},
    Spelling{"c", Column::Close},
    Spelling{"closeprice", Column::Close},
    Spelling{"last", Column::Close},
    Spelling{"收盤", Column::Close},
    Spelling{"收盘", Column::Close},
    Spelling{"收盤價", Column::Close},
    Spelling{"收盘价", Column::Close},
    Spelling{"adjclose", Column::AdjClose},
    Spelling{"adjustedclose", Column::AdjClose},
    Spelling{"還原收盤", Column::AdjClose},
    Spelling{"复权收盘", Column::AdjClose},
    Spelling{"volume", Column::Volume},
    Spelling{"vol", Column::Volume},
    Spelling{"v", Column::Volume},
    Spelling{"成交量", Column::Volume},
    Spelling{"成交股數", Column::Volume},
    Spelling{"openinterest", Column::OpenInterest},
    Spelling{"oi", Column::OpenInterest},
    Spelling{"未平倉", Column::OpenInterest},
    Spelling{"持仓量", Column::OpenInterest},
};

// Makes "<DATE>", "Adj Close" and "adj_close" match the table. Only ASCII letters are lowered; the
// bytes of UTF-8 text pass through unchanged.
std::string NormalizedHeader(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ' || c == '_' || c == '-' || c == '.' || c == '<' || c == '>' || c == '"' || c == '\'') continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

Column ColumnOf(std::string_view header) {
    const std::string normal = NormalizedHeader(header);
    for (const Spelling& spelling : kSpellings) {
        if (spelling.text == normal) return spelling.column;
    }
    return Column::Other;
}

// Splits one line at delimiter; double quotes group a cell ("" is a quote).
void SplitCells(std::string_view line, char delimiter, std::vector<std::string>& cells) {
    // The vector is reused from row to row, so pointers into the previous row's cells end here.
    cells.clear();
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one, otherwise its first half
            // would close the cell.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            // A quote may also open in the middle of a cell: ab"c,d" reads as abc,d. Without a
            // closing quote the rest of the line belongs to the cell.
            quoted = true;
        } else if (c == delimiter) {
            cells.push_back(std::move(cell));
            // A moved-from string has an unspecified value, so it is emptied before the next cell
            // is collected.
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell has no delimiter after it. A line that ends in a delimiter therefore yields an
    // empty last cell.
    cells.push_back(std::move(cell));
    for (std::string& text : cells) {
        const std::size_t begin = text.find_first_not_of(' ');
        const std::size_t end = text.find_last_not_of(' ');
        // Trimming runs after unquoting, so spaces at the edges of a quoted cell are lost too. A
        // cell of nothing but spaces becomes empty and counts as not given.
        text = begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
    }
}

bool ParseDigits(std::string_view text, long long& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12a" fails, and so does a number too large for long long.
    return ec == std::errc() && end == text.data() + text.size();
}

bool ValidDate(long long y, long long m, long long d) {
    // The month is checked before it serves as an index into kDays. The year range keeps each
    // accepted date at eight digits, which the packed time values rely on.
    if (y < 1900 || y > 2999 || m < 1 || m > 12 || d < 1) return false;
    static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // By this rule 2000 and 2024 are leap years while 1900 is not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= (m == 2 ? (leap ? 29 : 28) : kDays[m - 1]);
}

// hh:mm[:ss], hhmm or hhmmss; seconds since midnight as hhmmss into clock.
bool ParseClock(std::string_view text, long long& clock) {
    long long h = 0, m = 0, s = 0;
    if (text.find(':') != std::string_view::npos) {
        const std::size_t first = text.find(':');
        const std::size_t second = text.find(':', first + 1);
        if (!ParseDigits(text.substr(0, first), h)) return false;
        // The minutes run up to the second colon, or to the end of the text when there is none.
        if (!ParseDigits(text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1),
                         m))
            return false;
        if (second != std::string_view::npos) {
            std::string_view seconds = text.substr(second + 1);
            seconds = seconds.substr(0, seconds.find('.'));  // fractions of a second are dropped
            if (!ParseDigits(seconds, s)) return false;
        }
    } else {
        long long digits = 0;
        // Without colons the length decides the form, so "930" is refused because it could not be
        // split reliably.
        if ((text.size() != 4 && text.size() != 6) || !ParseDigits(text, digits)) return false;
        // Brings hhmm to hhmmss: 0930 is read as 930 and becomes 93000, which splits into 9, 30
        // and 0.
        if (text.size() == 4) digits *= 100;
        h = digits / 10000, m = digits / 100 % 100, s = digits % 100;
    }
    if (h > 23 || m > 59 || s > 59) return false;
    // Written only on success, so a failed call leaves the caller's clock as it was.
    clock = h * 10000 + m * 100 + s;
    return true;
}

// yyyy-mm-dd, yyyy/mm/dd, yyyy.mm.dd or yyyymmdd, optionally followed by a
// time after a space or 'T'. hasClock tells whether a time was given.
bool ParseDateTime(std::string_view text, long long& date, long long& clock, bool& hasClock) {
    hasClock = false;
    clock = 0;
    std::string_view datePart = text;
    const std::size_t split = text.find_first_of(" T");
    if (split != std::string_view::npos) {
        datePart = text.substr(0, split);
        std::string_view rest = text.substr(split + 1);
        while (rest.starts_with(' ')) rest.remove_prefix(1);
        // A separator with nothing after it fails here, since an empty text is no valid time.
        if (!ParseClock(rest, clock)) return false;
        hasClock = true;
    }
    long long y = 0, m = 0, d = 0;
    if (datePart.size() == 8 && ParseDigits(datePart, y)) {
        // The year is reduced last because month and day are taken from the full number: 20240105
        // gives 1, then 5, then 2024.
        m = y / 100 % 100, d = y % 100, y /= 10000;
    } else if (datePart.size() == 10 && (datePart[4] == '-' || datePart[4] == '/' || datePart[4] == '.') &&
               datePart[7] == datePart[4]) {
        // Fixed positions require two-digit months and days; "2024-1-5" is refused by its length
        // before it gets here.
        if (!ParseDigits(datePart.substr(0, 4), y) || !ParseDigits(datePart.substr(5, 2), m) ||
            !ParseDigits(datePart.substr(8, 2), d))
            return false;
    } else {
        return false;
    }
    if (!ValidDate(y, m, d)) return false;
    date = y * 10000 + m * 100 + d;
    return true;
}

bool ParseNumber(std::string text, double& value) {
    // Makes "1,234.5" read as 1234.5. Commas are dropped wherever they stand, so a decimal comma
    // is not understood: "12,5" becomes 125.
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());  // thousands separators inside quotes
    if (text.empty()) return false;
    const char* begin = text.data();
    // from_chars does not accept a leading plus sign.
    if (*begin == '+') ++begin;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan"; the finite test turns them away.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

char DetectDelimiter(std::string_view header) {
    const auto count = [&](char c) { return std::count(header.begin(), header.end(), c); };
    const long commas = count(','), semicolons = count(';'), tabs = count('\t');
    // Tabs win a tie, while semicolons must outnumber commas. A header with none of the three
    // falls back to the comma.
    if (tabs >= commas && tabs >= semicolons && tabs > 0) return '\t';
    return semicolons > commas ? ';' : ',';
}

// Keeps the source line and whether a time was given beside the bar, because the checks per symbol
// run after all rows have been read and sorted.
struct RowBar {
    ImportBar bar;
    bool hasClock = false;
    std::size_t line = 0;
};

std::string Where(const std::filesystem::path& file, std::size_t line) {
    return file.string() + ":" + std::to_string(line) + ": ";
}

}  // namespace

void BarImportReport::AddError(std::string error) {
    // Past the limit the text is dropped but the count goes on, so errorCount can exceed
    // errors.size().
    if (errors.size() < kMaxReportedErrors) errors.push_back(std::move(error));
    ++errorCount;
}

// Works in two stages: rows are parsed and checked one by one, then grouped by symbol, sorted and
// checked as a series. Problems go into report instead of being thrown, and finished series are
// appended, so what the vector already holds is kept.
void ReadBarCsv(const std::filesystem::path& file, const BarImportOptions& options, std::vector<BarSeries>& series,
                BarImportReport& report) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.AddError(file.string() + ": cannot be read");
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // A UTF-8 byte order mark would stick to the first column name and keep it from matching.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);

    // The views point into text, so text must not change from here on. Blank lines are kept, so
    // that index + 1 is the line number in the file.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; a newline at the very end adds no further empty line.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    std::size_t headerIndex = 0;
    while (headerIndex < lines.size() && lines[headerIndex].find_first_not_of(" \t,;") == std::string_view::npos) ++headerIndex;
    if (headerIndex == lines.size()) {
        report.AddError(file.string() + ": the file is empty (a header line naming the columns is expected)");
        return;
    }

    // Chosen once from the header and used for every row.
    const char delimiter = DetectDelimiter(lines[headerIndex]);
    std::vector<std::string> cells;
    SplitCells(lines[headerIndex], delimiter, cells);
    std::map<Column, std::size_t> columns;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Column column = ColumnOf(cells[i]);
        // The leftmost column wins when two headers mean the same, such as "Close" followed by
        // "Last".
        if (column != Column::Other && !columns.contains(column)) columns[column] = i;
    }
    // Names all absent columns in one message. Symbol, time, adjusted close, volume and open
    // interest may be absent.
    std::string missing;
    for (const auto& [column, name] :
         {std::pair{Column::Date, "date"}, std::pair{Column::Open, "open"}, std::pair{Column::High, "high"},
          std::pair{Column::Low, "low"}, std::pair{Column::Close, "close"}}) {
        if (!columns.contains(column)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
    if (!missing.empty()) {
        report.AddError(Where(file, headerIndex + 1) + "the header names no " + missing +
                        " column (found: " + std::string(lines[headerIndex]) + ")");
        return;
    }

    // With no symbol given, the file name without its extension is used: ABC.csv gives ABC.
    const std::string fallbackSymbol = options.symbol.empty() ? file.stem().string() : options.symbol;
    std::map<std::string, std::vector<RowBar>> rowsBySymbol;
    // Reads the current row, since cells is captured by reference. The result is null when the
    // column is absent or the row is too short, and it holds only until the next SplitCells.
    const auto cell = [&](Column column) -> const std::string* {
        const auto found = columns.find(column);
        return found == columns.end() || found->second >= cells.size() ? nullptr : &cells[found->second];
    };
    for (std::size_t index = headerIndex + 1; index < lines.size(); ++index) {
        const std::size_t line = index + 1;
        // Rows of nothing but separators are skipped without an error.
        if (lines[index].find_first_not_of(" \t,;") == std::string_view::npos) continue;
        SplitCells(lines[index], delimiter, cells);
        RowBar row;
        row.line = line;
        long long date = 0, clock = 0;
        const std::string* dateText = cell(Column::Date);
        if (!dateText || !ParseDateTime(*dateText, date, clock, row.hasClock)) {
            report.AddError(Where(file, line) + "the date '" + (dateText ? *dateText : "") +
                            "' is not yyyy-mm-dd, yyyy/mm/dd or yyyymmdd (with an optional hh:mm[:ss])");
            continue;
        }
        // A separate time column overrides a time found in the date column; an empty cell leaves
        // that one in force.
        if (const std::string* timeText = cell(Column::Time); timeText && !timeText->empty()) {
            if (!ParseClock(*timeText, clock)) {
                report.AddError(Where(file, line) + "the time '" + *timeText + "' is not hh:mm[:ss], hhmm or hhmmss");
                continue;
            }
            row.hasClock = true;
        }
        // With a time, 2024-01-05 09:30 becomes 20240105093000; without one it stays 20240105. The
        // second stage brings the rows of a symbol to one form.
        row.bar.time = row.hasClock ? date * 1000000 + clock : date;

        bool good = true;
        // Returns true only when a number was read. An absent optional value is no error, but an
        // unreadable one rejects the row even where the column is optional.
        const auto number = [&](Column column, std::string_view name, double& value, bool required) {
            const std::string* text = cell(column);
            if (!text || text->empty()) {
                if (required) {
                    report.AddError(Where(file, line) + "the " + std::string(name) + " is missing");
                    good = false;
                }
                return false;
            }
            if (!ParseNumber(*text, value)) {
                report.AddError(Where(file, line) + "the " + std::string(name) + " '" + *text + "' is not a number");
                good = false;
                return false;
            }
            return true;
        };
        ImportBar& bar = row.bar;
        // All columns are tried before good is tested, so one row can report several errors.
        number(Column::Open, "open", bar.open, true);
        number(Column::High, "high", bar.high, true);
        number(Column::Low, "low", bar.low, true);
        number(Column::Close, "close", bar.close, true);
        number(Column::Volume, "volume", bar.volume, false);
        number(Column::OpenInterest, "open interest", bar.openInterest, false);
        double adjClose = 0;
        // An adjusted close of 95 on a close of 100 gives 0.95. Without an adjusted close the
        // factor keeps its initial value. The test on close prevents a division by zero, as prices
        // are checked only afterwards.
        if (number(Column::AdjClose, "adjusted close", adjClose, false) && bar.close > 0) bar.adjFactor = adjClose / bar.close;
        if (!good) continue;
        if (bar.open <= 0 || bar.high <= 0 || bar.low <= 0 || bar.close <= 0) {
            report.AddError(Where(file, line) + "prices must be above zero");
            continue;
        }
        // Equal values pass, so a bar with four identical prices is accepted.
        if (bar.high < std::max({bar.open, bar.close, bar.low}) || bar.low > std::min(bar.open, bar.close)) {
            report.AddError(Where(file, line) + "the high is below the open, close or low, or the low above the open or close");
            continue;
        }
        if (bar.volume < 0) {
            report.AddError(Where(file, line) + "the volume is negative");
            continue;
        }
        const std::string* symbolText = cell(Column::Symbol);
        const std::string symbol = symbolText && !symbolText->empty() ? *symbolText : fallbackSymbol;
        // Rows are grouped by symbol because one file may mix several; the map hands them to the
        // next stage in symbol order.
        rowsBySymbol[symbol].push_back(row);
    }

    for (auto& [symbol, rows] : rowsBySymbol) {
        // Exports of daily bars often carry a time of 00:00 on every row.
        const bool anyClock =
            std::any_of(rows.begin(), rows.end(), [](const RowBar& r) { return r.hasClock && r.bar.time % 1000000 != 0; });
        // A frequency given in the options wins. Otherwise a single time other than midnight makes
        // the whole symbol 1-minute data.
        const FrequencyType frequency = options.frequency.value_or(anyClock ? Freq1Min : FreqDay);
        const bool daily = IsDailyBased(frequency);
        // Being stable, the sort leaves equal times in file order, so the duplicate message below
        // names the later line first.
        std::stable_sort(rows.begin(), rows.end(), [](const RowBar& a, const RowBar& b) { return a.bar.time < b.bar.time; });
        BarSeries out{symbol, frequency, {}};
        out.bars.reserve(rows.size());
        // Errors from here on reject the whole symbol, whereas a bad row in the first stage is
        // merely left out.
        bool good = true;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            RowBar& row = rows[i];
            if (daily && row.hasClock) {
                if (row.bar.time % 1000000 != 0) {
                    report.AddError(Where(file, row.line) + "a time of day in " + std::string(FrequencyName(frequency)) +
                                    " bars (give --frequency for intraday bars)");
                    good = false;
                    continue;
                }
                // Drops the midnight time: 20240105000000 becomes 20240105.
                row.bar.time /= 1000000;
            }
            // A row without a time in an intraday series is placed at midnight of its date.
            if (!daily && !row.hasClock) row.bar.time *= 1000000;
            // Compared after the conversion above, so a plain date and the same date at 00:00
            // count as duplicates when they are neighbours.
            if (i > 0 && rows[i - 1].bar.time == row.bar.time) {
                report.AddError(Where(file, row.line) + "a second bar of " + symbol + " at the time of line " +
                                std::to_string(rows[i - 1].line));
                good = false;
                continue;
            }
            out.bars.push_back(row.bar);
        }
        if (good) series.push_back(std::move(out));
    }
}

}  // namespace quotes
