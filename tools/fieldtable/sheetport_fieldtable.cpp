// sheetport-fieldtable: loads the product's field table from its compiled-in
// resources, as the server's start-up does, and prints a summary of it.
#include <cstdio>
#include <cstring>
#include <string>

#include "fields/FieldTbl.h"
#include "resources/ProductModule.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fputs(
        "usage: sheetport-fieldtable [--help]\n"
        "Loads the field table (TEXTFILE 301) from the product's resources and prints\n"
        "its size, its first five entries and its last one as \"Name RealID Type\".\n",
        out);
}

void PrintEntry(const FieldTblEntry& entry) {
    // The copy owns the zero-terminated characters that %s reads and lives until printf is done.
    const std::string name(FieldTblEntryName(entry));
    std::printf("%s %d %d\n", name.c_str(), static_cast<int>(entry.RealID), static_cast<int>(entry.Type));
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument already decides: help ends with 0, anything else with 2, so the table is
    // loaded only when there are no arguments.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage(stdout);
            return 0;
        }
        std::fprintf(stderr, "sheetport-fieldtable: unknown argument '%s'\n", argv[i]);
        PrintUsage(stderr);
        return 2;
    }

    // Must precede Load, so that the resource lookup goes to the product's module; the previous
    // state returns when main ends.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CFieldTbl table;
    if (!table.Load()) {
        std::fprintf(stderr,
                     "sheetport-fieldtable: cannot load the field table: resource TEXTFILE %u is missing, "
                     "not well-formed or holds a malformed Field element\n",
                     static_cast<unsigned>(CFieldTbl::IDR_FIELDTABLE));
        // 1 stands for a table that did not load, 2 for wrong usage.
        return 1;
    }
    std::printf("field table: %d entries\n", table.GetCount());
    const int nFirst = table.GetCount() < 5 ? table.GetCount() : 5;
    for (int i = 0; i < nFirst; ++i) PrintEntry(*table.GetEntry(i));
    // Skipped when the loop has already printed everything: 5 entries give 5 lines, 6 give 6, 300
    // give the first five and the last. An empty table prints only its count.
    if (table.GetCount() > nFirst) PrintEntry(*table.GetEntry(table.GetCount() - 1));
    return 0;
}
