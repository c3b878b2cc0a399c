// libSheetPortAp.so loaded at run time, as the spreadsheet add-in loads it:
// the exports are looked up by their mangled names.
#pragma once

#include <string>

#include "SheetPortAp.h"

namespace host {

struct ProductExports {
    decltype(&InitExcelAddInServer) init = nullptr;
    decltype(&FiniExcelAddInServer) fini = nullptr;
    decltype(&fnUpdateSymbolList) update = nullptr;
    decltype(&CallQuoteWizard) callQuoteWizard = nullptr;
    decltype(&CallHistDataWizard) callHistDataWizard = nullptr;
    decltype(&CallHistDataHelper) callHistDataHelper = nullptr;
    decltype(&CallKDataHelper) callKDataHelper = nullptr;
    int (*getQuoteWizardData)(CStringArray*, CUIntArray*, int*, int*) = nullptr;  // the four-argument form
    int (*getQuoteWizardData2)(CStringArray*, CUIntArray*) = nullptr;             // the two-argument form
    decltype(&fnGetHistDataWizardData) getHistDataWizardData = nullptr;
    decltype(&fnGetHistData) getHistData = nullptr;
    decltype(&fnGetKData) getKData = nullptr;
    decltype(&fnGetHistFieldName) getHistFieldName = nullptr;
    decltype(&fnGetTitleName) getTitleName = nullptr;
    decltype(&fnGetSymbolDisplayText) getSymbolDisplayText = nullptr;
};

class ProductLibrary {
public:
    ProductLibrary() = default;
    ~ProductLibrary();
    ProductLibrary(const ProductLibrary&) = delete;
    ProductLibrary& operator=(const ProductLibrary&) = delete;

    // Loads the library (by default libSheetPortAp.so in ../lib next to this
    // program, or $SHEETPORT_LIBRARY) and resolves every export. On failure
    // returns false and sets error.
    bool Load(const std::string& path, std::string& error);
    const ProductExports& Exports() const { return m_exports; }

    // Where the library is looked for when no path is given.
    static std::string DefaultPath();

private:
    void* m_handle = nullptr;  // dlopen handle
    ProductExports m_exports;
};

}  // namespace host
