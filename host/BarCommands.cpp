/*
 * Runs the commands that import CSV bars, write sample bars and print stored ones. Each goes
 * through the same steps: read the options, answer a request for help, check the operands, hand
 * the work to the quotes library and report on the context's streams. Misuse ends in UsageError
 * before any bar is read or written, while a failure in the library ends in Failure, so a script
 * can tell the two by exit status. The commands share no state; the helpers before them turn bar
 * times into text and date options into numbers.
 */
#include "BarCommands.h"

#include "OptionReader.h"
#include "quotes/BarImport.h"
#include "quotes/HistorySource.h"
#include "quotes/SampleBars.h"

namespace host {

namespace {

constexpr std::string_view kImportHelp =
    "Usage: sheetport data import-bars [OPTIONS] DATA_FOLDER CSV_FILE...\n"
    "\n"
    "Reads CSV files of bars (date or date and time, open, high, low, close, and\n"
    "optionally volume, adjusted close, open interest and a symbol column) into\n"
    "DATA_FOLDER/bars.db, the history source's database. The usual column names of\n"
    "broker and download exports are understood (Date, <DATE>, Open, 開盤, Adj Close,\n"
    "Vol, 成交量, ...); commas, semicolons or tabs separate the cells. Every file is\n"
    "checked first: any bad row is reported as FILE:LINE: reason and nothing is\n"
    "written, so the old bars stay. New bars join the stored ones; a bar at a time\n"
    "already stored replaces it; bars replace sample bars of their series whole.\n"
    "Weekly and longer bars are made from daily ones when read.\n"
    "\n"
    "Options:\n"
    "  --symbol CODE    the symbol of files without a symbol column (default: the\n"
    "                   file's name without its extension, e.g. 2330.TW.csv)\n"
    "  --frequency F    day, 1min, 5min, ..., week, month (default: day, or 1min when\n"
    "                   the rows carry a time of day)\n"
    "  --any-symbol     also symbols that DATA_FOLDER/symbols.db does not list\n"
    "  -h, --help       show this help and exit\n";

constexpr std::string_view kSampleHelp =
    "Usage: sheetport data sample-bars DATA_FOLDER\n"
    "\n"
    "Writes generated sample bars for every symbol of DATA_FOLDER/symbols.db into\n"
    "DATA_FOLDER/bars.db: 500 weekdays of daily bars up to 2026-12-24, and two days\n"
    "of 1-minute bars for the first 25 symbols of each market set. They are marked\n"
    "as sample wherever they are read. Series imported from files are left alone.\n";

// Tells the form of a time by its number of digits: 8 are a day, 20240105 giving 2024-01-05, and
// 14 are a day with a time, 20240105093000 giving 2024-01-05 09:30. The last two digits are left
// out of the text, and a number of another length is returned as it is.
std::string TimeText(quotes::BarTime time) {
    std::string text = std::to_string(time);
    if (text.size() == 8) return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
    if (text.size() == 14)
        return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2) + " " + text.substr(8, 2) + ":" +
               text.substr(10, 2);
    return text;
}

constexpr std::string_view kShowHelp =
    "Usage: sheetport data bars [OPTIONS] DATA_FOLDER SYMBOL\n"
    "\n"
    "Prints a symbol's bars as the history source gives them, as CSV (time, open,\n"
    "high, low, close, volume, open interest), oldest first. Generated sample bars\n"
    "are marked by a first line '# sample bars'.\n"
    "\n"
    "Options:\n"
    "  --frequency F    day (default), 1min, 5min, ..., week, month, quarter,\n"
    "                   halfyear, year, adjday, adjweek, adjmonth, or the number\n"
    "  --count N        the last N bars (of the range, when one is given)\n"
    "  --from DATE      the first day, yyyymmdd or yyyy-mm-dd\n"
    "  --to DATE        the last day\n"
    "  -h, --help       show this help and exit\n";

// Takes a date with or without dashes by dropping them first, so 2024-01-05 and 20240105 give the
// same number. Empty when a check fails, which the caller reports as misuse.
std::optional<long long> DateOption(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c != '-') digits += c;
    }
    const auto date = WholeNumber(digits, 19000101, 29991231);
    // Month and day are cut out of the number: for 20241305, dividing by 100 gives 202413, whose
    // last two digits are month 13, and the date is refused.
    if (!date || digits.size() != 8 || *date / 100 % 100 < 1 || *date / 100 % 100 > 12 || *date % 100 < 1 || *date % 100 > 31)
        return std::nullopt;
    return date;
}

}  // namespace

// Prints one symbol's bars as CSV. The options fill one BarRequest, which is read only after all
// of them have been checked; a field whose option is not given keeps the request's default.
int RunShowBarsCommand(const CommandContext& context, const Arguments& arguments) {
    const std::string helpCommand = "sheetport data bars";
    ReadOptions options;
    int status = kExitSuccess;
    // The flag beside each name says whether a value follows the option. On false, status already
    // holds what to return.
    if (!ReadCommandOptions(context, arguments, {{"frequency", true}, {"count", true}, {"from", true}, {"to", true}}, helpCommand,
                            options, status))
        return status;
    if (options.wantsHelp) {
        context.out << kShowHelp;
        return kExitSuccess;
    }
    if (options.operands.size() != 2) return UsageError(context, "bars takes DATA_FOLDER and SYMBOL", helpCommand);
    quotes::BarRequest request;
    request.symbol = options.operands[1];
    // The columns are printed as they come under a fixed heading, so these six ids must stay in
    // the order of its names from open to open_interest.
    request.fieldIds = {6501, 6502, 6503, 6504, 6509, 6510};
    if (options.Has("frequency")) {
        const auto frequency = quotes::FrequencyFromName(options.Value("frequency"));
        if (!frequency) return UsageError(context, "unknown frequency '" + options.Value("frequency") + "'", helpCommand);
        request.frequency = *frequency;
    }
    if (options.Has("count")) {
        const auto count = WholeNumber(options.Value("count"), 0, 100000000);
        if (!count) return UsageError(context, "--count takes a whole number, not '" + options.Value("count") + "'", helpCommand);
        request.count = static_cast<int>(*count);
    }
    for (const auto& [name, into] : {std::pair{"from", &request.startDate}, std::pair{"to", &request.endDate}}) {
        if (!options.Has(name)) continue;
        *into = DateOption(options.Value(name));
        if (!*into)
            return UsageError(
                context, "--" + std::string(name) + " takes a date (yyyymmdd or yyyy-mm-dd), not '" + options.Value(name) + "'",
                helpCommand);
    }
    // Opening the folder and reading are both covered by the catch. The bars are complete before
    // the first line goes to out, so a failed read leaves no partial table there.
    try {
        quotes::HistorySource source(options.operands[0]);
        const quotes::Bars bars = source.Read(request);
        if (bars.sample) context.out << "# sample bars\n";
        context.out << "time,open,high,low,close,volume,open_interest\n";
        for (std::size_t i = 0; i < bars.times.size(); ++i) {
            context.out << TimeText(bars.times[i]);
            // Values are stored by column: entry i of each column belongs to times[i], so a column
            // must hold at least as many values as there are times.
            for (const std::vector<double>& column : bars.columns) context.out << ',' << column[i];
            context.out << '\n';
        }
    } catch (const quotes::HistoryError& e) {
        return Failure(context, e.what());
    }
    return kExitSuccess;
}

int RunImportBarsCommand(const CommandContext& context, const Arguments& arguments) {
    const std::string helpCommand = "sheetport data import-bars";
    ReadOptions options;
    int status = kExitSuccess;
    if (!ReadCommandOptions(context, arguments, {{"symbol", true}, {"frequency", true}, {"any-symbol", false}}, helpCommand,
                            options, status))
        return status;
    if (options.wantsHelp) {
        context.out << kImportHelp;
        return kExitSuccess;
    }
    if (options.operands.size() < 2)
        return UsageError(context, "import-bars takes DATA_FOLDER and one or more CSV files", helpCommand);
    quotes::BarImportOptions importOptions;
    importOptions.symbol = options.Value("symbol");
    // The option is the reverse of the setting: symbols are checked unless --any-symbol is given.
    importOptions.checkSymbols = !options.Has("any-symbol");
    // Without the option the field keeps its default, so that the importer can choose by the rows,
    // as the help says.
    if (options.Has("frequency")) {
        importOptions.frequency = quotes::FrequencyFromName(options.Value("frequency"));
        if (!importOptions.frequency)
            return UsageError(context, "unknown frequency '" + options.Value("frequency") + "' (day, 1min, 5min, week, ...)",
                              helpCommand);
    }
    // The first operand is the folder and the others are files; the count checked above makes sure
    // that at least one file is left.
    const std::filesystem::path folder = options.operands[0];
    const std::vector<std::filesystem::path> files(options.operands.begin() + 1, options.operands.end());
    quotes::BarImportReport report;
    std::string error;
    if (!quotes::ImportBarFiles(folder, files, importOptions, report, error)) {
        // A text in error is one failure of the whole import. Without it the failure lies in the
        // rows, and the report holds their messages.
        if (!error.empty()) return Failure(context, error);
        for (const std::string& line : report.errors) context.err << line << '\n';
        // errorCount can exceed the number of messages held: 120 errors with 100 messages end in
        // "... and 20 more".
        if (report.errorCount > report.errors.size())
            context.err << "... and " << report.errorCount - report.errors.size() << " more\n";
        return Failure(context, std::to_string(report.errorCount) + (report.errorCount == 1 ? " error" : " errors") +
                                    "; nothing was imported, the bars of " + folder.string() + " are as they were");
    }
    std::size_t bars = 0;
    for (const quotes::SeriesSummary& series : report.series) bars += series.bars;
    // Past 20 series the list is left out and just the total below is printed.
    if (report.series.size() <= 20) {
        for (const quotes::SeriesSummary& series : report.series) {
            context.out << "  " << series.symbol << " " << quotes::FrequencyName(series.frequency) << ": " << series.bars
                        << " bars";
            // A series without bars has no first and last time to show.
            if (series.bars) context.out << ", " << TimeText(series.first) << " to " << TimeText(series.last);
            context.out << '\n';
        }
    }
    context.out << "imported " << bars << " bars of " << report.series.size() << " series into " << (folder / "bars.db").string()
                << '\n';
    return kExitSuccess;
}

// Writes sample bars into one folder with the default SampleBarOptions. The count that comes back
// is of series, not of bars.
int RunSampleBarsCommand(const CommandContext& context, const Arguments& arguments) {
    const std::string helpCommand = "sheetport data sample-bars";
    ReadOptions options;
    int status = kExitSuccess;
    if (!ReadCommandOptions(context, arguments, {}, helpCommand, options, status)) return status;
    if (options.wantsHelp) {
        context.out << kSampleHelp;
        return kExitSuccess;
    }
    if (options.operands.size() != 1) return UsageError(context, "sample-bars takes one argument (DATA_FOLDER)", helpCommand);
    std::size_t written = 0;
    std::string error;
    if (!quotes::WriteSampleBars(options.operands[0], quotes::SampleBarOptions{}, written, error)) return Failure(context, error);
    context.out << "wrote " << written << " sample bar series into "
                << (std::filesystem::path(options.operands[0]) / "bars.db").string() << '\n';
    return kExitSuccess;
}

}  // namespace host
