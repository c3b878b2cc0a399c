// The library's exported functions. Each tests that the server exists, runs
// the server operation, and lets no exception escape to the host.
#include "SheetPortAp.h"

#include <exception>
#include <new>

#include "afx/ModuleState.h"
#include "resources/ProductModule.h"
#include "server/ExcelAddInServer.h"
#include "server/SheetPortApApp.h"
#include "terminal/KtSymbolListMgr.h"

namespace {

// Runs f on the server, 0 when there is none or f throws.
template <class F>
int WithServer(F&& f) noexcept {
    try {
        CExcelAddInServer* server = theApp.m_pServer;
        return server ? f(*server) : 0;
    } catch (...) {
        return 0;
    }
}

// While it lives, notes every allocation that fails, also one that the code
// it calls copes with on its own (a nothrow new, a catch that answers 0):
// start-up gives a server that is either complete or not there at all.
class AllocationFailureWatch {
public:
    AllocationFailureWatch() {
        s_failed = false;
        s_previous = std::set_new_handler(&OnFailure);
    }
    ~AllocationFailureWatch() { std::set_new_handler(s_previous); }
    AllocationFailureWatch(const AllocationFailureWatch&) = delete;
    AllocationFailureWatch& operator=(const AllocationFailureWatch&) = delete;

    static bool Failed() { return s_failed; }

private:
    // The host's own handler, if it has one, still gets its chance.
    static void OnFailure() {
        s_failed = true;
        if (s_previous) {
            s_previous();
        } else {
            throw std::bad_alloc();
        }
    }

    static inline std::new_handler s_previous = nullptr;
    static inline bool s_failed = false;
};

void DeleteServer() {
    CExcelAddInServer* server = theApp.m_pServer;
    theApp.m_pServer = nullptr;
    delete server;
}

}  // namespace

int InitExcelAddInServer(CString strDataPath) {
    try {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        // A second start-up without shut-down replaces the earlier server.
        DeleteServer();
        AllocationFailureWatch watch;
        theApp.m_pServer = new CExcelAddInServer();
        theApp.LoadLocale();
        theApp.m_pServer->m_strDataPath = strDataPath;
        const int result = theApp.m_pServer->Init();
        if (AllocationFailureWatch::Failed()) {
            DeleteServer();
            return 0;
        }
        return result;
    } catch (...) {
        // Out of memory above all: no half-built server is left behind.
        DeleteServer();
        return 0;
    }
}

void FiniExcelAddInServer() {
    try {
        DeleteServer();
    } catch (...) {
    }
}

int fnUpdateSymbolList() {
    return WithServer([](CExcelAddInServer& s) { return s.m_pSymbolListMgr ? s.m_pSymbolListMgr->UpdateKtSymbolList() : 0; });
}

int CallQuoteWizard() {
    return WithServer([](CExcelAddInServer& s) { return s.CallQuoteWizard(); });
}

int CallHistDataWizard() {
    return WithServer([](CExcelAddInServer& s) { return s.CallHistDataWizard(); });
}

int CallHistDataHelper() {
    return WithServer([](CExcelAddInServer& s) { return s.CallHistDataHelper(); });
}

int CallKDataHelper() {
    return WithServer([](CExcelAddInServer& s) { return s.CallKDataHelper(); });
}

int fnGetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs) {
    return WithServer([&](CExcelAddInServer& s) { return s.GetQuoteWizardData(pSymbols, pFieldIDs); });
}

int fnGetQuoteWizardData(CStringArray* pSymbols, CUIntArray* pFieldIDs, int* pFormulaMode, int* pServerType) {
    return WithServer([&](CExcelAddInServer& s) { return s.GetQuoteWizardData(pSymbols, pFieldIDs, pFormulaMode, pServerType); });
}

int fnGetHistDataWizardData(CStringArray* pSymbols, FrequencyType& nFrequency, long& nStartDate, long& nEndDate, int& nDataLength,
                            CUIntArray* pFieldIDs) {
    return WithServer([&](CExcelAddInServer& s) {
        return s.GetHistDataWizardData(pSymbols, nFrequency, nStartDate, nEndDate, nDataLength, pFieldIDs);
    });
}

int fnGetHistData(CString& strSymbol, FrequencyType& nFrequency, int& nDataLength, CUIntArray* pFieldIDs) {
    return WithServer([&](CExcelAddInServer& s) { return s.GetHistData(strSymbol, nFrequency, nDataLength, pFieldIDs); });
}

int fnGetKData(CString& strSymbol, FrequencyType& nFrequency, int& nDataLength) {
    return WithServer([&](CExcelAddInServer& s) { return s.GetKData(strSymbol, nFrequency, nDataLength); });
}

int fnGetHistFieldName(const CUIntArray* pFieldIDs, CStringArray* pCodes, CStringArray* pNames) {
    return WithServer([&](CExcelAddInServer&) {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        return CExcelAddInServer::GetHistFieldName(pFieldIDs, pCodes, pNames);
    });
}

int fnGetTitleName(const CUIntArray* pFieldIDs, CStringArray* pNames) {
    return WithServer([&](CExcelAddInServer& s) { return s.GetTitleName(pFieldIDs, pNames); });
}

int fnGetSymbolDisplayText(const CStringArray* pCodes, CStringArray* pTexts) {
    return WithServer([&](CExcelAddInServer& s) { return s.GetSymbolDisplayText(pCodes, pTexts); });
}
