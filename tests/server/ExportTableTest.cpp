// The shared library exports exactly the host interface, and the functions
// are reachable under their mangled names.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

// Reads the output of nm: -D lists the dynamic symbols, -C demangles them and --defined-only
// leaves out imports. If the pipe cannot be opened the set stays empty, and the comparison in the
// test fails.
std::set<std::string> DefinedDynamicSymbols(const char* library) {
    const std::string command = std::string("nm -DC --defined-only '") + library + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    std::array<char, 1024> line{};
    while (pipe && fgets(line.data(), line.size(), pipe.get())) {
        std::string text(line.data());
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // "ADDRESS TYPE NAME": keep functions and data, not the version node.
        const size_t first = text.find(' ');
        // If no first space was found, first + 1 wraps round to 0, which is harmless because the
        // next line skips such text.
        const size_t second = text.find(' ', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string type = text.substr(first + 1, second - first - 1);
        if (type == "A") continue;
        // Takes all text after the second space, since demangled parameter lists contain spaces
        // too. For "0000 T CallQuoteWizard()" the spaces are at 4 and 6, the type is "T" and the
        // name starts at 7.
        names.insert(text.substr(second + 1));
    }
    return names;
}

}  // namespace

TEST(ExportTable, ExactlyTheHostInterface) {
    const std::set<std::string> expected = {
        "InitExcelAddInServer(CString)",
        "FiniExcelAddInServer()",
        "fnUpdateSymbolList()",
        "CallQuoteWizard()",
        "CallHistDataWizard()",
        "CallHistDataHelper()",
        "CallKDataHelper()",
        "fnGetQuoteWizardData(CStringArray*, CUIntArray*)",
        "fnGetQuoteWizardData(CStringArray*, CUIntArray*, int*, int*)",
        "fnGetHistDataWizardData(CStringArray*, FrequencyType&, long&, long&, int&, CUIntArray*)",
        "fnGetHistData(CString&, FrequencyType&, int&, CUIntArray*)",
        "fnGetKData(CString&, FrequencyType&, int&)",
        "fnGetHistFieldName(CUIntArray const*, CStringArray*, CStringArray*)",
        "fnGetTitleName(CUIntArray const*, CStringArray*)",
        "fnGetSymbolDisplayText(CStringArray const*, CStringArray*)",
    };
    // Comparing whole sets catches an extra export as well as a missing one.
    EXPECT_EQ(DefinedDynamicSymbols(SHEETPORT_LIBRARY_PATH), expected);
}

TEST(ExportTable, LoadsAndResolvesByMangledName) {
    // RTLD_NOW binds every function at load, so an unresolved one fails here and not at a later
    // call.
    void* library = dlopen(SHEETPORT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // In the mangled name 20 is the length of the function name and 7CString a CString passed by
    // value. The v in the next one means no parameters.
    EXPECT_NE(dlsym(library, "_Z20InitExcelAddInServer7CString"), nullptr);
    EXPECT_NE(dlsym(library, "_Z20FiniExcelAddInServerv"), nullptr);
    EXPECT_EQ(dlsym(library, "AfxGetStaticModuleState"), nullptr);
    dlclose(library);
}
