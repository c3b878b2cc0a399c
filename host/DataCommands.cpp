/*
 * Dispatches the data commands and carries out import, export and check on the symbol database.
 * RunDataCommand looks at the first argument: the bar commands get the remaining arguments unread,
 * since they read their own options, while the others are looked up in kDataCommands and go
 * through RunOne, which checks the operands before calling their function. Import and Export move
 * a whole SymbolData between bundle and database in opposite directions. Check first tests the
 * database file, then opens each market set that has symbols through the catalog loader.
 */
#include "DataCommands.h"

#include "BarCommands.h"

#include <array>
#include <filesystem>

#include "terminal/DataBundle.h"
#include "terminal/SymbolCatalogLoader.h"
#include "terminal/SymbolStore.h"

namespace host {

namespace {

namespace fs = std::filesystem;
using terminal::kMarketSetCount;
using terminal::MarketSetName;

// One row of the command table. operandCount must match the names in operands, because RunOne
// checks the count alone and run then indexes its operands without looking.
struct DataCommand {
    std::string_view name;
    std::string_view operands;  // as shown in the usage line
    std::size_t operandCount;
    std::string_view help;  // what follows the usage line
    int (*run)(const CommandContext&, const Arguments&);
};

std::string SetSummary(const terminal::MarketSetData& set) { return std::to_string(set.symbols.size()) + " symbols"; }

// The bundle is read whole before the database is written, so a single bad row stops the import
// with nothing changed.
int Import(const CommandContext& context, const Arguments& operands) {
    const fs::path bundle = operands[0];
    const fs::path database = terminal::SymbolDatabasePath(operands[1]);
    terminal::BundleErrors errors;
    const terminal::SymbolData data = terminal::ReadDataBundle(bundle, errors);
    if (!errors.Empty()) {
        context.err << errors.Report();
        return Failure(context, "the bundle " + bundle.string() + " has " + std::to_string(errors.Count()) +
                                    (errors.Count() == 1 ? " error" : " errors") + "; nothing was written");
    }
    std::string error;
    std::vector<std::string> notes;
    const bool written = terminal::WriteSymbolData(database, data, error, &notes);
    // Notes are printed before the result is looked at, so they are shown for a failed write too.
    for (const std::string& note : notes) context.out << note << '\n';
    if (!written) return Failure(context, error);
    context.out << "imported " << bundle.string() << " into " << database.string() << ": ";
    for (int set = 0; set < kMarketSetCount; ++set) {
        context.out << (set ? ", " : "") << MarketSetName(set) << " " << SetSummary(data.sets[set]);
    }
    context.out << '\n';
    return kExitSuccess;
}

// Reads everything into memory first, so a database that cannot be read leaves the bundle folder
// untouched.
int Export(const CommandContext& context, const Arguments& operands) {
    const fs::path database = terminal::SymbolDatabasePath(operands[0]);
    const fs::path bundle = operands[1];
    terminal::SymbolData data;
    std::string error;
    if (!terminal::ReadSymbolData(database, data, error)) return Failure(context, error);
    if (!terminal::WriteDataBundle(bundle, data, error)) return Failure(context, error);
    context.out << "exported " << database.string() << " to " << bundle.string() << '\n';
    return kExitSuccess;
}

// Works in two stages: the database file itself, then each market set as it would be opened. A set
// that fails does not stop the loop, so the others are still reported, and the verdict comes at
// the end.
int Check(const CommandContext& context, const Arguments& operands) {
    const fs::path folder = operands[0];
    const fs::path database = terminal::SymbolDatabasePath(folder);
    std::vector<std::string> problems;
    std::vector<std::string> notes;
    std::string error;
    // False means that the check could not be carried out; what it found wrong comes in problems,
    // which are listed in full before the command fails.
    if (!terminal::CheckSymbolDatabase(database, problems, error, &notes)) return Failure(context, error);
    context.out << database.string() << '\n';
    for (const std::string& note : notes) context.out << "  " << note << '\n';
    if (!problems.empty()) {
        for (const std::string& problem : problems) context.out << "  problem: " << problem << '\n';
        return Failure(context, database.string() + " failed the check");
    }
    context.out << "  integrity: ok\n";

    // Each set as the symbol library itself reads it.
    terminal::SymbolData data;
    if (!terminal::ReadSymbolData(database, data, error)) return Failure(context, error);
    bool ok = true;
    bool anySymbols = false;
    for (int set = 0; set < kMarketSetCount; ++set) {
        context.out << "  " << MarketSetName(set) << ": ";
        // An empty set is reported but does not fail the check by itself; that takes all sets
        // being empty.
        if (data.sets[set].IsEmpty()) {
            context.out << "no symbols (the symbol library cannot open this set)\n";
            continue;
        }
        anySymbols = true;
        const auto catalog = terminal::LoadSymbolCatalog(folder, set, error);
        if (!catalog) {
            context.out << "cannot be opened: " << error << '\n';
            ok = false;
            continue;
        }
        const std::size_t markets = catalog->Markets().size();
        // The markets are taken off the group count because Groups() is expected to hold them as
        // well: 12 groups with 4 markets print as 8 groups.
        context.out << catalog->Exchanges().size() << " exchanges, " << catalog->Symbols().size() << " symbols, " << markets
                    << " markets, " << catalog->Groups().size() - markets << " groups, " << catalog->UserLists().size()
                    << " user lists\n";
    }
    // This needs its own test, since ok is still true when every set was skipped as empty.
    if (!anySymbols) return Failure(context, database.string() + " holds no symbols");
    if (!ok) return Failure(context, database.string() + " failed the check");
    return kExitSuccess;
}

// The rows are also the list that PrintDataHelp shows, in this order. A command here takes
// operands and help alone, as ReadOperands refuses other options.
constexpr std::array kDataCommands = {
    DataCommand{"import", "BUNDLE_DIR DATA_FOLDER", 2,
                "Reads the data bundle in BUNDLE_DIR (exchanges.tsv, symbols.tsv, markets.tsv,\n"
                "members.tsv, userlists.tsv), checks every row, and writes DATA_FOLDER/symbols.db\n"
                "(the folder is created when missing). Every bad row is reported with its file\n"
                "and line; when there is any, nothing is written. The old database is replaced\n"
                "in one step, so readers never see a half-written file; it is locked meanwhile\n"
                "(a program that keeps it locked makes the import fail), and a journal left\n"
                "beside it is rolled back or set aside, never played into the new file.\n",
                Import},
    DataCommand{"export", "DATA_FOLDER BUNDLE_DIR", 2,
                "Writes the symbol database DATA_FOLDER/symbols.db as a data bundle into\n"
                "BUNDLE_DIR (created when missing), replacing the five files there. The new\n"
                "files are written into a new folder that takes BUNDLE_DIR's place in one step,\n"
                "so a failed export leaves the old bundle whole. Importing the bundle again\n"
                "gives the same database content.\n",
                Export},
    DataCommand{"check", "DATA_FOLDER", 1,
                "Checks DATA_FOLDER/symbols.db: an unfinished write left behind is rolled back\n"
                "(a journal older than the file is set aside instead), temporary files of a\n"
                "stopped import are removed, then SQLite's integrity and foreign key checks\n"
                "run and each market set is read as the symbol library reads it, with its\n"
                "numbers of exchanges, symbols, markets, groups and user lists.\n",
                Check},
};

void PrintDataHelp(const CommandContext& context) {
    context.out << "Usage: sheetport data COMMAND ARGUMENTS...\n"
                   "\n"
                   "The symbol database of a data folder (DATA_FOLDER/symbols.db) and the data\n"
                   "bundles it is built from (see docs/data-bundle.md).\n"
                   "\n"
                   "Commands:\n";
    for (const DataCommand& command : kDataCommands) {
        context.out << "  " << command.name << " " << command.operands << '\n';
    }
    // The bar commands are not in the table, so their lines are written by hand and must be kept
    // in step with RunDataCommand.
    context.out << "  import-bars DATA_FOLDER CSV_FILE...   (bars of the history source, DATA_FOLDER/bars.db)\n"
                   "  sample-bars DATA_FOLDER\n"
                   "  bars DATA_FOLDER SYMBOL\n";
    context.out << "\nRun 'sheetport data COMMAND --help' for the help of a command.\n";
}

// Runs one command of the table once its arguments are in order. Help is answered before the
// count, so "data import --help" needs no operands.
int RunOne(const CommandContext& context, const DataCommand& command, const Arguments& arguments) {
    const std::string helpCommand = "sheetport data " + std::string(command.name);
    Arguments operands;
    bool wantsHelp = false;
    int status = kExitSuccess;
    if (!ReadOperands(context, arguments, helpCommand, operands, wantsHelp, status)) return status;
    if (wantsHelp) {
        context.out << "Usage: " << helpCommand << " " << command.operands << "\n\n" << command.help;
        return kExitSuccess;
    }
    if (operands.size() != command.operandCount) {
        // Dropping the 10 characters of "sheetport " turns "sheetport data check" into "data
        // check", as UsageError puts the program's name in front itself.
        return UsageError(context,
                          helpCommand.substr(10) + " takes " + std::to_string(command.operandCount) +
                              (command.operandCount == 1 ? " argument" : " arguments") + " (" + std::string(command.operands) +
                              "), " + std::to_string(operands.size()) + " given",
                          helpCommand);
    }
    // An empty operand passes the count but names no path, so it is refused here for all commands
    // of the table.
    for (const std::string& operand : operands) {
        if (operand.empty()) return UsageError(context, "an argument is empty", helpCommand);
    }
    return command.run(context, operands);
}

}  // namespace

// Chooses the command by exact name. A first argument that matches nothing is misuse, worded as an
// unknown option when it starts with "-" and as an unknown command otherwise.
int RunDataCommand(const CommandContext& context, const Arguments& arguments) {
    if (arguments.empty()) return UsageError(context, "data needs a command (import, export or check)", "sheetport data");
    const std::string& first = arguments.front();
    if (IsHelpOption(first)) {
        PrintDataHelp(context);
        return kExitSuccess;
    }
    // Leaves out the command's name; the empty case has returned above, so begin() + 1 is valid.
    const Arguments rest(arguments.begin() + 1, arguments.end());
    if (first == "import-bars") return RunImportBarsCommand(context, rest);
    if (first == "sample-bars") return RunSampleBarsCommand(context, rest);
    if (first == "bars") return RunShowBarsCommand(context, rest);
    for (const DataCommand& command : kDataCommands) {
        if (command.name == first) return RunOne(context, command, Arguments(arguments.begin() + 1, arguments.end()));
    }
    if (first.starts_with("-")) return UsageError(context, "unknown option '" + first + "'", "sheetport data");
    return UsageError(context, "unknown data command '" + first + "'", "sheetport data");
}

}  // namespace host
